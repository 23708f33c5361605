// What the end-to-end tests need from X beyond xdotool: a close request as a
// window manager sends it, and a window's pixels.
//
//   corvane_e2e_x close WINDOW        sends WM_DELETE_WINDOW to the window
//   corvane_e2e_x grab WINDOW FILE    writes the window's client area as a PPM
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

// The ClientMessage carries WM_DELETE_WINDOW under WM_PROTOCOLS, which is the form of a window
// manager's close request. It returns 0 on success and 1 when XSendEvent reports failure.
int SendCloseRequest(Display* display, Window window)
{
    XEvent event;
    // Zeroing first leaves the unused data words at 0.
    std::memset(&event, 0, sizeof(event));
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask and propagation off, X delivers the event to the client that
    // created the window.
    if (XSendEvent(display, window, False, NoEventMask, &event) == 0)
        return 1;
    // XSync makes sure the request has reached the server before main closes the display.
    XSync(display, False);
    return 0;
}

// Colour channel of a pixel, scaled to 0-255 from the visual's mask.
unsigned Channel(unsigned long pixel, unsigned long mask)
{
    // A zero mask returns 0; without this check, the loop below would never find a set bit.
    if (mask == 0)
        return 0;
    unsigned shift = 0;
    while (((mask >> shift) & 1UL) == 0)
        ++shift;
    // For a mask of 0xFF0000 the shift is 16 and max is 255, so the byte passes unchanged. A 5-bit
    // channel at 31 scales to 31 × 255 / 31 = 255.
    const unsigned long max = mask >> shift;
    return static_cast<unsigned>(((pixel & mask) >> shift) * 255UL / max);
}

int WriteWindowImage(Display* display, Window window, const char* path)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0)
        return 1;
    const unsigned width = static_cast<unsigned>(attributes.width);
    const unsigned height = static_cast<unsigned>(attributes.height);
    // The whole client area is read from (0, 0) at the size reported by the attributes; a null
    // image makes the function return 1.
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (image == nullptr)
        return 1;

    std::vector<unsigned char> rgb;
    rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    for (unsigned y = 0; y < height; ++y)
    {
        for (unsigned x = 0; x < width; ++x)
        {
            const unsigned long pixel = XGetPixel(image, static_cast<int>(x), static_cast<int>(y));
            rgb.push_back(static_cast<unsigned char>(Channel(pixel, image->red_mask)));
            rgb.push_back(static_cast<unsigned char>(Channel(pixel, image->green_mask)));
            rgb.push_back(static_cast<unsigned char>(Channel(pixel, image->blue_mask)));
        }
    }
    XDestroyImage(image);

    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return 1;
    // This is a binary PPM header: P6, the width and height, and a maximum of 255. The RGB bytes
    // follow row by row from the top.
    std::fprintf(file, "P6\n%u %u\n255\n", width, height);
    const bool written = std::fwrite(rgb.data(), 1, rgb.size(), file) == rgb.size();
    // The result is 0 only if every byte was written and fclose succeeded.
    return (std::fclose(file) == 0 && written) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Each command needs its exact argument count, so extra arguments fall through to the usage
    // message.
    const bool close = argc == 3 && std::strcmp(argv[1], "close") == 0;
    const bool grab = argc == 4 && std::strcmp(argv[1], "grab") == 0;
    if (!close && !grab)
    {
        std::fprintf(stderr, "usage: %s close WINDOW | grab WINDOW FILE.ppm\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        std::fprintf(stderr, "%s: cannot open display\n", argv[0]);
        return 1;
    }
    // Base 0 accepts the window id in decimal, 0x hex or leading-0 octal form.
    const Window window = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
    const int status = close ? SendCloseRequest(display, window) : WriteWindowImage(display, window, argv[3]);
    XCloseDisplay(display);
    return status;
}

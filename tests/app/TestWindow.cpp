/*
 * Test helpers that make, resize, close and read back program windows on an X display. Each X
 * helper opens its own connection with XOpenDisplay, acts on the window through its system handle
 * and closes the connection before returning; without a connection it does nothing, returns false
 * or returns an empty image. MakeTestWindow checks DISPLAY first, turns on backing store and
 * places the window at the origin, so that CaptureWindow's XGetImage reads the whole of it.
 */
#include "tests/app/TestWindow.hpp"

#include "app/ProgramWindow.hpp"

#include <SFML/System/Sleep.hpp>

#include <gtest/gtest.h>

#include <cstdlib>

// Last: Xlib's macros clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{

// Tests run side by side, each with windows at the same place: with backing
// store, a window that another covers still reads back as drawn.
void KeepContents(AppWindow& window)
{
    ::Display* display = XOpenDisplay(nullptr);
    // Without a connection the window keeps its default backing store.
    if (display == nullptr)
        return;
    // The attributes are zero-filled and only CWBackingStore is passed, so backing store is the
    // only attribute that changes.
    XSetWindowAttributes attributes{};
    attributes.backing_store = Always;
    XChangeWindowAttributes(display, static_cast<::Window>(window.getSystemHandle()), CWBackingStore, &attributes);
    // XSync waits until the server has applied the change, before the connection closes.
    XSync(display, False);
    XCloseDisplay(display);
}

} // namespace

std::unique_ptr<AppWindow> MakeTestWindow(unsigned int width, unsigned int height)
{
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY is refused like an unset one; the null result makes the fixtures' ASSERT_NE
    // stop the test.
    if (display == nullptr || *display == '\0')
    {
        ADD_FAILURE() << "These tests need an X display: set DISPLAY (e.g. start Xvfb)";
        return nullptr;
    }
    std::unique_ptr<AppWindow> window = std::make_unique<ProgramWindow>(width, height, "Corvane");
    // Wholly on the screen, where the X server can read it back.
    window->setPosition(sf::Vector2i(0, 0));
    KeepContents(*window);
    return window;
}

void ResizeTestWindow(AppWindow& window, unsigned int width, unsigned int height)
{
    window.setSize(sf::Vector2u(width, height));
    // The new size may take effect later, so this polls up to 100 times, 10 ms apart, and then
    // asserts.
    for (int i = 0; i < 100 && window.getSize() != sf::Vector2u(width, height); ++i)
        sf::sleep(sf::milliseconds(10));
    ASSERT_EQ(window.getSize(), sf::Vector2u(width, height));
}

bool SendCloseRequest(AppWindow& window)
{
    ::Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    XEvent event{};
    // A WM_PROTOCOLS client message that carries the WM_DELETE_WINDOW atom in data.l[0]; the
    // format is 32 because the data are longs.
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<::Window>(window.getSystemHandle());
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask and no propagation, the X server delivers the event to the client
    // that created the window.
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    // XSync flushes the request before the connection closes.
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

namespace
{

// The 8-bit channel under `mask` of an X pixel.
sf::Uint8 Channel(unsigned long pixel, unsigned long mask)
{
    // With a zero mask the shift loop below would never end, so that channel reads as 0.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0)
        ++shift;
    // The field is shifted down and its largest value scaled to 255: for mask 0xF800 the shift is
    // 11 and the maximum 31, so a field of 16 gives 16 * 255 / 31 = 131.
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long maximum = mask >> shift;
    return static_cast<sf::Uint8>(value * 255u / maximum);
}

} // namespace

sf::Image CaptureWindow(AppWindow& window)
{
    sf::Image image;
    const sf::Vector2u size = window.getSize();
    ::Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return image;
    // ZPixmap with AllPlanes reads whole pixels over the window's current size from (0, 0); the
    // image's masks say where each channel lies.
    XImage* shot = XGetImage(display, static_cast<::Window>(window.getSystemHandle()), 0, 0, size.x, size.y,
                             AllPlanes, ZPixmap);
    // If the read fails, the image is returned uncreated, 0 by 0.
    if (shot != nullptr)
    {
        image.create(size.x, size.y);
        for (unsigned int y = 0; y < size.y; ++y)
        {
            for (unsigned int x = 0; x < size.x; ++x)
            {
                const unsigned long pixel = XGetPixel(shot, static_cast<int>(x), static_cast<int>(y));
                image.setPixel(x, y,
                               sf::Color(Channel(pixel, shot->red_mask), Channel(pixel, shot->green_mask),
                                         Channel(pixel, shot->blue_mask)));
            }
        }
        XDestroyImage(shot);
    }
    XCloseDisplay(display);
    return image;
}

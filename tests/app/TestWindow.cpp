#include "tests/app/TestWindow.hpp"

#include <SFML/System/Sleep.hpp>
#include <SFML/Window/ContextSettings.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <SFML/Window/WindowStyle.hpp>

#include <gtest/gtest.h>

#include <cstdlib>

// Last: Xlib's macros clash with names in the headers above.
#include <X11/Xlib.h>

std::unique_ptr<AppWindow> MakeTestWindow(unsigned int width, unsigned int height)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
    {
        ADD_FAILURE() << "These tests need an X display: set DISPLAY (e.g. start Xvfb)";
        return nullptr;
    }
    auto window = std::make_unique<AppWindow>(sf::VideoMode(width, height, 32), "Corvane",
                                              sf::Style::Resize | sf::Style::Close,
                                              sf::ContextSettings(24, 8, 0));
    window->setFramerateLimit(0);
    return window;
}

void ResizeTestWindow(AppWindow& window, unsigned int width, unsigned int height)
{
    window.setSize(sf::Vector2u(width, height));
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
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<::Window>(window.getSystemHandle());
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

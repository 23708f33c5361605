#ifndef CORVANE_COMMON_APPWINDOW_HPP
#define CORVANE_COMMON_APPWINDOW_HPP

#include "common/InputState.hpp"
#include "common/PointerPlacement.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>

#include <vector>

// A render window with what the program needs beside SFML 2.5's own:
// an input record fed by this window's events, the duration of its last
// frame, and pointer placement whose own move is not reported.
class AppWindow : public sf::RenderWindow
{
public:
    AppWindow(sf::VideoMode mode, const sf::String& title, sf::Uint32 style,
              const sf::ContextSettings& settings);

    // Takes in every pending event: the input record sees all of them
    // before the caller acts on the first. The batch stays valid until the
    // next call.
    const std::vector<sf::Event>& TakePendingEvents();
    const InputState& GetInput() const;

    // Shows the frame and measures the time since the previous one (since
    // the window was made, for the first).
    void Display();
    // Seconds of the last frame; 0 before the first display.
    float GetFrameTime() const;

    // Places the pointer in the client area (pixels from the top-left).
    void PlacePointer(int x, int y);

private:
    InputState input;
    PointerPlacement placement;
    std::vector<sf::Event> batch;
    sf::Clock frameClock;
    float frameTime = 0.f;
};

#endif

/*
 * Wraps the SFML render window so each pass takes its events as one batch, with the input record
 * updated and placement moves filtered, and times frames between displays.
 */
#include "common/AppWindow.hpp"

#include <SFML/Window/Mouse.hpp>

AppWindow::AppWindow(sf::VideoMode mode, const sf::String& title, sf::Uint32 style,
                     const sf::ContextSettings& settings)
    : sf::RenderWindow(mode, title, style, settings)
{
}

const std::vector<sf::Event>& AppWindow::TakePendingEvents()
{
    batch.clear();
    sf::Event event;
    while (pollEvent(event))
    {
        // A dropped placement move reaches neither the input record nor the batch.
        if (placement.Drops(event))
            continue;
        input.TakeIn(event);
        batch.push_back(event);
    }
    return batch;
}

const InputState& AppWindow::GetInput() const
{
    return input;
}

void AppWindow::Display()
{
    frameTime = frameClock.restart().asSeconds();
    display();
}

float AppWindow::GetFrameTime() const
{
    return frameTime;
}

void AppWindow::PlacePointer(int x, int y)
{
    sf::Mouse::setPosition(sf::Vector2i(x, y), *this);
    placement.Placed(x, y);
}

#include "app/MainWindowInput.hpp"

#include "app/View2D.hpp"
#include "common/AppWindow.hpp"
#include "common/InputState.hpp"
#include "common/SimulationKeys.hpp"
#include "world/World.hpp"

namespace
{

// Overwrites the cell under a pointer position; off the grid, nothing.
void EditAt(int x, int y, const Cell& cell, World& world, const View2D& view)
{
    const sf::Vector2i position = view.PixelToCell(x, y);
    if (position.x < 0 || position.y < 0)
        return;
    world.GetCell(position.x, position.y) = cell;
}

Cell NewCell(const View2D& view)
{
    Cell cell;
    cell.age = 1;
    cell.population = view.GetPlayer();
    return cell;
}

// Returns false for Escape.
bool ApplyKey(sf::Keyboard::Key key, World& world, View2D& view)
{
    // Only the main keyboard's digits choose a population, not the keypad's.
    if (key == sf::Keyboard::Num1)
        view.SetPlayer(1);
    else if (key == sf::Keyboard::Num2)
        view.SetPlayer(2);
    else
        return ApplySimulationKey(key, world);
    return true;
}

} // namespace

bool HandleMainWindowEvents(AppWindow& window, World& world, View2D& view)
{
    const std::vector<sf::Event>& events = window.TakePendingEvents();
    return HandleMainWindowEventBatch(events, window.GetInput(), world, view);
}

bool HandleMainWindowEventBatch(const std::vector<sf::Event>& events, const InputState& input,
                                World& world, View2D& view)
{
    const Cell empty;
    bool result = true;
    // A close request or Escape ends the program, but only after the rest
    // of the batch has taken effect.
    for (const sf::Event& event : events)
    {
        switch (event.type)
        {
        case sf::Event::Closed:
            result = false;
            break;
        case sf::Event::KeyReleased:
            if (!ApplyKey(event.key.code, world, view))
                result = false;
            break;
        case sf::Event::MouseButtonReleased:
            // A button event has no position of its own.
            if (event.mouseButton.button == sf::Mouse::Left)
                EditAt(input.GetMouseX(), input.GetMouseY(), NewCell(view), world, view);
            else if (event.mouseButton.button == sf::Mouse::Right)
                EditAt(input.GetMouseX(), input.GetMouseY(), empty, world, view);
            break;
        case sf::Event::MouseMoved:
            if (input.IsButtonHeld(sf::Mouse::Left))
                EditAt(event.mouseMove.x, event.mouseMove.y, NewCell(view), world, view);
            else if (input.IsButtonHeld(sf::Mouse::Right))
                EditAt(event.mouseMove.x, event.mouseMove.y, empty, world, view);
            break;
        default:
            break;
        }
    }
    return result;
}

/*
 * Keeps a window's held keys, held buttons and last pointer position, updated one event at a time
 * by TakeIn and read by the queries.
 */
#include "common/InputState.hpp"

namespace
{

bool IsKnownKey(sf::Keyboard::Key key)
{
    // Bounds the code to the bitset's range; SFML's Unknown key is -1 and would otherwise index
    // outside it.
    return key >= 0 && key < sf::Keyboard::KeyCount;
}

bool IsKnownButton(sf::Mouse::Button button)
{
    return button >= 0 && button < sf::Mouse::ButtonCount;
}

} // namespace

void InputState::TakeIn(const sf::Event& event)
{
    switch (event.type)
    {
    case sf::Event::KeyPressed:
        // A repeated press sets an already set bit, and a release without a press clears a clear
        // one, so duplicates do no harm.
        if (IsKnownKey(event.key.code))
            keys.set(static_cast<std::size_t>(event.key.code));
        break;
    case sf::Event::KeyReleased:
        if (IsKnownKey(event.key.code))
            keys.reset(static_cast<std::size_t>(event.key.code));
        break;
    case sf::Event::MouseButtonPressed:
        if (IsKnownButton(event.mouseButton.button))
            buttons.set(static_cast<std::size_t>(event.mouseButton.button));
        break;
    case sf::Event::MouseButtonReleased:
        if (IsKnownButton(event.mouseButton.button))
            buttons.reset(static_cast<std::size_t>(event.mouseButton.button));
        break;
    case sf::Event::MouseMoved:
        // Only moves update the position; button events carry their own coordinates but are not
        // used for it.
        mouseX = event.mouseMove.x;
        mouseY = event.mouseMove.y;
        break;
    case sf::Event::LostFocus:
        // The releases go to another window now; nothing may stay held.
        keys.reset();
        buttons.reset();
        break;
    default:
        break;
    }
}

bool InputState::IsKeyHeld(sf::Keyboard::Key key) const
{
    return IsKnownKey(key) && keys.test(static_cast<std::size_t>(key));
}

bool InputState::IsButtonHeld(sf::Mouse::Button button) const
{
    return IsKnownButton(button) && buttons.test(static_cast<std::size_t>(button));
}

int InputState::GetMouseX() const
{
    return mouseX;
}

int InputState::GetMouseY() const
{
    return mouseY;
}

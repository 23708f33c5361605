#ifndef CORVANE_COMMON_INPUTSTATE_HPP
#define CORVANE_COMMON_INPUTSTATE_HPP

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <bitset>

// A window's input record, built from the events that window has taken in:
// which keys and mouse buttons are held, and where the last pointer move
// was ((0, 0) until the first). Losing the focus lets go of every key and
// button; the pointer position stays.
class InputState
{
public:
    void TakeIn(const sf::Event& event);

    bool IsKeyHeld(sf::Keyboard::Key key) const;
    bool IsButtonHeld(sf::Mouse::Button button) const;
    int GetMouseX() const;
    int GetMouseY() const;

private:
    std::bitset<sf::Keyboard::KeyCount> keys;
    std::bitset<sf::Mouse::ButtonCount> buttons;
    int mouseX = 0;
    int mouseY = 0;
};

#endif

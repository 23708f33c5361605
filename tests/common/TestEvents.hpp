/*
 * Builds sf::Event values for tests: Plain value-initialises the whole event and sets its type,
 * and each other helper fills in one member on top, so unset fields read as zero.
 */
#ifndef CORVANE_TESTS_COMMON_TESTEVENTS_HPP
#define CORVANE_TESTS_COMMON_TESTEVENTS_HPP

#include <SFML/Window/Event.hpp>

// Synthetic window events for feeding input records and handlers.

inline sf::Event Plain(sf::Event::EventType type)
{
    sf::Event event{};
    event.type = type;
    return event;
}

inline sf::Event KeyEvent(sf::Event::EventType type, sf::Keyboard::Key key)
{
    sf::Event event = Plain(type);
    event.key.code = key;
    return event;
}

inline sf::Event ButtonEvent(sf::Event::EventType type, sf::Mouse::Button button)
{
    sf::Event event = Plain(type);
    event.mouseButton.button = button;
    return event;
}

// Only MouseMoved carries the position that InputState and PointerPlacement read.
inline sf::Event Move(int x, int y)
{
    sf::Event event = Plain(sf::Event::MouseMoved);
    event.mouseMove.x = x;
    event.mouseMove.y = y;
    return event;
}

#endif

#ifndef CORVANE_COMMON_SIMULATIONKEYS_HPP
#define CORVANE_COMMON_SIMULATIONKEYS_HPP

#include <SFML/Window/Keyboard.hpp>

class World;

// The keys both windows share, acting on release: Escape, Space, keypad
// plus and minus, R, C and W. Returns false only for Escape (the program
// ends); every other key, shared or not, returns true.
bool ApplySimulationKey(sf::Keyboard::Key key, World& world);

#endif

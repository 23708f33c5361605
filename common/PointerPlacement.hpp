#ifndef CORVANE_COMMON_POINTERPLACEMENT_HPP
#define CORVANE_COMMON_POINTERPLACEMENT_HPP

#include <SFML/Window/Event.hpp>

// Placing the pointer makes the window system report a move to the placed
// spot. This drops the first pointer move that lands exactly there, so a
// placement never looks like the user's own move.
class PointerPlacement
{
public:
    void Placed(int x, int y);
    // True when the event is the placement's own move and must be dropped.
    bool Drops(const sf::Event& event);

private:
    bool pending = false;
    int x = 0;
    int y = 0;
};

#endif

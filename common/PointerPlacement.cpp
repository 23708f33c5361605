/*
 * Remembers one placed spot and drops the next pointer move that lands exactly on it.
 */
#include "common/PointerPlacement.hpp"

void PointerPlacement::Placed(int placedX, int placedY)
{
    pending = true;
    x = placedX;
    y = placedY;
}

bool PointerPlacement::Drops(const sf::Event& event)
{
    if (!pending || event.type != sf::Event::MouseMoved)
        return false;
    // A move elsewhere keeps it pending.
    if (event.mouseMove.x != x || event.mouseMove.y != y)
        return false;
    pending = false;
    return true;
}

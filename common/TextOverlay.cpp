#include "common/TextOverlay.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/View.hpp>

void DrawOverlayText(sf::RenderWindow& window, const sf::Text& text)
{
    const sf::Vector2u size = window.getSize();
    if (size.x == 0 || size.y == 0)
        return;

    // SFML switches on blending and texturing and sets its own viewport and
    // matrices for text; the frame's own drawing relies on none of that
    // surviving, so everything is saved and restored around it.
    window.pushGLStates();
    // One unit per window pixel at any size, so positions computed from the
    // current size land where they are meant to after a resize.
    window.setView(sf::View(sf::FloatRect(0.f, 0.f, static_cast<float>(size.x),
                                          static_cast<float>(size.y))));
    window.draw(text);
    window.popGLStates();
}

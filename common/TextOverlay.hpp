#ifndef CORVANE_COMMON_TEXTOVERLAY_HPP
#define CORVANE_COMMON_TEXTOVERLAY_HPP

namespace sf
{
class RenderWindow;
class Text;
}

// Draws SFML text over the program's own OpenGL frame, saving and restoring
// the program's GL state around it so nothing SFML switches on (blending,
// texturing, its viewport and matrices) leaks into the next frame. The
// text is placed in window pixels, origin top-left, y down.
void DrawOverlayText(sf::RenderWindow& window, const sf::Text& text);

#endif

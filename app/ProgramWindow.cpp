#include "app/ProgramWindow.hpp"

#include <SFML/Window/ContextSettings.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <SFML/Window/WindowStyle.hpp>

// SFML 2.5 has no switch to preserve the program's GL state: every piece of
// text is drawn through DrawOverlayText, which saves and restores it instead.
ProgramWindow::ProgramWindow(unsigned int width, unsigned int height, const char* title)
    : AppWindow(sf::VideoMode(width, height, 32), title, sf::Style::Resize | sf::Style::Close,
                sf::ContextSettings(24, 8, 0))
{
    setFramerateLimit(0);
}

#include "app/MainLoop.hpp"
#include "app/View2D.hpp"
#include "common/AppWindow.hpp"
#include "view3d/View3D.hpp"
#include "world/World.hpp"

#include <SFML/Window/ContextSettings.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <SFML/Window/WindowStyle.hpp>

namespace
{

const sf::ContextSettings kContext(24, 8, 0);
const sf::Uint32 kStyle = sf::Style::Resize | sf::Style::Close;

} // namespace

int main()
{
    // SFML 2.5 has no switch to preserve the program's GL state: every
    // piece of text is drawn through DrawOverlayText, which saves and
    // restores it instead.
    AppWindow mainWindow(sf::VideoMode(800, 600, 32), "Corvane", kStyle, kContext);
    mainWindow.setFramerateLimit(0);
    AppWindow window3D(sf::VideoMode(640, 480, 32), "Corvane 3D View", kStyle, kContext);
    window3D.setFramerateLimit(0);

    World world(64);
    world.SetInterval(0.0625f);
    if (!world.AddPopulation(1) || !world.AddPopulation(2))
        return 1;

    View2D view2D(world, mainWindow);
    View3D view3D(world, window3D);

    while (RunPass(mainWindow, window3D, world, view2D, view3D))
    {
    }
    return 0;
}

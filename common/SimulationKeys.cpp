/*
 * Maps a released key to a change of the shared world; only Escape returns false.
 */
#include "common/SimulationKeys.hpp"

#include "world/World.hpp"

bool ApplySimulationKey(sf::Keyboard::Key key, World& world)
{
    switch (key)
    {
    case sf::Keyboard::Escape:
        return false;
    case sf::Keyboard::Space:
        world.SetRunning(!world.IsRunning());
        // The first generation comes one full interval after the start.
        if (world.IsRunning())
            world.RestartClock();
        break;
    // Keypad plus and minus only.
    case sf::Keyboard::Add:
        // Halving the interval doubles the speed: 0.0625 s, 16 a second, becomes 0.03125 s, 32 a
        // second.
        world.SetInterval(world.GetInterval() * 0.5f);
        break;
    case sf::Keyboard::Subtract:
        world.SetInterval(world.GetInterval() * 2.f);
        break;
    case sf::Keyboard::R:
        world.Randomize();
        // After a refill or clear, the generation and population counts start over.
        world.ResetGeneration();
        world.ResetPopulationCounts();
        break;
    case sf::Keyboard::C:
        world.Clear();
        world.ResetGeneration();
        world.ResetPopulationCounts();
        break;
    case sf::Keyboard::W:
        world.SetWrapping(!world.IsWrapping());
        break;
    default:
        break;
    }
    return true;
}

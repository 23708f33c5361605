// Reads arbitrary bytes as a world packet into a small and a large world, then
// steps both so that whatever was read also goes through the rule.
#include "world/World.hpp"
#include "world/WorldPacket.hpp"

#include <SFML/Network/Packet.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
World& Prepared(World& world)
{
    if (world.FindPopulation(1).number == 0)
    {
        world.AddPopulation(1);
        world.AddPopulation(2);
        world.SetInterval(0.0f);
        world.SetRunning(true);
    }
    return world;
}

void ReadAndStep(const sf::Packet& source, World& world)
{
    sf::Packet packet = source;
    std::string tag;
    packet >> tag;
    ReadPacket(packet, world);
    world.SetWrapping(tag.size() % 2 == 0);
    world.Update();
    world.CountNeighbours(world.GetGeneration(), world.GetGeneration() ^ 0x5555, 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static World small(3);
    static World large(64);

    sf::Packet packet;
    packet.append(data, size);
    ReadAndStep(packet, Prepared(small));
    ReadAndStep(packet, Prepared(large));
    return 0;
}

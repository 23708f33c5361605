/*
 * Turns a world into packet bytes and back: WritePacket and ReadPacket walk the present grid row
 * by row and pass each cell to WriteCell or ReadCell, so both ends must hold worlds of the same
 * size.
 */
#include "world/WorldPacket.hpp"

#include "world/World.hpp"

#include <SFML/Config.hpp>

sf::Packet& WriteCell(sf::Packet& packet, const Cell& cell)
{
    packet << sf::Uint16(cell.age);
    // A dead cell takes two bytes and a live one four.
    if (cell.age != 0)
        packet << sf::Uint16(cell.population);
    return packet;
}

sf::Packet& ReadCell(sf::Packet& packet, Cell& cell)
{
    // A field that cannot be extracted keeps what the cell held.
    packet >> cell.age;
    // Age zero means dead, so the population is set to 0.
    if (cell.age == 0)
        cell.population = 0;
    else
        packet >> cell.population;
    return packet;
}

sf::Packet& WritePacket(sf::Packet& packet, const World& world)
{
    packet << "SIM" << sf::Int32(world.GetGeneration());
    const std::int32_t size = world.GetSize();
    for (std::int32_t row = 0; row < size; ++row)
    {
        for (std::int32_t column = 0; column < size; ++column)
            WriteCell(packet, world.GetCell(column, row));
    }
    return packet;
}

sf::Packet& ReadPacket(sf::Packet& packet, World& world)
{
    sf::Int32 generation = 0;
    packet >> generation;
    world.SetGeneration(generation);

    // The loop size comes from the receiving world, not from the packet.
    const std::int32_t size = world.GetSize();
    for (std::int32_t row = 0; row < size; ++row)
    {
        for (std::int32_t column = 0; column < size; ++column)
        {
            Cell cell;
            ReadCell(packet, cell);
            world.GetCell(column, row) = cell;
        }
    }
    return packet;
}

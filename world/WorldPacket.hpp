#ifndef CORVANE_WORLD_WORLDPACKET_HPP
#define CORVANE_WORLD_WORLDPACKET_HPP

#include "world/Cell.hpp"

#include <SFML/Network/Packet.hpp>

class World;

// Byte form of a world: the tag "SIM", the generation number, then every
// cell of the present generation row by row (age, and population only when
// alive). Reading starts behind the tag; a short packet turns invalid and
// leaves the rest empty.
sf::Packet& WriteCell(sf::Packet& packet, const Cell& cell);
sf::Packet& ReadCell(sf::Packet& packet, Cell& cell);
sf::Packet& WritePacket(sf::Packet& packet, const World& world);
sf::Packet& ReadPacket(sf::Packet& packet, World& world);

#endif

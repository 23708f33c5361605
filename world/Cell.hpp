#ifndef CORVANE_WORLD_CELL_HPP
#define CORVANE_WORLD_CELL_HPP

#include <cstdint>

// One grid cell. Age 0 is empty; 1..255 is alive. The population number
// only means something while the cell is alive.
struct Cell
{
    std::uint16_t age = 0;
    std::uint16_t population = 0;
};

#endif

#ifndef CORVANE_WORLD_POPULATION_HPP
#define CORVANE_WORLD_POPULATION_HPP

#include <cstdint>

// A registered population and its live-cell count as of the last step.
// Number 0 is reserved for the world's spare "no population" record.
struct Population
{
    std::uint16_t number = 0;
    std::int32_t count = 0;
};

#endif

#ifndef CORVANE_COMMON_CELLCOLOR_HPP
#define CORVANE_COMMON_CELLCOLOR_HPP

#include "world/Cell.hpp"

#include <ostream>

// A cell's colour. Components are not clamped: old cells of population 2
// have a negative green, which OpenGL clamps when it is drawn.
struct CellColor
{
    float red = 0.f;
    float green = 0.f;
    float blue = 0.f;
    float alpha = 1.f;
};

// Empty: black. Population 1 ages from cyan to red, every other number
// from orange to blue.
CellColor GetCellColor(const Cell& cell);

std::ostream& PrintColor(std::ostream& stream, const CellColor& color);
std::ostream& operator<<(std::ostream& stream, const CellColor& color);

#endif

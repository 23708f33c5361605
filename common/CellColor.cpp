#include "common/CellColor.hpp"

CellColor GetCellColor(const Cell& cell)
{
    CellColor color;
    if (cell.age == 0)
        return color;

    // In double, rounded once per component: in float the rounding of t
    // shows, e.g. age 128 of population 2 would get a green of -0.00196081
    // instead of -0.00196078.
    const double t = cell.age / 255.0;
    if (cell.population == 1)
    {
        color.red = static_cast<float>(t);
        color.green = static_cast<float>(1.0 - t);
        color.blue = static_cast<float>(1.0 - t);
    }
    else
    {
        color.red = static_cast<float>(1.0 - t);
        color.green = static_cast<float>(0.5 - t);
        color.blue = static_cast<float>(t);
    }
    return color;
}

std::ostream& PrintColor(std::ostream& stream, const CellColor& color)
{
    stream << "Color-\n";
    stream << "red: " << color.red << "\n";
    stream << "grn: " << color.green << "\n";
    stream << "blu: " << color.blue << "\n";
    stream << "alp: " << color.alpha;
    return stream;
}

std::ostream& operator<<(std::ostream& stream, const CellColor& color)
{
    return PrintColor(stream, color);
}

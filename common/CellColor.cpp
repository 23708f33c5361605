#include "common/CellColor.hpp"

CellColor GetCellColor(const Cell& cell)
{
    CellColor color;
    if (cell.age == 0)
        return color;

    const float t = static_cast<float>(cell.age) / 255.f;
    if (cell.population == 1)
    {
        color.red = t;
        color.green = 1.f - t;
        color.blue = 1.f - t;
    }
    else
    {
        color.red = 1.f - t;
        color.green = 0.5f - t;
        color.blue = t;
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

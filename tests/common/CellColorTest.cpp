/*
 * Checks GetCellColor, which turns a cell's age and population into an RGBA colour, and PrintColor
 * together with operator<<, which write a colour as text. The colour uses t = age / 255:
 * population 1 and population 2 each have their own formula, and population 2's formula also
 * covers population 0 and unregistered numbers. No channel is clamped, so out-of-range ages and
 * the negative green of older cells come through as computed. The print tests pin down the exact
 * text layout, and show that the stream's own format flags are used.
 */
#include "common/CellColor.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{

// Only age and population are set; any other Cell field keeps its default initialisation.
Cell MakeCell(std::uint16_t age, std::uint16_t population)
{
    Cell cell;
    cell.age = age;
    cell.population = population;
    return cell;
}

struct ColorCase
{
    std::uint16_t age;
    std::uint16_t population;
    double red;
    double green;
    double blue;
};

TEST(CellColorTest, MapsAgeAndPopulationUnclamped)
{
    // For example, age 255 in population 2 gives t = 1, so (1 - 1, 0.5 - 1, 1) = (0, -0.5, 1).
    const ColorCase cases[] = {
        // Empty cells are black whatever their population field holds.
        {0, 0, 0.0, 0.0, 0.0},
        {0, 1, 0.0, 0.0, 0.0},
        {0, 2, 0.0, 0.0, 0.0},
        {1, 1, 1.0 / 255.0, 254.0 / 255.0, 254.0 / 255.0},
        {100, 1, 100.0 / 255.0, 155.0 / 255.0, 155.0 / 255.0},
        {255, 1, 1.0, 0.0, 0.0},
        {1, 2, 254.0 / 255.0, 0.5 - 1.0 / 255.0, 1.0 / 255.0},
        {127, 2, 128.0 / 255.0, 0.5 - 127.0 / 255.0, 127.0 / 255.0},
        // Green goes negative from age 128 on and stays so: OpenGL clamps it.
        {128, 2, 127.0 / 255.0, 0.5 - 128.0 / 255.0, 128.0 / 255.0},
        {255, 2, 0.0, -0.5, 1.0},
        // Population 0 and unregistered numbers take population 2's formulas.
        {255, 0, 0.0, -0.5, 1.0},
        {1, 7, 254.0 / 255.0, 0.5 - 1.0 / 255.0, 1.0 / 255.0},
        // Ages the world never makes are not clamped either.
        {510, 1, 2.0, -1.0, -1.0},
    };
    for (const ColorCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "age " << c.age << " population " << c.population);
        const CellColor color = GetCellColor(MakeCell(c.age, c.population));
        // The double expectation is cast to float first, so EXPECT_FLOAT_EQ compares two floats
        // within a few units in the last place.
        EXPECT_FLOAT_EQ(color.red, static_cast<float>(c.red));
        EXPECT_FLOAT_EQ(color.green, static_cast<float>(c.green));
        EXPECT_FLOAT_EQ(color.blue, static_cast<float>(c.blue));
        EXPECT_EQ(color.alpha, 1.f);
    }
}

TEST(CellColorTest, GreenChangesSignBetweenAge127And128)
{
    // 0.5 - 127/255 is about +0.00196, and 0.5 - 128/255 is about -0.00196.
    EXPECT_GT(GetCellColor(MakeCell(127, 2)).green, 0.f);
    EXPECT_LT(GetCellColor(MakeCell(128, 2)).green, 0.f);
}

std::string Print(const CellColor& color)
{
    // The fresh stream has default formatting, so values print with six significant digits, as in
    // 0.00392157 for 1/255.
    std::ostringstream stream;
    PrintColor(stream, color);
    return stream.str();
}

TEST(CellColorTest, PrintColorWritesFiveLinesWithoutTrailingBreak)
{
    // The text is a "Color-" header, then red, grn, blu and alp lines; the last line has no
    // newline after it.
    EXPECT_EQ(Print(GetCellColor(MakeCell(0, 2))), "Color-\nred: 0\ngrn: 0\nblu: 0\nalp: 1");
    EXPECT_EQ(Print(GetCellColor(MakeCell(1, 1))),
              "Color-\nred: 0.00392157\ngrn: 0.996078\nblu: 0.996078\nalp: 1");
    EXPECT_EQ(Print(GetCellColor(MakeCell(127, 2))),
              "Color-\nred: 0.501961\ngrn: 0.00196078\nblu: 0.498039\nalp: 1");
    EXPECT_EQ(Print(GetCellColor(MakeCell(128, 2))),
              "Color-\nred: 0.498039\ngrn: -0.00196078\nblu: 0.501961\nalp: 1");
    EXPECT_EQ(Print(GetCellColor(MakeCell(255, 2))), "Color-\nred: 0\ngrn: -0.5\nblu: 1\nalp: 1");
}

TEST(CellColorTest, PrintColorReturnsTheStreamAndSetsNoFormat)
{
    std::ostringstream stream;
    // Two colours in a row share a line at the seam.
    stream << GetCellColor(MakeCell(255, 1)) << GetCellColor(MakeCell(0, 0));
    EXPECT_EQ(stream.str(),
              "Color-\nred: 1\ngrn: 0\nblu: 0\nalp: 1Color-\nred: 0\ngrn: 0\nblu: 0\nalp: 1");

    // The caller's own formatting is used as it stands.
    std::ostringstream fixed;
    fixed.setf(std::ios::fixed);
    fixed.precision(2);
    // The address check shows PrintColor returns the very stream it was given, which lets calls
    // chain like operator<<.
    EXPECT_EQ(&PrintColor(fixed, GetCellColor(MakeCell(255, 1))), &fixed);
    // Alpha is printed under the caller's fixed precision too, as 1.00.
    EXPECT_EQ(fixed.str(), "Color-\nred: 1.00\ngrn: 0.00\nblu: 0.00\nalp: 1.00");
}

} // namespace

/*
 * Checks how the 2D view maps window pixels to the 64 by 64 grid and back. Nothing tells the view
 * of a resize, so each expectation shows that it works from the window's current size, with the
 * cell size being the smaller side divided by 64 in whole pixels.
 */
#include "app/View2D.hpp"
#include "tests/app/TestWindow.hpp"
#include "world/World.hpp"

#include <gtest/gtest.h>

namespace
{

using View2DGeometryTest = MainWindowTest;

TEST_F(View2DGeometryTest, CellSizeFollowsTheSmallerSide)
{
    struct SizeCase
    {
        unsigned int width;
        unsigned int height;
        std::uint32_t gridPixels;
        std::int32_t cellPixels;
    };
    // For example 500 / 64 = 7, 63 / 64 = 0 and 768 / 64 = 12; gridPixels is the smaller side
    // itself, not 64 times the cell size.
    const SizeCase cases[] = {
        {800, 600, 600, 9}, {500, 600, 500, 7}, {600, 600, 600, 9},
        {64, 64, 64, 1},    {800, 63, 63, 0},   {1024, 768, 768, 12},
    };
    for (const SizeCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " by " << c.height);
        ResizeTestWindow(*window, c.width, c.height);
        EXPECT_EQ(view->GetGridPixels(), c.gridPixels);
        EXPECT_EQ(view->GetCellPixels(), c.cellPixels);
    }
}

TEST_F(View2DGeometryTest, PixelToCellAtCellSize9)
{
    struct PixelCase
    {
        int x;
        int y;
        int column;
        int row;
    };
    // Past 575 (64 × 9 − 1) on either axis both components become -1, even when the other one is
    // negative.
    const PixelCase cases[] = {
        {0, 0, 0, 0},
        {8, 9, 0, 1},
        {575, 575, 63, 63},
        {576, 10, -1, -1},
        {10, 576, -1, -1},
        {700, 100, -1, -1},
        // A negative component is handed on alone; division truncates to 0.
        {-5, 10, 0, 1},
        {-9, 10, -1, 1},
        {10, -9, 1, -1},
        {-9, 576, -1, -1},
    };
    for (const PixelCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        const sf::Vector2i cell = view->PixelToCell(c.x, c.y);
        EXPECT_EQ(cell.x, c.column);
        EXPECT_EQ(cell.y, c.row);
    }
}

TEST_F(View2DGeometryTest, NoCellLiesUnderThePointerAtCellSize0)
{
    ResizeTestWindow(*window, 800, 63);
    // At cell size 0 every pixel, negative ones included, is off the grid.
    for (const sf::Vector2i& p : {sf::Vector2i(0, 0), sf::Vector2i(10, 10), sf::Vector2i(-20, -20)})
        EXPECT_EQ(view->PixelToCell(p.x, p.y), sf::Vector2i(-1, -1));
    // CellToPixel multiplies by the cell size, here 0.
    EXPECT_EQ(view->CellToPixel(5, 7), sf::Vector2i(0, 0));
}

TEST_F(View2DGeometryTest, GeometryFollowsAResize)
{
    ResizeTestWindow(*window, 1024, 768);
    // At cell size 12, 575 / 12 = 47 and 767 / 12 = 63; 768 is 64 × 12, the first pixel past the
    // grid.
    EXPECT_EQ(view->PixelToCell(575, 575), sf::Vector2i(47, 47));
    EXPECT_EQ(view->PixelToCell(767, 10), sf::Vector2i(63, 0));
    EXPECT_EQ(view->PixelToCell(768, 10), sf::Vector2i(-1, -1));
}

TEST_F(View2DGeometryTest, CellToPixelIsUncheckedAndUnflipped)
{
    // Column and row times the cell size with no bounds check: 63 × 9 = 567 and -1 × 9 = -9; rows
    // are not flipped, so 2 gives 18.
    EXPECT_EQ(view->CellToPixel(63, 63), sf::Vector2i(567, 567));
    EXPECT_EQ(view->CellToPixel(-1, 2), sf::Vector2i(-9, 18));
    EXPECT_EQ(view->CellToPixel(0, 0), sf::Vector2i(0, 0));
}

TEST_F(View2DGeometryTest, PlayerAndCellHeight)
{
    EXPECT_EQ(view->GetPlayer(), 1);
    view->SetPlayer(7);
    EXPECT_EQ(view->GetPlayer(), 7);

    Cell cell;
    // A default Cell has height 0, and the height follows the age: 255 gives 255.0.
    EXPECT_EQ(view->GetCellHeight(cell), 0.f);
    cell.age = 255;
    cell.population = 2;
    EXPECT_EQ(view->GetCellHeight(cell), 255.f);
}

} // namespace

/*
 * Tests the state a World holds outside its step: the defaults of a new world, and the registry of
 * population numbers with its shared empty record. It also covers cell access into the present
 * buffer, the grid bounds, the interval, the flags and the generation, and what Randomize and
 * Clear change and leave alone. Update is used only to move the present generation into the other
 * buffer or to fill the counts.
 */
#include "world/World.hpp"

#include "FakeTime.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{

// An ASSERT inside a void helper returns from the helper only, so checking stops at the first
// wrong cell.
void ExpectAllCells(const World& world, std::uint16_t age, std::uint16_t population)
{
    for (std::int32_t row = 0; row < world.GetSize(); ++row)
        for (std::int32_t column = 0; column < world.GetSize(); ++column)
        {
            ASSERT_EQ(world.GetCell(column, row).age, age) << column << "," << row;
            ASSERT_EQ(world.GetCell(column, row).population, population) << column << "," << row;
        }
}

// Writes through the reference that GetCell returns, which also shows that this reference reaches
// the stored cell.
void FillAll(World& world, Cell cell)
{
    for (std::int32_t row = 0; row < world.GetSize(); ++row)
        for (std::int32_t column = 0; column < world.GetSize(); ++column)
            world.GetCell(column, row) = cell;
}

} // namespace

TEST(WorldState, NewWorldIsEmptyStoppedWrappingAtGenerationZero)
{
    World world(7);
    EXPECT_EQ(world.GetSize(), 7);
    ExpectAllCells(world, 0, 0);
    EXPECT_FALSE(world.IsRunning());
    EXPECT_TRUE(world.IsWrapping());
    EXPECT_EQ(world.GetInterval(), 0.5f);
    EXPECT_EQ(world.GetGeneration(), 0);

    // Every lookup of an unregistered number, from 0 to the largest, returns the same shared
    // record, compared by address.
    for (std::uint16_t number : std::initializer_list<std::uint16_t>{0, 1, 2, 65535})
        EXPECT_EQ(&world.FindPopulation(number), &world.GetNoPopulation()) << number;
    EXPECT_EQ(world.GetNoPopulation().number, 0);
    EXPECT_EQ(world.GetNoPopulation().count, 0);
}

TEST(WorldState, RegistryRefusesZeroAndFindsTheFirstOfDuplicates)
{
    World world(4);
    // Zero is refused. It is the number of the shared record, which FindPopulation(0) keeps
    // returning.
    EXPECT_FALSE(world.AddPopulation(0));
    EXPECT_EQ(&world.FindPopulation(0), &world.GetNoPopulation());

    EXPECT_TRUE(world.AddPopulation(1));
    const Population& first = world.FindPopulation(1);
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.count, 0);
    EXPECT_EQ(&world.FindPopulation(2), &world.GetNoPopulation());

    EXPECT_TRUE(world.AddPopulation(2));
    // A duplicate number is accepted. Both records hold 1, so the lookup can only be checked by
    // its number here.
    EXPECT_TRUE(world.AddPopulation(1));
    EXPECT_EQ(world.FindPopulation(1).number, 1);
    EXPECT_EQ(world.FindPopulation(2).number, 2);
    EXPECT_EQ(&world.FindPopulation(0), &world.GetNoPopulation());
}

TEST(WorldState, ResetPopulationCountsZeroesRegisteredRecordsOnly)
{
    // On a 6 by 6 wrapping grid, each 2 by 2 block is still life on its own. No cell between the
    // blocks sees three live neighbours of one number, so after one step each number counts 4.
    World world(6);
    world.AddPopulation(1);
    world.AddPopulation(2);
    // Two blocks that survive, so that the step leaves counts to reset.
    for (auto [column, row] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
        world.SetCell(column, row, Cell{1, 1});
    for (auto [column, row] : {std::pair{3, 3}, {4, 3}, {3, 4}, {4, 4}})
        world.SetCell(column, row, Cell{1, 2});
    world.SetRunning(true);
    world.SetInterval(0.0f);
    ASSERT_TRUE(world.Update());
    ASSERT_EQ(world.FindPopulation(1).count, 4);
    ASSERT_EQ(world.FindPopulation(2).count, 4);

    // Only registered records are zeroed; the shared record keeps count 0 and number 0.
    world.ResetPopulationCounts();
    EXPECT_EQ(world.FindPopulation(1).count, 0);
    EXPECT_EQ(world.FindPopulation(2).count, 0);
    EXPECT_EQ(world.GetNoPopulation().count, 0);
    EXPECT_EQ(world.GetNoPopulation().number, 0);
}

TEST(WorldState, CellAccessReachesThePresentGeneration)
{
    World world(5);
    world.GetCell(3, 1) = Cell{9, 2};
    EXPECT_EQ(world.GetCell(3, 1).age, 9);
    // CellAt and GetCell reach the same stored cell, and the first argument is the column.
    EXPECT_EQ(&world.CellAt(3, 1), &world.GetCell(3, 1));
    // Column first: the transposed place is untouched.
    EXPECT_EQ(world.GetCell(1, 3).age, 0);

    world.SetCell(4, 0, Cell{300, 7});
    EXPECT_EQ(world.GetCell(4, 0).age, 300);
    EXPECT_EQ(world.GetCell(4, 0).population, 7);

    // After a step the same place is in the other buffer, and after another back in the first.
    const Cell* before = &world.GetCell(2, 2);
    world.SetRunning(true);
    world.SetInterval(0.0f);
    ASSERT_TRUE(world.Update());
    EXPECT_NE(&world.GetCell(2, 2), before);
    ASSERT_TRUE(world.Update());
    EXPECT_EQ(&world.GetCell(2, 2), before);
}

TEST(WorldState, IsInsideKeepsToTheGrid)
{
    const std::int32_t n = 5;
    World world(n);
    struct Case
    {
        std::int32_t column, row;
        bool inside;
    };
    // The extreme coordinates must be reported as outside, which rules out a bounds check whose
    // arithmetic could overflow into the grid.
    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    const std::int32_t small = std::numeric_limits<std::int32_t>::min();
    for (const Case& c : {Case{0, 0, true}, Case{n - 1, n - 1, true}, Case{2, 3, true}, Case{-1, 0, false},
                          Case{0, -1, false}, Case{n, 0, false}, Case{0, n, false}, Case{big, 0, false},
                          Case{0, small, false}})
        EXPECT_EQ(world.IsInside(c.column, c.row), c.inside) << c.column << "," << c.row;
}

TEST(WorldState, SetIntervalStoresExactlyWhatItIsGiven)
{
    World world(2);
    // Zero, negative, huge, infinite and denormal values are all stored unchanged. NaN is checked
    // with isnan because NaN never compares equal, even to itself.
    for (float value : {0.0f, 0.0625f, 1e30f, -3.0f, std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::denorm_min()})
    {
        world.SetInterval(value);
        EXPECT_EQ(world.GetInterval(), value);
    }
    world.SetInterval(std::nanf(""));
    EXPECT_TRUE(std::isnan(world.GetInterval()));
}

TEST(WorldState, FlagsAndGenerationAreSetAsGiven)
{
    World world(2);
    world.SetRunning(true);
    EXPECT_TRUE(world.IsRunning());
    world.SetWrapping(false);
    EXPECT_FALSE(world.IsWrapping());
    // The generation is signed, and a negative value is kept as given.
    world.SetGeneration(-17);
    EXPECT_EQ(world.GetGeneration(), -17);
    world.ResetGeneration();
    EXPECT_EQ(world.GetGeneration(), 0);
}

TEST(WorldState, RandomizeFillsAQuarterWithAgeOneAndPopulationsOneOrTwo)
{
    const std::int32_t n = 256;
    World world(n, FakeTime::Now);
    world.AddPopulation(5); // never used by the fill
    // Every cell starts as {7,9}, and generation, wrapping and interval are moved off their
    // defaults, so the test can tell what Randomize touches.
    FillAll(world, Cell{7, 9});
    world.SetGeneration(42);
    world.SetWrapping(false);
    world.SetInterval(3.0f);

    world.Randomize();

    // Counts the live cells and those of population 1. With 65536 cells, a quarter is 16384 live
    // cells, of which about 8192 should have population 1.
    std::int64_t alive = 0, ofOne = 0;
    for (std::int32_t row = 0; row < n; ++row)
        for (std::int32_t column = 0; column < n; ++column)
        {
            const Cell& cell = world.GetCell(column, row);
            // Every age is 0 or 1, so the old age 7 is overwritten in every cell, live or empty.
            ASSERT_LE(cell.age, 1);
            if (cell.age == 1)
            {
                ASSERT_TRUE(cell.population == 1 || cell.population == 2) << cell.population;
                ++alive;
                ofOne += cell.population == 1;
            }
            else
            {
                ASSERT_EQ(cell.population, 9) << "an empty cell keeps its number";
            }
        }
    // 65536 draws: a quarter alive within about six standard deviations, an even split likewise.
    EXPECT_NEAR(double(alive) / (n * n), 0.25, 0.01);
    EXPECT_NEAR(double(ofOne) / double(alive), 0.5, 0.02);

    EXPECT_EQ(world.GetGeneration(), 42);
    // Randomize does not count into the registry, so number 5 keeps count 0.
    EXPECT_EQ(world.FindPopulation(5).count, 0);
    EXPECT_FALSE(world.IsRunning());
    EXPECT_FALSE(world.IsWrapping());
    EXPECT_EQ(world.GetInterval(), 3.0f);
}

TEST(WorldState, RandomizeFillsEvenWithoutRegistryAndRedrawsLiveCells)
{
    // There is no registry here, yet both populations appear, so the fill draws 1 or 2 without
    // consulting registered numbers.
    World world(128);
    FillAll(world, Cell{200, 2});
    world.Randomize();
    bool sawOne = false, sawTwo = false, sawEmptyTwo = false;
    for (std::int32_t row = 0; row < 128; ++row)
        for (std::int32_t column = 0; column < 128; ++column)
        {
            const Cell& cell = world.GetCell(column, row);
            // Every cell began at age 200, so no 200 remaining shows that each cell is redrawn. An
            // empty cell still holding 2 shows that empty cells keep their old number.
            ASSERT_NE(cell.age, 200);
            sawOne |= cell.age == 1 && cell.population == 1;
            sawTwo |= cell.age == 1 && cell.population == 2;
            sawEmptyTwo |= cell.age == 0 && cell.population == 2;
        }
    EXPECT_TRUE(sawOne);
    EXPECT_TRUE(sawTwo);
    EXPECT_TRUE(sawEmptyTwo);
}

TEST(WorldState, ClearEmptiesBothBuffersAndLeavesTheRest)
{
    World world(6);
    world.AddPopulation(1);
    world.SetRunning(true);
    world.SetInterval(0.0f);
    world.SetCell(1, 1, Cell{1, 1});
    world.SetCell(2, 1, Cell{1, 1});
    world.SetCell(1, 2, Cell{1, 1});
    world.SetCell(2, 2, Cell{1, 1});
    // After the step the present generation sits in the other buffer. FillAll then overwrites that
    // present buffer with {5,2}, which Clear must empty.
    ASSERT_TRUE(world.Update()); // present generation now in the second buffer
    ASSERT_EQ(world.FindPopulation(1).count, 4);
    FillAll(world, Cell{5, 2});

    world.Clear();
    ExpectAllCells(world, 0, 0);
    // Clear leaves the generation, the registry counts and the running flag as they were.
    EXPECT_EQ(world.GetGeneration(), 1);
    EXPECT_EQ(world.FindPopulation(1).count, 4);
    EXPECT_TRUE(world.IsRunning());
}

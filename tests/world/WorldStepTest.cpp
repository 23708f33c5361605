/*
 * Tests World::Update: the clock gate that decides whether a step happens, birth and survival per
 * population number, ageing with its cap, and the edge handling of neighbour counts with and
 * without wrapping. It also checks the per-number counts the step keeps. Worlds built with
 * FakeTime::Now have their elapsed time set by FakeTime::Advance, while the others use the real
 * clock, mostly with interval 0. A plain Model of the rule is stepped beside World on random grids
 * and compared cell by cell and count by count.
 */
#include "world/World.hpp"

#include "FakeTime.hpp"

#include <SFML/System/Sleep.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{

// Used as coordinates far outside any grid, and as the generation that must wrap.
const std::int32_t Big = std::numeric_limits<std::int32_t>::max();
const std::int32_t Small = std::numeric_limits<std::int32_t>::min();

// The eight neighbour offsets, in the order the count visits them.
const std::array<std::array<std::int32_t, 2>, 8> Around = {
    {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}};

// Running with interval 0 makes every Update step. Returning the world lets a call chain straight
// into Update.
World& Running(World& world)
{
    world.SetRunning(true);
    world.SetInterval(0.0f);
    return world;
}

// Counts live cells with a given number straight from the grid, registered or not, for comparison
// with the registry counts.
std::int32_t Tally(const World& world, std::uint16_t population)
{
    std::int32_t count = 0;
    for (std::int32_t row = 0; row < world.GetSize(); ++row)
        for (std::int32_t column = 0; column < world.GetSize(); ++column)
            count += world.GetCell(column, row).age != 0 && world.GetCell(column, row).population == population;
    return count;
}

// ---- The clock gate ----

struct GateCase
{
    const char* name;
    bool running;
    float interval;
    sf::Int64 elapsedMicroseconds;
    bool makesGeneration;
};

class ClockGate : public ::testing::TestWithParam<GateCase>
{
};

// Advance moves the fake clock in microseconds, while the interval is in seconds. 0.0625 s is
// exact in float and equals 62500 µs, so reaching it steps and one microsecond less does not.
TEST_P(ClockGate, MakesAGenerationOnlyWhenRunningAndTheIntervalHasPassed)
{
    const GateCase& c = GetParam();
    World world(4, FakeTime::Now);
    world.SetRunning(c.running);
    world.SetInterval(c.interval);
    FakeTime::Advance(c.elapsedMicroseconds);

    EXPECT_EQ(world.Update(), c.makesGeneration);
    EXPECT_EQ(world.GetGeneration(), c.makesGeneration ? 1 : 0);
}

// 1000000000000 µs is a million seconds, yet infinite and NaN intervals still never step. A
// negative or zero interval steps at once, and a stopped world never steps.
INSTANTIATE_TEST_SUITE_P(
    World, ClockGate,
    ::testing::Values(GateCase{"EqualToInterval", true, 0.0625f, 62500, true},
                      GateCase{"JustBelowInterval", true, 0.0625f, 62499, false},
                      GateCase{"WellPastInterval", true, 0.0625f, 5000000, true},
                      GateCase{"ZeroIntervalNoTime", true, 0.0f, 0, true},
                      GateCase{"NegativeInterval", true, -1.0f, 0, true},
                      GateCase{"InfiniteInterval", true, std::numeric_limits<float>::infinity(), 1000000000000, false},
                      GateCase{"NaNInterval", true, std::nanf(""), 1000000000000, false},
                      GateCase{"StoppedZeroInterval", false, 0.0f, 0, false},
                      GateCase{"StoppedLongAfter", false, 0.0625f, 1000000000000, false}),
    [](const ::testing::TestParamInfo<GateCase>& gate) { return std::string(gate.param.name); });

TEST(WorldStep, BelowTheIntervalChangesNothingAndRestartsNothing)
{
    World world(6, FakeTime::Now);
    world.AddPopulation(1);
    // After one step the vertical blinker lies on row 2: the middle has survived to age 2, the
    // sides are born at age 1, and the old end (2,1) is empty.
    for (std::int32_t row : {1, 2, 3})
        world.SetCell(2, row, Cell{1, 1}); // a blinker
    world.SetRunning(true);
    world.SetInterval(0.0625f);
    world.RestartClock();
    FakeTime::Advance(62500);
    ASSERT_TRUE(world.Update());
    ASSERT_EQ(world.FindPopulation(1).count, 3);

    // One microsecond short: the refused Update must not touch the cells, the counts, or which
    // buffer is present.
    FakeTime::Advance(62499);
    const Cell* cellBefore = &world.GetCell(2, 2);
    EXPECT_FALSE(world.Update());
    EXPECT_EQ(world.GetGeneration(), 1);
    EXPECT_EQ(world.FindPopulation(1).count, 3);
    EXPECT_EQ(&world.GetCell(2, 2), cellBefore);
    EXPECT_EQ(world.GetCell(2, 2).age, 2);
    EXPECT_EQ(world.GetCell(1, 2).age, 1);
    EXPECT_EQ(world.GetCell(2, 1).age, 0);

    // The clock kept running through the refusal, and restarts only with the generation.
    FakeTime::Advance(1);
    // 62499 plus 1 reaches 62500 µs since the first step restarted the clock, so this call steps.
    EXPECT_TRUE(world.Update());
    // An immediate second call fails because this step restarted the clock again.
    EXPECT_FALSE(world.Update());
    EXPECT_EQ(world.GetGeneration(), 2);
}

TEST(WorldStep, OnlyRestartClockRestartsTheClockNotSetRunning)
{
    World world(3, FakeTime::Now);
    world.SetInterval(0.0625f);
    FakeTime::Advance(1000000);
    // SetRunning leaves the clock alone, so the second that passed before running already meets
    // the interval.
    world.SetRunning(true);
    EXPECT_TRUE(world.Update());

    world.SetRunning(false);
    FakeTime::Advance(1000000);
    world.SetRunning(true);
    // Only RestartClock discards the elapsed second, so the next Update must wait a full 62500 µs.
    world.RestartClock();
    EXPECT_FALSE(world.Update());
    FakeTime::Advance(62500);
    EXPECT_TRUE(world.Update());
}

TEST(WorldStep, RealClockCountsSecondsAndRestartsWithEachGeneration)
{
    // The clock the program runs on. The interval is far longer than any stall
    // a loaded machine makes between two statements, so only a clock reading
    // the wrong unit or never restarting can step when it should not.
    World world(4);
    world.SetRunning(true);
    world.SetInterval(1.0f);

    sf::sleep(sf::milliseconds(20)); // 20 read as milliseconds is past the interval
    EXPECT_FALSE(world.Update());

    sf::sleep(sf::milliseconds(1000));
    // After about 1.02 s the interval has passed. The call right after fails, which shows the step
    // restarted the clock.
    EXPECT_TRUE(world.Update());
    EXPECT_FALSE(world.Update());
    EXPECT_EQ(world.GetGeneration(), 1);
}

TEST(WorldStep, GenerationNumberWrapsInsteadOfOverflowing)
{
    World world(2);
    // Stepping from the largest int32 generation gives the smallest one.
    Running(world).SetGeneration(Big);
    ASSERT_TRUE(world.Update());
    EXPECT_EQ(world.GetGeneration(), Small);
}

// ---- The rule, around one cell ----

struct RuleCase
{
    const char* name;
    Cell centre;
    std::array<std::uint16_t, 8> neighbours; // population of each neighbour (age 1), 0 for empty
    Cell expected;
    // The registry defaults to numbers 1 and 2; cases that need duplicates or another order supply
    // their own.
    std::vector<std::uint16_t> registry = {1, 2};
};

class BirthAndSurvival : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(BirthAndSurvival, DecidesTheCentreAndCountsEveryLiveCell)
{
    const RuleCase& c = GetParam();
    // A bounded 5 by 5 grid with the centre at (2,2): all eight neighbours lie inside and nothing
    // wraps back onto the centre.
    World world(5);
    world.SetWrapping(false);
    for (std::uint16_t number : c.registry)
        world.AddPopulation(number);
    world.SetCell(2, 2, c.centre);
    for (std::size_t i = 0; i < Around.size(); ++i)
        if (c.neighbours[i] != 0)
            world.SetCell(2 + Around[i][0], 2 + Around[i][1], Cell{1, c.neighbours[i]});

    ASSERT_TRUE(Running(world).Update());
    EXPECT_EQ(world.GetCell(2, 2).age, c.expected.age);
    EXPECT_EQ(world.GetCell(2, 2).population, c.expected.population);
    // Conflicts and unregistered numbers leave no trace in the counts.
    EXPECT_EQ(world.FindPopulation(1).count, Tally(world, 1));
    EXPECT_EQ(world.FindPopulation(2).count, Tally(world, 2));
    EXPECT_EQ(world.GetNoPopulation().count, 0);
}

// Births go by each number's own count: three of 1 bear a 1 even beside other live cells, while
// four of 1 do not, and three each of two numbers cancel. Survival needs 2 or 3 live neighbours of
// any number and keeps the survivor's own population, registered or not. Ages rise by one, and any
// age from 254 up comes out as 255, so 60000 becomes 255. An empty cell's stale population is
// dropped.
INSTANTIATE_TEST_SUITE_P(
    World, BirthAndSurvival,
    ::testing::Values(
        RuleCase{"ThreeOfOneAndTwoOfTwoBearOne", {}, {1, 1, 1, 2, 2, 0, 0, 0}, {1, 1}},
        RuleCase{"ThreeOfEachStayEmpty", {}, {1, 1, 1, 2, 2, 2, 0, 0}, {0, 0}},
        RuleCase{"ThreeOfEachOtherOrderStayEmpty", {}, {2, 1, 2, 1, 2, 1, 0, 0}, {0, 0}},
        // Once two records cancel a birth, no later record brings the cell back.
        RuleCase{"RepeatedNumberAfterAConflictStaysEmpty", {}, {1, 1, 1, 2, 2, 2, 0, 0}, {0, 0}, {1, 2, 1}},
        RuleCase{"OtherNumberAfterADuplicateConflictStaysEmpty", {}, {1, 1, 1, 2, 2, 2, 0, 0}, {0, 0}, {1, 1, 2}},
        RuleCase{"ThreeOfOneAndOneOfTwoBearOne", {}, {1, 1, 1, 2, 0, 0, 0, 0}, {1, 1}},
        RuleCase{"FourOfOneStayEmpty", {}, {1, 1, 1, 1, 0, 0, 0, 0}, {0, 0}},
        RuleCase{"ThreeOfTwoBearTwo", {}, {2, 0, 2, 0, 2, 0, 0, 0}, {1, 2}},
        RuleCase{"TwoOfOneStayEmpty", {}, {1, 0, 0, 0, 1, 0, 0, 0}, {0, 0}},
        RuleCase{"ThreeUnregisteredBearNothing", {}, {7, 7, 7, 0, 0, 0, 0, 0}, {0, 0}},
        RuleCase{"UnregisteredNeitherHelpNorHinder", {}, {1, 1, 1, 7, 7, 7, 0, 0}, {1, 1}},
        RuleCase{"StalePopulationOfEmptyCellIsDropped", {0, 2}, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0}},
        RuleCase{"SurvivorKeepsItsPopulationAmongOthers", {1, 1}, {2, 2, 0, 0, 0, 0, 0, 0}, {2, 1}},
        RuleCase{"SurvivesWithThree", {10, 2}, {1, 0, 1, 0, 1, 0, 0, 0}, {11, 2}},
        RuleCase{"LoneCellDies", {1, 1}, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0}},
        RuleCase{"DiesWithOne", {5, 1}, {1, 0, 0, 0, 0, 0, 0, 0}, {0, 0}},
        RuleCase{"DiesWithFour", {5, 1}, {1, 2, 1, 2, 0, 0, 0, 0}, {0, 0}},
        RuleCase{"Age253Becomes254", {253, 1}, {1, 1, 0, 0, 0, 0, 0, 0}, {254, 1}},
        RuleCase{"Age254Becomes255", {254, 1}, {1, 1, 0, 0, 0, 0, 0, 0}, {255, 1}},
        RuleCase{"Age255Stays255", {255, 2}, {1, 1, 0, 0, 0, 0, 0, 0}, {255, 2}},
        RuleCase{"AgeAbove255ComesOut255", {60000, 2}, {1, 1, 0, 0, 0, 0, 0, 0}, {255, 2}},
        RuleCase{"UnregisteredSurvivorAges", {4, 7}, {1, 0, 1, 0, 0, 0, 0, 0}, {5, 7}},
        RuleCase{"PopulationZeroSurvivorAges", {4, 0}, {1, 0, 1, 0, 0, 0, 0, 0}, {5, 0}}),
    [](const ::testing::TestParamInfo<RuleCase>& rule) { return std::string(rule.param.name); });

TEST(WorldStep, BlockAgesToTwoHundredFiftyFiveAndStaysThere)
{
    World world(64);
    world.AddPopulation(1);
    // The block straddles columns 63 and 0, so it stays a still life only if the counts cross the
    // wrapping edge.
    for (auto [column, row] : {std::pair{63, 0}, {0, 0}, {63, 1}, {0, 1}}) // across the wrapping edge
        world.SetCell(column, row, Cell{1, 1});
    Running(world);
    // Steps until the generation reaches the target. A cell set at age 1 is at age g+1 after g
    // steps until the cap, so 253 steps give 254 and 254 steps give 255.
    auto ageAfter = [&world](std::int32_t steps) {
        while (world.GetGeneration() < steps)
            world.Update();
        EXPECT_EQ(Tally(world, 1), 4);
        EXPECT_EQ(world.FindPopulation(1).count, 4);
        return world.GetCell(63, 0).age;
    };
    EXPECT_EQ(ageAfter(253), 254);
    EXPECT_EQ(ageAfter(254), 255);
    EXPECT_EQ(ageAfter(300), 255);
    EXPECT_EQ(world.GetCell(0, 1).age, 255);
}

TEST(WorldStep, DuplicateNumberIsNeverBornAndCountsInTheFirstRecord)
{
    // A blinker: the ends die, the middle survives, and its two sides would be born.
    auto stepBlinker = [](std::initializer_list<std::uint16_t> registry) {
        World world(5);
        world.SetWrapping(false);
        for (std::uint16_t number : registry)
            world.AddPopulation(number);
        for (std::int32_t row : {1, 2, 3})
            world.SetCell(2, row, Cell{1, 1});
        Running(world).Update();
        return Tally(world, 1);
    };
    // {1} and {1,2} let both sides be born, giving three cells. With 1 registered twice, both
    // records claim each side and cancel, leaving only the survivor. With nothing registered there
    // are no births, but the middle still survives, because survival needs no registration.
    EXPECT_EQ(stepBlinker({1}), 3);
    EXPECT_EQ(stepBlinker({1, 2}), 3);
    EXPECT_EQ(stepBlinker({2, 1, 1}), 1);
    EXPECT_EQ(stepBlinker({1, 1}), 1);
    EXPECT_EQ(stepBlinker({}), 1);

    World world(5);
    world.AddPopulation(1);
    world.AddPopulation(1);
    for (std::int32_t row : {1, 2, 3})
        world.SetCell(2, row, Cell{1, 1});
    Running(world).Update();
    EXPECT_EQ(world.GetCell(2, 2).age, 2);
    // The survivor is counted once, under number 1, and nothing lands in the shared record.
    EXPECT_EQ(world.FindPopulation(1).count, 1);
    EXPECT_EQ(world.GetNoPopulation().count, 0);
}

// ---- Wrapping ----

TEST(WorldNeighbours, WrappingReadsTheFarEdgeHoweverFarOut)
{
    const std::int32_t n = 4;
    World world(n);
    // With wrapping, any column below 0 reads the last column and any row past the end reads row
    // 0, however far out. So (-100,0) and (-1,9) both reach (3,0), while (n,0) reads (0,0) and
    // (n-1,-1) reads (3,3), both dead. Population 0 matches any number, 2 matches this cell, and 1
    // does not.
    world.SetCell(n - 1, 0, Cell{3, 2}); // the only live cell: last column, first row
    struct Case
    {
        std::int32_t column, row;
        bool wrapped, unwrapped;
    };
    for (const Case& c : {Case{n - 1, 0, true, true}, Case{-1, 0, true, false}, Case{-100, 0, true, false},
                          Case{Small, 0, true, false}, Case{n - 1, n, true, false}, Case{n - 1, 9, true, false},
                          Case{n - 1, Big, true, false}, Case{-1, n + 5, true, false}, Case{Small, Big, true, false},
                          Case{n, 0, false, false}, Case{n - 1, -1, false, false}, Case{0, 0, false, false}})
    {
        world.SetWrapping(true);
        EXPECT_EQ(world.IsAliveAt(c.column, c.row, 0), c.wrapped) << c.column << "," << c.row;
        EXPECT_EQ(world.IsAliveAt(c.column, c.row, 2), c.wrapped) << c.column << "," << c.row;
        EXPECT_FALSE(world.IsAliveAt(c.column, c.row, 1)) << c.column << "," << c.row;
        world.SetWrapping(false);
        EXPECT_EQ(world.IsAliveAt(c.column, c.row, 0), c.unwrapped) << c.column << "," << c.row;
    }
}

TEST(WorldNeighbours, CountCrossesEveryEdgeOnlyWhenWrapping)
{
    const std::int32_t n = 5;
    struct Case
    {
        std::int32_t column, row, liveColumn, liveRow;
        std::int32_t wrapped, unwrapped;
    };
    // With wrapping, (0,0) sees the far corner, the far column, the far row and (n-1,1) across the
    // edges. At (-50,77) every neighbour column is negative and every neighbour row is past the
    // end, so all eight read (n-1,0) and the count is 8.
    for (const Case& c : {Case{0, 0, n - 1, n - 1, 1, 0}, Case{0, 0, 0, n - 1, 1, 0}, Case{0, 0, n - 1, 0, 1, 0},
                          Case{0, 0, n - 1, 1, 1, 0}, Case{n - 1, n - 1, 0, 0, 1, 0}, Case{n - 1, 2, 0, 2, 1, 0},
                          Case{2, n - 1, 2, 0, 1, 0}, Case{2, 0, 3, n - 1, 1, 0}, Case{0, 0, 1, 1, 1, 1},
                          Case{2, 2, 0, 0, 0, 0}, Case{2, 2, 2, 2, 0, 0},
                          // Far outside: every position reads the same edge cell.
                          Case{Big, Small, 0, n - 1, 8, 0}, Case{-50, 77, n - 1, 0, 8, 0}})
    {
        World world(n);
        world.SetCell(c.liveColumn, c.liveRow, Cell{1, 1});
        EXPECT_EQ(world.CountNeighbours(c.column, c.row, 0), c.wrapped)
            << c.column << "," << c.row << " live " << c.liveColumn << "," << c.liveRow;
        // The live cell has population 1, so counting number 1 matches the any-number count, and
        // number 2 sees nothing.
        EXPECT_EQ(world.CountNeighbours(c.column, c.row, 1), c.wrapped);
        EXPECT_EQ(world.CountNeighbours(c.column, c.row, 2), 0);
        world.SetWrapping(false);
        EXPECT_EQ(world.CountNeighbours(c.column, c.row, 0), c.unwrapped)
            << c.column << "," << c.row << " live " << c.liveColumn << "," << c.liveRow;
    }
}

TEST(WorldNeighbours, FullGridGivesThreeAtCornersAndFiveAtEdgesWithoutWrapping)
{
    World world(5);
    for (std::int32_t row = 0; row < 5; ++row)
        for (std::int32_t column = 0; column < 5; ++column)
            world.SetCell(column, row, Cell{1, 1});
    // With wrapping every place has eight neighbours. Without it, a corner has three inside the
    // grid and an edge cell five.
    EXPECT_EQ(world.CountNeighbours(0, 0, 0), 8);
    EXPECT_EQ(world.CountNeighbours(4, 2, 0), 8);
    world.SetWrapping(false);
    EXPECT_EQ(world.CountNeighbours(0, 0, 0), 3);
    EXPECT_EQ(world.CountNeighbours(4, 4, 0), 3);
    EXPECT_EQ(world.CountNeighbours(0, 2, 0), 5);
    EXPECT_EQ(world.CountNeighbours(2, 4, 0), 5);
    EXPECT_EQ(world.CountNeighbours(2, 2, 0), 8);
}

TEST(WorldNeighbours, OneByOneGridCountsItselfEightTimes)
{
    // On a 1 by 1 grid all eight offsets wrap onto the cell itself. Empty, it counts 0 and stays
    // empty. Live, it counts 8, which is too many to survive, so it dies and number 1 counts 0.
    World world(1);
    world.AddPopulation(1);
    EXPECT_EQ(world.CountNeighbours(0, 0, 1), 0);
    ASSERT_TRUE(Running(world).Update());
    EXPECT_EQ(world.GetCell(0, 0).age, 0);

    world.SetCell(0, 0, Cell{1, 1});
    EXPECT_EQ(world.CountNeighbours(0, 0, 0), 8);
    EXPECT_EQ(world.CountNeighbours(0, 0, 1), 8);
    ASSERT_TRUE(world.Update());
    EXPECT_EQ(world.GetCell(0, 0).age, 0);
    EXPECT_EQ(world.FindPopulation(1).count, 0);
}

TEST(WorldNeighbours, TwoByTwoGridCountsDiagonalFourTimesAndSidesTwice)
{
    // From (0,0) on a wrapping 2 by 2 grid, four offsets land on (1,1), two on (1,0), two on
    // (0,1), and none on (0,0) itself.
    for (auto [column, row, expected] : {std::array{1, 1, 4}, {1, 0, 2}, {0, 1, 2}, {0, 0, 0}})
    {
        World world(2);
        world.SetCell(column, row, Cell{1, 1});
        EXPECT_EQ(world.CountNeighbours(0, 0, 0), expected) << column << "," << row;
    }
    // A side cell counted twice and the diagonal four times: six, so the full grid dies.
    World world(2);
    world.AddPopulation(1);
    for (auto [column, row] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
        world.SetCell(column, row, Cell{1, 1});
    // With all four cells live, the count is 4 + 2 + 2 = 8, which is more than three, so every
    // cell dies.
    EXPECT_EQ(world.CountNeighbours(0, 0, 0), 8);
    ASSERT_TRUE(Running(world).Update());
    EXPECT_EQ(Tally(world, 1), 0);
}

// ---- The whole step against a plain reading of the rule ----

struct Model
{
    std::int32_t size;
    bool wrapping;
    std::vector<std::uint16_t> registry;
    std::vector<Cell> cells;

    // Off the grid is dead unless wrapping. When wrapping, a negative coordinate maps to the last
    // index and one past the end maps to 0, not modulo the size. Population 0 matches any live
    // cell.
    bool Alive(std::int32_t column, std::int32_t row, std::uint16_t population) const
    {
        if (!wrapping && (column < 0 || column >= size || row < 0 || row >= size))
            return false;
        column = column < 0 ? size - 1 : column >= size ? 0 : column;
        row = row < 0 ? size - 1 : row >= size ? 0 : row;
        const Cell& cell = cells[row * size + column];
        return cell.age != 0 && (population == 0 || cell.population == population);
    }

    // Sums Alive over the eight offsets of Around.
    std::int32_t Count(std::int32_t column, std::int32_t row, std::uint16_t population) const
    {
        std::int32_t count = 0;
        for (const auto& offset : Around)
            count += Alive(column + offset[0], row + offset[1], population);
        return count;
    }

    // Returns the counts of the first record of each registered number, in registry order.
    std::vector<std::int32_t> Step()
    {
        // counts is indexed by registry position. A survivor adds only to the first index holding
        // its number, found through first(), and a birth adds to the index of its single claiming
        // record.
        std::vector<std::int32_t> counts(registry.size(), 0);
        auto first = [this](std::uint16_t number) {
            for (std::size_t i = 0; i < registry.size(); ++i)
                if (registry[i] == number)
                    return int(i);
            return -1;
        };
        // The next generation goes into a separate vector so that every count reads the old grid.
        // Cells not assigned stay Cell{}, the empty cell, which is how dying cells and stale
        // populations vanish.
        std::vector<Cell> fresh(cells.size());
        for (std::int32_t row = 0; row < size; ++row)
            for (std::int32_t column = 0; column < size; ++column)
            {
                const Cell& old = cells[row * size + column];
                Cell& cell = fresh[row * size + column];
                // A live cell survives on 2 or 3 live neighbours of any number. It ages by one,
                // capped at 255, and is counted under the first record of its number, if there is
                // one.
                if (old.age != 0)
                {
                    const std::int32_t n = Count(column, row, 0);
                    if (n == 2 || n == 3)
                    {
                        cell = Cell{std::uint16_t(old.age > 253 ? 255 : old.age + 1), old.population};
                        if (first(old.population) >= 0)
                            ++counts[first(old.population)];
                    }
                    continue;
                }
                // Every registry record, duplicates included, whose number has exactly three live
                // neighbours claims the cell. A birth needs exactly one claim, so two records of
                // one number, or two numbers with three each, leave the cell empty.
                std::vector<std::size_t> claims;
                for (std::size_t i = 0; i < registry.size(); ++i)
                    if (Count(column, row, registry[i]) == 3)
                        claims.push_back(i);
                if (claims.size() == 1)
                {
                    cell = Cell{1, registry[claims[0]]};
                    ++counts[claims[0]];
                }
            }
        cells = fresh;
        return counts;
    }
};

TEST(WorldStep, MatchesAPlainReadingOfTheRuleOnRandomGrids)
{
    // A fixed seed makes every run check the same grids.
    std::mt19937 random(20261214);
    // A repeated number behind a cancelled birth must not claim the cell again.
    const std::vector<std::vector<std::uint16_t>> registries = {{}, {1, 2}, {2, 1}, {1, 1}, {1, 2, 3}, {1, 1, 1}, {3}};
    // Sizes 1 and 2 make the wrapping count one cell several times, and 64 is a grid large enough
    // for patterns to spread.
    for (std::int32_t size : {1, 2, 3, 4, 7, 64})
        for (bool wrapping : {true, false})
            for (const auto& registry : registries)
            {
                std::string numbers;
                for (std::uint16_t number : registry)
                    numbers += " " + std::to_string(number);
                Model model{size, wrapping, registry, std::vector<Cell>(size * size)};
                World world(size);
                world.SetWrapping(wrapping);
                for (std::uint16_t number : registry)
                    world.AddPopulation(number);
                for (std::int32_t row = 0; row < size; ++row)
                    for (std::int32_t column = 0; column < size; ++column)
                    {
                        Cell cell;
                        // About two in five cells start live, with ages 1 to 300 so the cap is
                        // reached, and populations 0 to 3, some of them unregistered. Empty cells
                        // carry stale numbers 0 to 2, which the step must drop.
                        if (random() % 5 < 2)
                            cell = Cell{std::uint16_t(1 + random() % 300), std::uint16_t(random() % 4)};
                        else
                            cell = Cell{0, std::uint16_t(random() % 3)};
                        model.cells[row * size + column] = cell;
                        world.SetCell(column, row, cell);
                    }

                Running(world);
                for (std::int32_t step = 1; step <= 4; ++step)
                {
                    SCOPED_TRACE("size " + std::to_string(size) + (wrapping ? " wrapping" : " bounded") +
                                 " registry {" + numbers + " } step " + std::to_string(step));
                    // Both step once from the same cells, and the counts are compared after every
                    // step. World's counts must therefore hold this generation's totals, not sums
                    // over steps.
                    const std::vector<std::int32_t> counts = model.Step();
                    ASSERT_TRUE(world.Update());
                    for (std::int32_t row = 0; row < size; ++row)
                        for (std::int32_t column = 0; column < size; ++column)
                        {
                            const Cell& expected = model.cells[row * size + column];
                            ASSERT_EQ(world.GetCell(column, row).age, expected.age) << column << "," << row;
                            ASSERT_EQ(world.GetCell(column, row).population, expected.population)
                                << column << "," << row;
                        }
                    for (std::size_t i = 0; i < registry.size(); ++i)
                    {
                        // Only the first record of a number can be seen from outside.
                        const auto earlier = registry.begin() + static_cast<std::ptrdiff_t>(i);
                        if (std::find(registry.begin(), earlier, registry[i]) == earlier)
                        {
                            EXPECT_EQ(world.FindPopulation(registry[i]).count, counts[i]) << registry[i];
                        }
                    }
                    // No live cell is ever counted in the shared record.
                    EXPECT_EQ(world.GetNoPopulation().count, 0);
                }
            }
}

} // namespace

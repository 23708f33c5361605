/*
 * Checks the text View2D::GetInfoText builds for the side panel: nine status lines, then a blank
 * line and the key help. The MainWindowTest fixture provides the view, window, world and SetCell;
 * Status cuts the text down to the status block so that each test compares only the lines it cares
 * about. The cell, neighbour-count and setting lines read the world when GetInfoText is called, so
 * edits show at once. The population lines show the counts from the last World::Update. The second
 * fixture builds its own World and View2D for each check, to test which registered populations are
 * listed.
 */
#include "app/View2D.hpp"
#include "tests/app/TestWindow.hpp"
#include "world/World.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// getline drops the final newline, so a text ending in '\n' gives no empty last element, and an
// empty text gives an empty vector.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

class View2DInfoTextTest : public MainWindowTest
{
protected:
    // The status lines, from "Sim:" down to "Wrap:".
    std::vector<std::string> Status(int x, int y) const
    {
        std::vector<std::string> lines = Lines(view->GetInfoText(x, y));
        // If the text had fewer than nine lines, resize pads it with empty strings, so indexing up
        // to lines[8] stays in range.
        lines.resize(9);
        return lines;
    }

    void Live(int column, int row)
    {
        // The cell gets age 1 in population 1; SetCell(0, 1, 1, 2) further down uses the same
        // fourth argument for population 2.
        SetCell(column, row, 1, 1);
    }
};

TEST_F(View2DInfoTextTest, AtStartUp)
{
    const InputState& input = window->GetInput();
    // The pointer comes from the input state, which starts at (0, 0). The whole text is compared,
    // and it has no trailing newline.
    EXPECT_EQ(view->GetInfoText(input.GetMouseX(), input.GetMouseY()),
              "Sim: off\n"
              "Speed: 16\n"
              "( 0, 0 )\n"
              "n= 0\n"
              "Gen: 0\n"
              "Player: 1\n"
              "Population 1: 0\n"
              "Population 2: 0\n"
              "Wrap: on\n"
              "\n"
              "Controls:\n"
              "space = start/stop\n"
              "+ = speed up\n"
              "- = speed down\n"
              "r = random\n"
              "c = clear\n"
              "left click = add\n"
              "right click = remove\n"
              "1 = Switch to Player 1\n"
              "2 = Switch to Player 2\n"
              "w = toggle wrapping");
}

TEST_F(View2DInfoTextTest, ChangedStateIsShown)
{
    world.SetRunning(true);
    world.SetWrapping(false);
    // Values are shown as set, with no range check: a negative generation and player 65535 both
    // appear unchanged.
    world.SetGeneration(-3);
    view->SetPlayer(65535);
    const std::vector<std::string> expected = {"Sim: on", "Speed: 16", "( 0, 0 )", "n= 0", "Gen: -3",
                                               "Player: 65535", "Population 1: 0", "Population 2: 0",
                                               "Wrap: off"};
    EXPECT_EQ(Status(0, 0), expected);
}

TEST_F(View2DInfoTextTest, PointerOffTheGridShowsMinusOne)
{
    // Only edge cells are live, so a call of CountNeighbours at (-1, -1)
    // would count some under wrapping.
    Live(63, 63);
    // On the 64-cell grid, (63, 63), (0, 63) and (63, 0) are the three wrapped neighbours of (0,
    // 0), which gives "n= 3" in the last case.
    Live(0, 63);
    Live(63, 0);
    struct PointerCase
    {
        int x;
        int y;
        const char* cell;
        const char* count;
    };
    // The cases fit 9-pixel cells: 576 = 64 × 9 is the first pixel past the grid. Past the far
    // edge both coordinates read -1. A negative pointer is divided per axis instead, so -9 / 9
    // gives column -1 and 10 / 9 gives row 1. The count is -1 whenever the pointer is off the
    // grid.
    const PointerCase cases[] = {
        {700, 100, "( -1, -1 )", "n= -1"}, // over the panel
        {576, 10, "( -1, -1 )", "n= -1"},
        {10, 576, "( -1, -1 )", "n= -1"},
        {-9, 10, "( -1, 1 )", "n= -1"},
        {10, -9, "( 1, -1 )", "n= -1"},
        {-5, 10, "( 0, 1 )", "n= 1"}, // truncates to column 0
        {0, 0, "( 0, 0 )", "n= 3"},
    };
    for (const PointerCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        const std::vector<std::string> lines = Status(c.x, c.y);
        EXPECT_EQ(lines[2], c.cell);
        EXPECT_EQ(lines[3], c.count);
    }

    // No cell at all lies under the pointer at cell size 0.
    ResizeTestWindow(*window, 800, 63);
    // 63 / 64 truncates to a cell size of 0, so even pixel (0, 0) lies outside every cell.
    EXPECT_EQ(Status(0, 0)[2], "( -1, -1 )");
    EXPECT_EQ(Status(0, 0)[3], "n= -1");
}

TEST_F(View2DInfoTextTest, NeighbourCountFollowsWrappingAndLiveEdits)
{
    Live(63, 0);
    Live(1, 1);
    // Pointer over cell (0, 0).
    EXPECT_EQ(Status(4, 4)[3], "n= 2");
    world.SetWrapping(false);
    EXPECT_EQ(Status(4, 4)[3], "n= 1");

    // The count line reads the cells, and counts the other population's
    // neighbours too; the population lines keep the last step's counts.
    SetCell(0, 1, 1, 2);
    const std::vector<std::string> lines = Status(4, 4);
    // Wrapping is still off here, so the neighbours are (1, 1) and the new (0, 1). The population
    // line stays 0 because no Update has run.
    EXPECT_EQ(lines[3], "n= 2");
    EXPECT_EQ(lines[6], "Population 1: 0");
}

TEST_F(View2DInfoTextTest, SpeedIsTheReciprocalInDefaultFormat)
{
    struct SpeedCase
    {
        float interval;
        const char* speed;
    };
    // Speed is 1 / interval, printed with the stream's default six significant digits. 2^19 =
    // 524288 fits in six digits, but 2^20 = 1048576 does not and switches to exponent form. 2^-130
    // is subnormal, and its reciprocal 2^130 is past the float maximum, so it prints inf, which
    // shows the division happens in float. An infinite interval gives 0.
    const SpeedCase cases[] = {
        {0.0625f, "Speed: 16"},
        {0.03125f, "Speed: 32"},
        {0.5f, "Speed: 2"},
        {2.f, "Speed: 0.5"},
        {3.f, "Speed: 0.333333"},
        {std::ldexp(1.f, -19), "Speed: 524288"},
        {std::ldexp(1.f, -20), "Speed: 1.04858e+06"},
        {0.f, "Speed: inf"},
        {std::ldexp(1.f, -130), "Speed: inf"},
        {std::numeric_limits<float>::infinity(), "Speed: 0"},
    };
    for (const SpeedCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval);
        world.SetInterval(c.interval);
        EXPECT_EQ(Status(0, 0)[1], c.speed);
    }
}

// Unlike MainWindowTest, this fixture registers no populations, so each test decides which ones
// its World has.
class View2DInfoTextRegistryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        window = MakeTestWindow(800, 600);
        ASSERT_NE(window, nullptr);
    }

    std::string PopulationLines(World& world)
    {
        const View2D view(world, *window);
        const std::string text = view.GetInfoText(0, 0);
        // 10 is the length of "Player: 1\n", so the substring runs from just after that line up to
        // "Wrap: ".
        const std::size_t begin = text.find("Player: 1\n") + 10;
        return text.substr(begin, text.find("Wrap: ") - begin);
    }

    std::unique_ptr<AppWindow> window;
};

TEST_F(View2DInfoTextRegistryTest, OnlyRegisteredPopulationsAreListed)
{
    World neither(64);
    // With neither population registered, population 1's slot still leaves an empty line, while
    // population 2's line is left out.
    EXPECT_EQ(PopulationLines(neither), "\n");

    World second(64);
    ASSERT_TRUE(second.AddPopulation(2));
    EXPECT_EQ(PopulationLines(second), "\nPopulation 2: 0\n");

    World first(64);
    ASSERT_TRUE(first.AddPopulation(1));
    ASSERT_TRUE(first.AddPopulation(3));
    // Population 3 is registered but never listed.
    EXPECT_EQ(PopulationLines(first), "Population 1: 0\n");
}

TEST_F(View2DInfoTextRegistryTest, CountsOfTheLastStepAreShown)
{
    World world(64);
    ASSERT_TRUE(world.AddPopulation(1));
    ASSERT_TRUE(world.AddPopulation(2));
    // A blinker of population 2 and a block of population 1.
    for (int column = 10; column < 13; ++column)
    {
        world.GetCell(column, 10).age = 1;
        world.GetCell(column, 10).population = 2;
    }
    for (int i = 0; i < 4; ++i)
    {
        // i % 2 and i / 2 give the four cells (30, 30), (31, 30), (30, 31) and (31, 31).
        world.GetCell(30 + i % 2, 30 + i / 2).age = 1;
        world.GetCell(30 + i % 2, 30 + i / 2).population = 1;
    }
    // An interval of 0 with running on lets the first Update step at once. The block stays at 4
    // cells and the blinker turns but keeps 3.
    world.SetInterval(0.f);
    world.SetRunning(true);
    ASSERT_TRUE(world.Update());
    EXPECT_EQ(PopulationLines(world), "Population 1: 4\nPopulation 2: 3\n");
}

} // namespace

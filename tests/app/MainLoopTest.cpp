#include "app/MainLoop.hpp"

#include "app/View2D.hpp"
#include "tests/app/TestWindow.hpp"
#include "view3d/View3D.hpp"
#include "world/World.hpp"

#include <SFML/System/Sleep.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace
{

using Seen = std::vector<std::pair<PassStep, std::int32_t>>;

} // namespace

// Names the step in a failure message, where gtest would dump its bytes.
void PrintTo(PassStep step, std::ostream* out)
{
    const char* const names[] = {"MainWindowEvents", "Window3DEvents", "WorldUpdate", "Draw2D", "Draw3D"};
    *out << names[static_cast<int>(step)];
}

namespace
{

// Both windows and views as the program has them, over a running world
// that is due to step on every pass.
class MainLoopTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        window3D = MakeTestWindow(640, 480);
        ASSERT_NE(window3D, nullptr);
        view3D = std::make_unique<View3D>(world, *window3D);
        world.SetInterval(0.f);
        world.SetRunning(true);
    }

    // One pass; returns its result and each step it ran, with the
    // generation that step left behind.
    std::pair<bool, Seen> Pass()
    {
        Seen seen;
        const bool goesOn = RunPass(*window, *window3D, world, *view, *view3D,
                                    [&](PassStep step) { seen.emplace_back(step, world.GetGeneration()); });
        return {goesOn, seen};
    }

    std::unique_ptr<AppWindow> window3D;
    std::unique_ptr<View3D> view3D;
};

// Just off a cell's centre, where the lattice line does not cover it: the
// cell's own colour when it is alive, nearly black when it and the
// neighbours on that side are empty.
bool ShowsLiveCell(const sf::Image& shown, unsigned int column, unsigned int row)
{
    return shown.getPixel(9 * column + 5, 9 * row + 5).g >= 180;
}

TEST_F(MainLoopTest, StepsBeforeBothFramesAreDrawn)
{
    // A horizontal blinker; the step turns it upright.
    for (int column = 31; column <= 33; ++column)
        SetCell(column, 32, 1, 1);

    const auto [goesOn, seen] = Pass();
    EXPECT_TRUE(goesOn);
    const Seen expected = {{PassStep::MainWindowEvents, 0},
                           {PassStep::Window3DEvents, 0},
                           {PassStep::WorldUpdate, 1},
                           {PassStep::Draw2D, 1},
                           {PassStep::Draw3D, 1}};
    EXPECT_EQ(seen, expected);

    // The main window shows the new generation, not the one it was given.
    const sf::Image shown = CaptureWindow(*window);
    ASSERT_EQ(shown.getSize(), sf::Vector2u(800, 600));
    EXPECT_TRUE(ShowsLiveCell(shown, 32, 31));
    EXPECT_TRUE(ShowsLiveCell(shown, 32, 33));
    EXPECT_FALSE(ShowsLiveCell(shown, 31, 32));
    EXPECT_FALSE(ShowsLiveCell(shown, 33, 32));
}

// A close request ends the pass after its window's handler: the 3D window's
// events (for the main window), the step and both frames are skipped.
TEST_F(MainLoopTest, CloseRequestEndsThePassAfterItsHandler)
{
    struct Case
    {
        bool closeMain;
        Seen steps;
    };
    const std::vector<Case> cases = {
        {true, {{PassStep::MainWindowEvents, 0}}},
        {false, {{PassStep::MainWindowEvents, 0}, {PassStep::Window3DEvents, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.closeMain ? "main window closed" : "3D window closed");
        ASSERT_TRUE(SendCloseRequest(c.closeMain ? *window : *window3D));
        // The request may take a few passes to arrive; each pass until then
        // steps the world.
        std::pair<bool, Seen> last{true, {}};
        for (int i = 0; i < 100 && last.first; ++i)
        {
            sf::sleep(sf::milliseconds(10));
            world.ResetGeneration();
            last = Pass();
        }
        EXPECT_FALSE(last.first);
        EXPECT_EQ(last.second, c.steps);
        EXPECT_EQ(world.GetGeneration(), 0);
    }
}

} // namespace

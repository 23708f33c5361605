#ifndef CORVANE_TESTS_APP_TESTWINDOW_HPP
#define CORVANE_TESTS_APP_TESTWINDOW_HPP

#include "app/View2D.hpp"
#include "common/AppWindow.hpp"
#include "world/World.hpp"

#include <SFML/Graphics/Image.hpp>

#include <gtest/gtest.h>

#include <memory>

// A window made as the program makes its own, on the display named by
// DISPLAY. Fails the test when there is no display.
std::unique_ptr<AppWindow> MakeTestWindow(unsigned int width, unsigned int height);

// Resizes and waits until the window reports the new size.
void ResizeTestWindow(AppWindow& window, unsigned int width, unsigned int height);

// Asks the window to close, as a window manager does; false when the
// display cannot be reached.
bool SendCloseRequest(AppWindow& window);

// What the X server shows of the window's client area.
sf::Image CaptureWindow(AppWindow& window);

// The program's main window set-up: an 800 by 600 window, a 64 by 64 world
// with populations 1 and 2 and the interval 0.0625, and the 2D view.
class MainWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        window = MakeTestWindow(800, 600);
        ASSERT_NE(window, nullptr);
        world.SetInterval(0.0625f);
        ASSERT_TRUE(world.AddPopulation(1));
        ASSERT_TRUE(world.AddPopulation(2));
        view = std::make_unique<View2D>(world, *window);
    }

    void SetCell(int column, int row, std::uint16_t age, std::uint16_t population)
    {
        world.GetCell(column, row).age = age;
        world.GetCell(column, row).population = population;
    }

    World world{64};
    std::unique_ptr<AppWindow> window;
    std::unique_ptr<View2D> view;
};

#endif

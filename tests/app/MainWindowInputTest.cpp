/*
 * Drives the main window's event handling with hand-built event batches and checks what it does to
 * the world and the 2D view, in an 800 by 600 window where cells are 9 pixels wide and the grid
 * covers 576 pixels. Each batch first goes through an InputState, which keeps the last pointer
 * position, and is then handed with that record to HandleMainWindowEventBatch, which returns false
 * when the batch asked to end. Keys act only on release, and mouse edits use the recorded
 * position, never an event's own. The last test goes through HandleMainWindowEvents, which takes
 * the window's pending events itself.
 */
#include "app/MainWindowInput.hpp"
#include "app/View2D.hpp"
#include "common/InputState.hpp"
#include "tests/app/TestWindow.hpp"
#include "tests/common/TestEvents.hpp"
#include "world/World.hpp"

#include <SFML/System/Sleep.hpp>
#include <gtest/gtest.h>

#include <vector>

namespace
{

sf::Event Release(sf::Keyboard::Key code)
{
    return KeyEvent(sf::Event::KeyReleased, code);
}

sf::Event Button(sf::Event::EventType type, sf::Mouse::Button button)
{
    // Pixel (300, 300) lies in cell (33, 33) at 9 pixels a cell, so a handler that used it would
    // leave a live cell there for LiveCells to report.
    sf::Event event = ButtonEvent(type, button);
    // A button event's own position is not to be used.
    event.mouseButton.x = 300;
    event.mouseButton.y = 300;
    return event;
}

sf::Event Press(sf::Mouse::Button button)
{
    return Button(sf::Event::MouseButtonPressed, button);
}

sf::Event Release(sf::Mouse::Button button)
{
    return Button(sf::Event::MouseButtonReleased, button);
}

class MainWindowInputTest : public MainWindowTest
{
protected:
    // As the window does: the input record takes in the whole batch before
    // the handler acts on its first event.
    bool Handle(const std::vector<sf::Event>& events)
    {
        for (const sf::Event& event : events)
            input.TakeIn(event);
        return HandleMainWindowEventBatch(events, input, world, *view);
    }

    // The cells with age > 0, as (column, row).
    std::vector<sf::Vector2i> LiveCells() const
    {
        std::vector<sf::Vector2i> cells;
        // Rows are scanned outermost, so cells come out row by row; this is why the expected
        // vectors list (0, 0) before (11, 5) and (1, 1) before (5, 1).
        for (int row = 0; row < world.GetSize(); ++row)
            for (int column = 0; column < world.GetSize(); ++column)
                if (world.GetCell(column, row).age != 0)
                    cells.emplace_back(column, row);
        return cells;
    }

    InputState input;
};

TEST_F(MainWindowInputTest, KeysActOnlyWhenReleased)
{
    // Key presses, repeated as the system does while a key is held.
    std::vector<sf::Event> presses;
    for (sf::Keyboard::Key key : {sf::Keyboard::Space, sf::Keyboard::Add, sf::Keyboard::Subtract,
                                  sf::Keyboard::W, sf::Keyboard::Num2, sf::Keyboard::Escape})
        for (int i = 0; i < 3; ++i)
            presses.push_back(KeyEvent(sf::Event::KeyPressed, key));
    // Escape is among the presses, yet the batch still returns true: pressing it ends nothing.
    EXPECT_TRUE(Handle(presses));
    EXPECT_FALSE(world.IsRunning());
    // These are still the fixture's values: interval 0.0625, wrapping on, player 1.
    EXPECT_EQ(world.GetInterval(), 0.0625f);
    EXPECT_TRUE(world.IsWrapping());
    EXPECT_EQ(view->GetPlayer(), 1);

    // Space starts the world, each Add release halves the interval (0.0625 to 0.03125 to
    // 0.015625), W turns wrapping off and Num2 selects player 2.
    EXPECT_TRUE(Handle({Release(sf::Keyboard::Space), Release(sf::Keyboard::Add),
                        Release(sf::Keyboard::Add), Release(sf::Keyboard::W), Release(sf::Keyboard::Num2)}));
    EXPECT_TRUE(world.IsRunning());
    EXPECT_EQ(world.GetInterval(), 0.015625f);
    EXPECT_FALSE(world.IsWrapping());
    EXPECT_EQ(view->GetPlayer(), 2);

    // Subtract doubles the interval back from 0.015625 to 0.03125, and the second Space stops the
    // world again.
    EXPECT_TRUE(Handle({Release(sf::Keyboard::Subtract), Release(sf::Keyboard::Space)}));
    EXPECT_FALSE(world.IsRunning());
    EXPECT_EQ(world.GetInterval(), 0.03125f);
}

TEST_F(MainWindowInputTest, OnlyKeypadPlusAndMinusChangeTheSpeed)
{
    // Equal and Hyphen, the main keyboard's plus and minus, leave the interval alone, and the
    // keypad digits leave the player alone.
    EXPECT_TRUE(Handle({Release(sf::Keyboard::Equal), Release(sf::Keyboard::Hyphen),
                        Release(sf::Keyboard::Numpad1), Release(sf::Keyboard::Numpad2)}));
    EXPECT_EQ(world.GetInterval(), 0.0625f);
    EXPECT_EQ(view->GetPlayer(), 1);

    view->SetPlayer(2);
    EXPECT_TRUE(Handle({Release(sf::Keyboard::Numpad1)}));
    EXPECT_EQ(view->GetPlayer(), 2);
    // Only the number row's digits select the player.
    EXPECT_TRUE(Handle({Release(sf::Keyboard::Num1)}));
    EXPECT_EQ(view->GetPlayer(), 1);
}

TEST_F(MainWindowInputTest, ClearAndRandomResetGenerationAndCounts)
{
    world.SetRunning(true);
    SetCell(5, 5, 40, 2);
    world.SetGeneration(12);
    EXPECT_TRUE(Handle({Release(sf::Keyboard::C)}));
    EXPECT_TRUE(LiveCells().empty());
    EXPECT_EQ(world.GetGeneration(), 0);
    // Clearing resets the generation but leaves the running state as it was.
    EXPECT_TRUE(world.IsRunning());

    world.SetGeneration(12);
    EXPECT_TRUE(Handle({Release(sf::Keyboard::R)}));
    EXPECT_FALSE(LiveCells().empty());
    EXPECT_EQ(world.GetGeneration(), 0);
    // After the random fill some cells are live, yet both populations' counts read 0.
    EXPECT_EQ(world.FindPopulation(1).count, 0);
    EXPECT_EQ(world.FindPopulation(2).count, 0);
}

TEST_F(MainWindowInputTest, EndingStillHandlesTheRestOfTheBatch)
{
    SetCell(5, 5, 1, 1);
    world.SetGeneration(3);
    // Releasing Escape makes the result false, but the C after it still clears the world and
    // resets the generation from 3 to 0.
    EXPECT_FALSE(Handle({Release(sf::Keyboard::Escape), Release(sf::Keyboard::C)}));
    EXPECT_TRUE(LiveCells().empty());
    EXPECT_EQ(world.GetGeneration(), 0);

    const sf::Event closed = Plain(sf::Event::Closed);
    // Neither Closed event stops the Num2 or the click after it; with no move in any batch the
    // click lands on (0, 0), drawn for player 2, and is the only live cell after the clear above.
    EXPECT_FALSE(Handle({closed, Release(sf::Keyboard::Num2), closed, Press(sf::Mouse::Left),
                         Release(sf::Mouse::Left)}));
    EXPECT_EQ(view->GetPlayer(), 2);
    ASSERT_EQ(LiveCells().size(), 1u);
    EXPECT_EQ(world.GetCell(0, 0).population, 2);

    // Each call starts afresh.
    EXPECT_TRUE(Handle({Release(sf::Keyboard::Num1)}));
    // An empty batch returns true.
    EXPECT_TRUE(Handle({}));
}

TEST_F(MainWindowInputTest, ClickActsAtTheLastRecordedPointerPosition)
{
    // Before any pointer move the record holds (0, 0): the top-left cell.
    EXPECT_TRUE(Handle({Press(sf::Mouse::Left), Release(sf::Mouse::Left)}));
    ASSERT_EQ(LiveCells(), std::vector<sf::Vector2i>{sf::Vector2i(0, 0)});
    EXPECT_EQ(world.GetCell(0, 0).age, 1);
    EXPECT_EQ(world.GetCell(0, 0).population, 1);

    // The record already holds the batch's last move when the release is
    // handled; moves without a held button edit nothing.
    EXPECT_TRUE(Handle({Move(20, 20), Press(sf::Mouse::Left), Release(sf::Mouse::Left), Move(100, 50)}));
    // The edit lands at the batch's last move (100, 50), column 100 / 9 = 11 and row 50 / 9 = 5,
    // not at (20, 20), which would be cell (2, 2).
    EXPECT_EQ(LiveCells(), (std::vector<sf::Vector2i>{sf::Vector2i(0, 0), sf::Vector2i(11, 5)}));

    // The right button erases at the same recorded position, so (11, 5) ends with population 0.
    EXPECT_TRUE(Handle({Press(sf::Mouse::Right), Release(sf::Mouse::Right)}));
    EXPECT_EQ(LiveCells(), std::vector<sf::Vector2i>{sf::Vector2i(0, 0)});
    EXPECT_EQ(world.GetCell(11, 5).population, 0);

    // The middle button does nothing.
    EXPECT_TRUE(Handle({Move(4, 4), Press(sf::Mouse::Middle), Move(40, 40), Release(sf::Mouse::Middle)}));
    EXPECT_EQ(LiveCells(), std::vector<sf::Vector2i>{sf::Vector2i(0, 0)});
}

TEST_F(MainWindowInputTest, DraggingDrawsAndErasesAtEachMove)
{
    view->SetPlayer(2);
    // Only the cells of the move positions; nothing is filled in between.
    EXPECT_TRUE(Handle({Press(sf::Mouse::Left), Move(9, 9), Move(45, 9), Move(46, 10)}));
    // The moves map to (9 / 9, 9 / 9) = (1, 1), (45 / 9, 9 / 9) = (5, 1) and (46 / 9, 10 / 9) =
    // (5, 1), so two cells are drawn and columns 2 to 4 between them stay empty.
    EXPECT_TRUE(Handle({Release(sf::Mouse::Left)}));
    EXPECT_EQ(LiveCells(), (std::vector<sf::Vector2i>{sf::Vector2i(1, 1), sf::Vector2i(5, 1)}));
    // Drawn cells take the selected player's population, here 2.
    EXPECT_EQ(world.GetCell(5, 1).population, 2);

    // The right-button drag erases at (45, 9), cell (5, 1).
    EXPECT_TRUE(Handle({Press(sf::Mouse::Right), Move(45, 9), Release(sf::Mouse::Right)}));
    EXPECT_EQ(LiveCells(), std::vector<sf::Vector2i>{sf::Vector2i(1, 1)});
}

TEST_F(MainWindowInputTest, LeftWinsOverRight)
{
    SetCell(3, 3, 1, 2);
    // With both buttons held, the move to (20, 20) draws cell (2, 2) instead of erasing it.
    EXPECT_TRUE(Handle({Press(sf::Mouse::Left), Press(sf::Mouse::Right), Move(20, 20)}));
    EXPECT_EQ(world.GetCell(2, 2).age, 1);

    // Letting go of the right button while the left is held erases once,
    // at the last position; the next move draws again.
    EXPECT_TRUE(Handle({Release(sf::Mouse::Right)}));
    EXPECT_EQ(world.GetCell(2, 2).age, 0);
    // (30, 30) is cell (3, 3); drawing replaces its population-2 cell with a newborn of player 1.
    EXPECT_TRUE(Handle({Move(30, 30)}));
    EXPECT_EQ(world.GetCell(3, 3).age, 1);
    EXPECT_EQ(world.GetCell(3, 3).population, 1);
}

TEST_F(MainWindowInputTest, DrawingRenewsALiveCellAndLeavesCountsAndGeneration)
{
    SetCell(7, 0, 200, 2);
    world.SetGeneration(9);
    // (63, 8) is column 63 / 9 = 7 and row 8 / 9 = 0; the population-2 cell of age 200 becomes a
    // newborn of player 1.
    EXPECT_TRUE(Handle({Move(63, 8), Press(sf::Mouse::Left), Release(sf::Mouse::Left)}));
    EXPECT_EQ(world.GetCell(7, 0).age, 1);
    EXPECT_EQ(world.GetCell(7, 0).population, 1);
    EXPECT_EQ(world.GetGeneration(), 9);
    // Population 1's count stays 0 even though one of its cells is now live.
    EXPECT_EQ(world.FindPopulation(1).count, 0);
}

TEST_F(MainWindowInputTest, PositionsOffTheGridEditNothing)
{
    // 576 is the first pixel past 64 cells of 9, and -10 / 9 truncates to -1; a component like -5
    // would truncate to 0 and still edit.
    EXPECT_TRUE(Handle({Press(sf::Mouse::Left), Move(576, 10), Move(10, 576), Move(700, 100), Move(-10, 5),
                        Move(5, -10), Release(sf::Mouse::Left)}));
    EXPECT_TRUE(LiveCells().empty());

    // At 800 by 63 the cell size is 63 / 64 = 0, so every position maps to (-1, -1).
    ResizeTestWindow(*window, 800, 63);
    EXPECT_TRUE(Handle({Press(sf::Mouse::Left), Move(0, 0), Move(30, 30), Release(sf::Mouse::Left)}));
    EXPECT_TRUE(LiveCells().empty());
}

TEST_F(MainWindowInputTest, HandlesTheWindowsOwnPendingEvents)
{
    // A fresh window has nothing for the handler to act on.
    EXPECT_TRUE(HandleMainWindowEvents(*window, world, *view));

    // The request comes back through the X server, so polling repeats up to 100 times, 10 ms
    // apart, until a call returns false.
    ASSERT_TRUE(SendCloseRequest(*window));
    bool result = true;
    for (int i = 0; i < 100 && result; ++i)
    {
        sf::sleep(sf::milliseconds(10));
        result = HandleMainWindowEvents(*window, world, *view);
    }
    EXPECT_FALSE(result);
    // The request does not close the window itself.
    EXPECT_TRUE(window->isOpen());
    // Once that request has been taken, the next call returns true again.
    EXPECT_TRUE(HandleMainWindowEvents(*window, world, *view));
}

} // namespace

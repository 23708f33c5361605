/*
 * Checks InputState, which follows window events through TakeIn to record held keys and buttons
 * and the last pointer position. It also checks PointerPlacement, which recognises the one move
 * event caused by placing the pointer. Events are built with the helpers in TestEvents.hpp, so
 * fields a test does not set are zero.
 */
#include "common/InputState.hpp"
#include "common/PointerPlacement.hpp"
#include "tests/common/TestEvents.hpp"

#include <gtest/gtest.h>

namespace
{

TEST(InputStateTest, StartsWithNothingHeldAndPointerAtOrigin)
{
    InputState input;
    EXPECT_FALSE(input.IsKeyHeld(sf::Keyboard::W));
    EXPECT_FALSE(input.IsButtonHeld(sf::Mouse::Left));
    EXPECT_EQ(input.GetMouseX(), 0);
    EXPECT_EQ(input.GetMouseY(), 0);
    // Asking about sf::Keyboard::Unknown is allowed and answers not held.
    EXPECT_FALSE(input.IsKeyHeld(sf::Keyboard::Unknown));
}

TEST(InputStateTest, KeysAndButtonsAreHeldFromPressToRelease)
{
    InputState input;
    input.TakeIn(KeyEvent(sf::Event::KeyPressed, sf::Keyboard::LShift));
    input.TakeIn(ButtonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Right));
    EXPECT_TRUE(input.IsKeyHeld(sf::Keyboard::LShift));
    EXPECT_FALSE(input.IsKeyHeld(sf::Keyboard::RShift));
    EXPECT_TRUE(input.IsButtonHeld(sf::Mouse::Right));
    EXPECT_FALSE(input.IsButtonHeld(sf::Mouse::Left));

    // Auto-repeat sends more presses; one release still lets go.
    input.TakeIn(KeyEvent(sf::Event::KeyPressed, sf::Keyboard::LShift));
    input.TakeIn(KeyEvent(sf::Event::KeyReleased, sf::Keyboard::LShift));
    input.TakeIn(ButtonEvent(sf::Event::MouseButtonReleased, sf::Mouse::Right));
    EXPECT_FALSE(input.IsKeyHeld(sf::Keyboard::LShift));
    EXPECT_FALSE(input.IsButtonHeld(sf::Mouse::Right));
}

TEST(InputStateTest, PointerFollowsMovesOnly)
{
    InputState input;
    input.TakeIn(Move(120, -7));
    // The button event built here leaves its coordinates at zero. If a press moved the pointer,
    // the position would read (0, 0), so the test shows that only MouseMoved sets it.
    input.TakeIn(ButtonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Left));
    EXPECT_EQ(input.GetMouseX(), 120);
    EXPECT_EQ(input.GetMouseY(), -7);
}

TEST(InputStateTest, LosingFocusLetsGoOfEverythingButKeepsThePointer)
{
    InputState input;
    input.TakeIn(Move(30, 40));
    input.TakeIn(KeyEvent(sf::Event::KeyPressed, sf::Keyboard::A));
    input.TakeIn(ButtonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Left));
    // LostFocus clears every held key and button at once, with no release events, and keeps the
    // last moved position.
    input.TakeIn(Plain(sf::Event::LostFocus));
    EXPECT_FALSE(input.IsKeyHeld(sf::Keyboard::A));
    EXPECT_FALSE(input.IsButtonHeld(sf::Mouse::Left));
    EXPECT_EQ(input.GetMouseX(), 30);
    EXPECT_EQ(input.GetMouseY(), 40);
}

TEST(InputStateTest, UnknownKeysAreIgnored)
{
    InputState input;
    input.TakeIn(KeyEvent(sf::Event::KeyPressed, sf::Keyboard::Unknown));
    // Every key code from 0 up to KeyCount is checked, so the Unknown press marked none of them
    // held.
    for (int key = 0; key < sf::Keyboard::KeyCount; ++key)
        EXPECT_FALSE(input.IsKeyHeld(static_cast<sf::Keyboard::Key>(key)));
}

TEST(PointerPlacementTest, DropsOnlyTheFirstMoveOntoThePlacedSpot)
{
    PointerPlacement placement;
    // Drops is true only for a MouseMoved at exactly the spot given to Placed, and only once per
    // Placed call. Other event types, other positions, and moves before any Placed all give false.
    EXPECT_FALSE(placement.Drops(Move(320, 240))) << "nothing placed yet";

    placement.Placed(320, 240);
    EXPECT_FALSE(placement.Drops(Plain(sf::Event::MouseEntered)));
    EXPECT_FALSE(placement.Drops(Move(330, 235))) << "a move elsewhere is the user's";
    EXPECT_TRUE(placement.Drops(Move(320, 240)));
    EXPECT_FALSE(placement.Drops(Move(320, 240))) << "only one move per placement";
}

} // namespace

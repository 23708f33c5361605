/*
 * Checks ApplySimulationKey, which changes the World for one key and returns false only for
 * Escape. The World runs on FakeNow, so each test moves time by assigning fakeNow, and
 * World::Update steps only once an interval has passed. The fixture gives an 8 by 8 world with
 * populations 1 and 2 and an interval of 0.0625 seconds.
 */
#include "common/SimulationKeys.hpp"
#include "world/World.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

// Time as the tests say it is.
sf::Time fakeNow;
// This is the World's time source: it returns whatever the test last stored in fakeNow.
sf::Time FakeNow()
{
    return fakeNow;
}

class SimulationKeysTest : public ::testing::Test
{
protected:
    SimulationKeysTest() : world(8, &FakeNow)
    {
        // fakeNow is a global and would otherwise carry over the time from the previous test in
        // the process.
        fakeNow = sf::Time::Zero;
        world.SetInterval(0.0625f);
        world.AddPopulation(1);
        world.AddPopulation(2);
    }

    void PlaceBlock()
    {
        // A 2 by 2 block is a still life, so population 1 counts 4 after every step.
        for (int c = 2; c < 4; ++c)
            for (int r = 2; r < 4; ++r)
                world.GetCell(c, r) = Cell{1, 1};
    }

    World world;
};

TEST_F(SimulationKeysTest, OnlyEscapeEnds)
{
    // A false return is the signal to end; every other key tried, Unknown included, gives true.
    EXPECT_FALSE(ApplySimulationKey(sf::Keyboard::Escape, world));
    for (sf::Keyboard::Key key : {sf::Keyboard::Space, sf::Keyboard::A, sf::Keyboard::Num1,
                                  sf::Keyboard::Unknown})
        EXPECT_TRUE(ApplySimulationKey(key, world)) << key;
}

TEST_F(SimulationKeysTest, SpaceStartsWithAFreshClockAndStopsAtOnce)
{
    fakeNow = sf::seconds(10.f); // long past the interval, measured from construction
    ApplySimulationKey(sf::Keyboard::Space, world);
    ASSERT_TRUE(world.IsRunning());
    // Space restarts the clock at the 10-second mark, so an immediate Update sees no time gone.
    // After 0.0625 more seconds it steps.
    EXPECT_FALSE(world.Update()) << "the clock restarted at the start";
    fakeNow += sf::seconds(0.0625f);
    EXPECT_TRUE(world.Update());

    ApplySimulationKey(sf::Keyboard::Space, world);
    EXPECT_FALSE(world.IsRunning());
}

TEST_F(SimulationKeysTest, KeypadPlusAndMinusHalveAndDoubleWithoutBounds)
{
    // Add halves the interval and Subtract doubles it: 0.0625 to 0.03125, then two doublings to
    // 0.125.
    ApplySimulationKey(sf::Keyboard::Add, world);
    EXPECT_EQ(world.GetInterval(), 0.03125f);
    ApplySimulationKey(sf::Keyboard::Subtract, world);
    ApplySimulationKey(sf::Keyboard::Subtract, world);
    EXPECT_EQ(world.GetInterval(), 0.125f);

    // The main keyboard's plus/equals and minus keys do nothing.
    ApplySimulationKey(sf::Keyboard::Equal, world);
    ApplySimulationKey(sf::Keyboard::Hyphen, world);
    EXPECT_EQ(world.GetInterval(), 0.125f);

    world.SetInterval(0.0625f);
    // 0.0625 is 2^-4, and 146 halvings reach 2^-150. That is half the smallest float subnormal,
    // which rounds to 0.
    for (int i = 0; i < 146; ++i)
        ApplySimulationKey(sf::Keyboard::Add, world);
    EXPECT_EQ(world.GetInterval(), 0.f);
    ApplySimulationKey(sf::Keyboard::Subtract, world);
    EXPECT_EQ(world.GetInterval(), 0.f) << "0 doubled stays 0";

    world.SetInterval(0.0625f);
    // 132 doublings of 2^-4 reach 2^128, which is past the float maximum, so the interval becomes
    // infinite.
    for (int i = 0; i < 132; ++i)
        ApplySimulationKey(sf::Keyboard::Subtract, world);
    EXPECT_TRUE(std::isinf(world.GetInterval()));
    ApplySimulationKey(sf::Keyboard::Add, world);
    EXPECT_TRUE(std::isinf(world.GetInterval())) << "infinity halved stays infinite";
}

TEST_F(SimulationKeysTest, ClearAndRandomResetGenerationAndCountsButKeepRunning)
{
    PlaceBlock();
    ApplySimulationKey(sf::Keyboard::Space, world);
    // One second is far past the 0.0625 interval, so the Update after it steps.
    fakeNow += sf::seconds(1.f);
    ASSERT_TRUE(world.Update());
    ASSERT_EQ(world.FindPopulation(1).count, 4);

    // C empties every cell and zeroes the generation and the counts, but leaves the simulation
    // running.
    ApplySimulationKey(sf::Keyboard::C, world);
    EXPECT_TRUE(world.IsRunning());
    EXPECT_EQ(world.GetGeneration(), 0);
    EXPECT_EQ(world.FindPopulation(1).count, 0);
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r)
            EXPECT_EQ(world.GetCell(c, r).age, 0);

    PlaceBlock();
    fakeNow += sf::seconds(1.f);
    ASSERT_TRUE(world.Update());
    // R also zeroes the generation and both counts, whatever it puts in the cells.
    ApplySimulationKey(sf::Keyboard::R, world);
    EXPECT_TRUE(world.IsRunning());
    EXPECT_EQ(world.GetGeneration(), 0);
    EXPECT_EQ(world.FindPopulation(1).count, 0);
    EXPECT_EQ(world.FindPopulation(2).count, 0);
}

TEST_F(SimulationKeysTest, WTogglesWrapping)
{
    ASSERT_TRUE(world.IsWrapping());
    ApplySimulationKey(sf::Keyboard::W, world);
    EXPECT_FALSE(world.IsWrapping());
    ApplySimulationKey(sf::Keyboard::W, world);
    EXPECT_TRUE(world.IsWrapping());
}

} // namespace

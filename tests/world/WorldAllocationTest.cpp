// Counts every allocation in this program, to show that the world's everyday
// operations allocate nothing once it is built.
#include "world/World.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
// Atomic so that allocations from any thread are counted without a race; each replacement new adds
// one.
std::atomic<long> allocations{0};

void* Allocate(std::size_t size)
{
    ++allocations;
    // A zero-byte request still asks malloc for one byte, so it returns a usable pointer and does
    // not throw bad_alloc.
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
// The nothrow forms count the same way but return null on failure instead of throwing.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}
// Every new here takes its memory from malloc, so every delete, sized or not, hands it back with
// free.
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

TEST(WorldAllocation, EverydayOperationsAllocateNothing)
{
    for (bool wrapping : {true, false})
    {
        World world(64);
        world.AddPopulation(1);
        world.AddPopulation(2);
        world.SetWrapping(wrapping);
        world.SetInterval(0.0f);
        world.SetRunning(true);

        // Read after the world and its populations are set up, so only the calls up to the second
        // reading count.
        const long before = allocations.load();
        world.Randomize();
        for (int step = 0; step < 50; ++step)
            ASSERT_TRUE(world.Update());
        world.GetCell(3, 4) = Cell{1, 2};
        world.SetCell(5, 6, Cell{1, 1});
        world.CellAt(7, 8).age = 0;
        long neighbours = 0;
        // Rows and columns from -2 to 65 reach two cells past each edge of the 64-wide field, in
        // both wrapping modes.
        for (std::int32_t row = -2; row < 66; ++row)
            for (std::int32_t column = -2; column < 66; ++column)
                neighbours += world.CountNeighbours(column, row, 1);
        world.ResetPopulationCounts();
        world.ResetGeneration();
        world.Clear();
        world.Randomize();
        world.Update();
        world.RestartClock();
        const long after = allocations.load();

        EXPECT_EQ(after - before, 0) << (wrapping ? "wrapping" : "bounded");
        EXPECT_GE(neighbours, 0);
    }
}

TEST(WorldAllocation, CounterSeesTheWorldsOwnBuffers)
{
    // Guards the test above: building a world must show up in the count.
    const long before = allocations.load();
    World world(8);
    // For an 8-wide world this asks for at least 2 + 16 = 18 allocations.
    EXPECT_GE(allocations.load() - before, 2 + 2 * 8);
}

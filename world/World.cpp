#include "world/World.hpp"

#include <array>
#include <chrono>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>

namespace
{

// One generator for the whole process, seeded from the time on first use so
// that every run fills differently.
std::mt19937& RandomGenerator()
{
    static std::mt19937 generator(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}

int DrawInteger(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(RandomGenerator());
}

// A neighbour's coordinate one step away. Saturates instead of overflowing at
// the ends of the 32-bit range; any value that far out wraps (or misses) the
// same way as the end value itself.
std::int32_t Offset(std::int32_t value, std::int32_t delta)
{
    if (delta > 0 && value == std::numeric_limits<std::int32_t>::max())
        return value;
    if (delta < 0 && value == std::numeric_limits<std::int32_t>::min())
        return value;
    return value + delta;
}

bool IsAlive(const Cell& cell, std::uint16_t population)
{
    return cell.age != 0 && (population == 0 || cell.population == population);
}

// The eight neighbours of one cell, in the order the count visits them. On a
// small wrapping grid several entries can be the same cell, and each counts.
struct Neighbourhood
{
    std::array<const Cell*, 8> cells;

    std::int32_t CountLive() const
    {
        std::int32_t count = 0;
        for (const Cell* cell : cells)
            count += cell->age != 0;
        return count;
    }

    // Live neighbours of one population; never called with 0.
    std::int32_t CountOf(std::uint16_t population) const
    {
        std::int32_t count = 0;
        for (const Cell* cell : cells)
            count += (cell->age != 0) & (cell->population == population);
        return count;
    }
};

// Stands for every place beyond the edge of a grid that does not wrap.
const Cell Outside{};

// The cell that a column and row lead to. With wrapping, anything beyond an
// edge reads the far edge however far out it lies; without, it reads Outside.
const Cell& CellAtOrBeyond(const std::vector<std::vector<Cell>>& buffer, std::int32_t size, bool wrapping,
                           std::int32_t column, std::int32_t row)
{
    if (!wrapping && (column < 0 || column >= size || row < 0 || row >= size))
        return Outside;
    column = column < 0 ? size - 1 : column >= size ? 0 : column;
    row = row < 0 ? size - 1 : row >= size ? 0 : row;
    return buffer[row][column];
}

// The neighbourhood of a cell on the border, by the wrapping rule.
Neighbourhood BorderNeighbourhood(const std::vector<std::vector<Cell>>& buffer, std::int32_t size, bool wrapping,
                                  std::int32_t column, std::int32_t row)
{
    auto at = [&buffer, size, wrapping](std::int32_t c, std::int32_t r) {
        return &CellAtOrBeyond(buffer, size, wrapping, c, r);
    };
    return Neighbourhood{{at(column - 1, row - 1), at(column, row - 1), at(column + 1, row - 1), at(column + 1, row),
                          at(column + 1, row + 1), at(column, row + 1), at(column - 1, row + 1), at(column - 1, row)}};
}

// An empty cell comes alive when exactly one registered record finds exactly
// three neighbours of its number.
template <typename Find>
void Bear(Cell& fresh, const Neighbourhood& around, std::vector<Population>& populations, Find find)
{
    bool claimed = false;
    for (Population& candidate : populations)
    {
        if (around.CountOf(candidate.number) != 3)
            continue;
        if (!claimed)
        {
            claimed = true;
            ++candidate.count;
            fresh.age = 1;
            fresh.population = candidate.number;
        }
        else
        {
            // Two claims on one cell cancel: the first claim is taken back.
            Population& record = find(fresh.population);
            if (record.number != 0)
                --record.count;
            fresh = Cell();
        }
    }
}

// The fate of one cell: reads the old cell, writes the new one and keeps the
// counts. 'live' is the neighbourhood's count over all populations; 'find'
// gives the record that answers for a number.
template <typename Find>
inline void StepCell(const Cell& old, Cell& fresh, const Neighbourhood& around, std::int32_t live,
                     std::vector<Population>& populations, Find find)
{
    fresh = Cell();

    if (old.age != 0)
    {
        if (live == 2 || live == 3)
        {
            fresh.age = old.age > 253 ? std::uint16_t(255) : static_cast<std::uint16_t>(old.age + 1);
            fresh.population = old.population;
            Population& record = find(old.population);
            if (record.number != 0)
                ++record.count;
        }
        return;
    }

    // No population can find three among fewer than three live neighbours.
    if (live >= 3)
        Bear(fresh, around, populations, find);
}

} // namespace

World::World(std::int32_t gridSize, StepClock::TimeSource timeSource) :
stepClock(timeSource),
size(gridSize),
bufferA(gridSize, std::vector<Cell>(gridSize)),
bufferB(gridSize, std::vector<Cell>(gridSize)),
current(&bufferA),
next(&bufferB),
running(false),
interval(0.5f),
wrapping(true),
generation(0),
populations(),
noPopulation()
{
}

std::int32_t World::GetSize() const
{
    return size;
}

bool World::IsRunning() const
{
    return running;
}

void World::SetRunning(bool isRunning)
{
    running = isRunning;
}

bool World::IsWrapping() const
{
    return wrapping;
}

void World::SetWrapping(bool isWrapping)
{
    wrapping = isWrapping;
}

float World::GetInterval() const
{
    return interval;
}

void World::SetInterval(float seconds)
{
    interval = seconds;
}

void World::RestartClock()
{
    stepClock.Restart();
}

std::int32_t World::GetGeneration() const
{
    return generation;
}

void World::SetGeneration(std::int32_t value)
{
    generation = value;
}

void World::ResetGeneration()
{
    generation = 0;
}

Cell& World::GetCell(std::int32_t column, std::int32_t row)
{
    return (*current)[row][column];
}

const Cell& World::GetCell(std::int32_t column, std::int32_t row) const
{
    return (*current)[row][column];
}

Cell& World::CellAt(std::int32_t column, std::int32_t row)
{
    return GetCell(column, row);
}

void World::SetCell(std::int32_t column, std::int32_t row, const Cell& cell)
{
    GetCell(column, row) = cell;
}

bool World::IsInside(std::int32_t column, std::int32_t row) const
{
    return column >= 0 && column < size && row >= 0 && row < size;
}

const Population& World::GetNoPopulation() const
{
    return noPopulation;
}

const Population& World::FindPopulation(std::uint16_t number) const
{
    for (const Population& record : populations)
    {
        if (record.number == number)
            return record;
    }
    return noPopulation;
}

Population& World::FindRecord(std::uint16_t number)
{
    // The same search with write access, for the step alone. Callers recognise
    // the spare by its number 0 and never write it.
    return const_cast<Population&>(static_cast<const World&>(*this).FindPopulation(number));
}

bool World::AddPopulation(std::uint16_t number)
{
    if (number == 0)
        return false;
    populations.push_back(Population{number, 0});
    return true;
}

void World::ResetPopulationCounts()
{
    for (Population& record : populations)
        record.count = 0;
}

void World::Randomize()
{
    for (std::vector<Cell>& cells : *current)
    {
        for (Cell& cell : cells)
        {
            // Draw order matters: the age draw, then the population draw only for a live cell.
            cell.age = DrawInteger(0, 3) == 3 ? std::uint16_t(1) : std::uint16_t(0);
            if (cell.age != 0)
                cell.population = static_cast<std::uint16_t>(DrawInteger(1, 2));
        }
    }
}

void World::Clear()
{
    ClearBuffer(bufferA);
    ClearBuffer(bufferB);
}

void World::ClearBuffer(Buffer& buffer)
{
    for (std::vector<Cell>& cells : buffer)
    {
        for (Cell& cell : cells)
            cell = Cell();
    }
}

bool World::IsAliveAt(std::int32_t column, std::int32_t row, std::uint16_t population) const
{
    return IsAlive(CellAtOrBeyond(*current, size, wrapping, column, row), population);
}

std::int32_t World::CountNeighbours(std::int32_t column, std::int32_t row, std::uint16_t population) const
{
    const std::int32_t left = Offset(column, -1);
    const std::int32_t right = Offset(column, 1);
    const std::int32_t above = Offset(row, -1);
    const std::int32_t below = Offset(row, 1);

    std::int32_t count = 0;
    count += IsAliveAt(left, above, population);
    count += IsAliveAt(column, above, population);
    count += IsAliveAt(right, above, population);
    count += IsAliveAt(right, row, population);
    count += IsAliveAt(right, below, population);
    count += IsAliveAt(column, below, population);
    count += IsAliveAt(left, below, population);
    count += IsAliveAt(left, row, population);
    return count;
}

bool World::Update()
{
    if (!running)
        return false;

    // Written so that a NaN on either side also makes no generation.
    const float elapsed = stepClock.GetElapsedSeconds();
    if (!(elapsed >= interval))
        return false;

    Step();
    return true;
}

void World::Step()
{
    ResetPopulationCounts();

    auto find = [this](std::uint16_t number) -> Population& { return FindRecord(number); };

    // Cells on the border go through the wrapping rule.
    auto stepBorderCell = [this, &find](std::int32_t column, std::int32_t row) {
        const Neighbourhood around = BorderNeighbourhood(*current, size, wrapping, column, row);
        StepCell((*current)[row][column], (*next)[row][column], around, around.CountLive(), populations, find);
    };

    for (std::int32_t row = 0; row < size; ++row)
    {
        if (row == 0 || row == size - 1)
        {
            for (std::int32_t column = 0; column < size; ++column)
                stepBorderCell(column, row);
            continue;
        }

        stepBorderCell(0, row);

        // Inner cells have all eight neighbours inside the grid: read them directly.
        const Cell* up = (*current)[row - 1].data();
        const Cell* mid = (*current)[row].data();
        const Cell* down = (*current)[row + 1].data();
        Cell* fresh = (*next)[row].data();
        for (std::int32_t column = 1; column < size - 1; ++column)
        {
            const std::int32_t live = std::int32_t(up[column - 1].age != 0) + (up[column].age != 0) +
                                      (up[column + 1].age != 0) + (mid[column + 1].age != 0) +
                                      (down[column + 1].age != 0) + (down[column].age != 0) +
                                      (down[column - 1].age != 0) + (mid[column - 1].age != 0);
            // Most cells are empty with too few neighbours for a birth.
            if (mid[column].age == 0 && live < 3)
            {
                fresh[column] = Cell();
                continue;
            }
            const Neighbourhood around{{&up[column - 1], &up[column], &up[column + 1], &mid[column + 1],
                                        &down[column + 1], &down[column], &down[column - 1], &mid[column - 1]}};
            StepCell(mid[column], fresh[column], around, live, populations, find);
        }

        stepBorderCell(size - 1, row);
    }

    // Wraps like the two's complement number it is rather than overflowing.
    generation = static_cast<std::int32_t>(static_cast<std::uint32_t>(generation) + 1u);
    std::swap(current, next);
    stepClock.Restart();
}

#ifndef CORVANE_WORLD_WORLD_HPP
#define CORVANE_WORLD_WORLD_HPP

#include "world/Cell.hpp"
#include "world/Population.hpp"
#include "world/StepClock.hpp"

#include <cstdint>
#include <memory>
#include <vector>

// The simulation: an N by N grid in two buffers (the present generation and
// the one the step writes), the population registry with its counts, the
// running and wrapping flags, the step interval and clock, and the
// generation number. Coordinates are always column first, then row.
class World
{
public:
    explicit World(std::int32_t size, StepClock::TimeSource timeSource = nullptr);

    World(const World&) = delete;
    World& operator=(const World&) = delete;

    std::int32_t GetSize() const;

    bool IsRunning() const;
    void SetRunning(bool running);
    bool IsWrapping() const;
    void SetWrapping(bool wrapping);
    float GetInterval() const;
    void SetInterval(float seconds);
    void RestartClock();

    std::int32_t GetGeneration() const;
    void SetGeneration(std::int32_t generation);
    void ResetGeneration();

    // Cells of the present generation. Coordinates are not checked: callers
    // keep to 0..N-1.
    Cell& GetCell(std::int32_t column, std::int32_t row);
    const Cell& GetCell(std::int32_t column, std::int32_t row) const;
    Cell& CellAt(std::int32_t column, std::int32_t row);
    void SetCell(std::int32_t column, std::int32_t row, const Cell& cell);
    bool IsInside(std::int32_t column, std::int32_t row) const;

    // The registry. FindPopulation answers with the first record of that
    // number, or with the spare record (number 0) when there is none.
    const Population& GetNoPopulation() const;
    const Population& FindPopulation(std::uint16_t number) const;
    bool AddPopulation(std::uint16_t number);
    void ResetPopulationCounts();

    void Randomize();
    void Clear();

    // Neighbourhood, with the wrapping rule. Filter 0 means any population.
    bool IsAliveAt(std::int32_t column, std::int32_t row, std::uint16_t population) const;
    std::int32_t CountNeighbours(std::int32_t column, std::int32_t row, std::uint16_t population) const;

    // Makes one generation when running and the interval has passed.
    bool Update();

private:
    using Buffer = std::vector<std::vector<Cell>>;

    Population& FindRecord(std::uint16_t number);
    static void ClearBuffer(Buffer& buffer);
    void Step();

    StepClock stepClock;
    std::int32_t size;
    Buffer bufferA;
    Buffer bufferB;
    Buffer* current;
    Buffer* next;
    bool running;
    float interval;
    bool wrapping;
    std::int32_t generation;
    std::vector<Population> populations;
    Population noPopulation;
};

#endif

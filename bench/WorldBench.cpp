// The step on a randomly filled running world, and the packet form of the
// program's 64 by 64 world.
#include "world/World.hpp"
#include "world/WorldPacket.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

// Gives the world both populations before the random fill, sets a zero interval and starts it
// running, so each benchmark begins on a live grid.
void FillRandomly(World& world)
{
    world.AddPopulation(1);
    world.AddPopulation(2);
    world.Randomize();
    world.SetInterval(0.0f);
    world.SetRunning(true);
}

void BM_WorldUpdate(benchmark::State& state)
{
    const auto size = static_cast<std::int32_t>(state.range(0));
    World world(size);
    FillRandomly(world);
    for (auto _ : state)
    {
        // A random fill settles into sparse debris; refill now and then so that
        // the measured generations keep a busy grid.
        if (world.GetGeneration() >= 32)
        {
            // The refill and generation reset stay out of the measured time, so each figure is for
            // Update alone.
            state.PauseTiming();
            world.Randomize();
            world.ResetGeneration();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(world.Update());
    }
    // Items are cells stepped: at Arg(256) each iteration counts 256 × 256 = 65536 cells.
    state.SetItemsProcessed(state.iterations() * size * size);
    state.counters["cells"] = double(size) * size;
    // kIsRate divides by elapsed time and kInvert turns that rate over, so per_cell reports
    // seconds per cell.
    state.counters["per_cell"] = benchmark::Counter(double(state.iterations()) * size * size,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WorldUpdate)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

void BM_WritePacket(benchmark::State& state)
{
    World world(64);
    world.Randomize();
    sf::Packet packet;
    for (auto _ : state)
    {
        // Cleared each iteration so the packet holds one world at a time; its final size gives the
        // bytes per write.
        packet.clear();
        WritePacket(packet, world);
        benchmark::DoNotOptimize(packet.getData());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(packet.getDataSize()));
}
BENCHMARK(BM_WritePacket)->Unit(benchmark::kMicrosecond);

void BM_ReadPacket(benchmark::State& state)
{
    World writer(64);
    writer.Randomize();
    sf::Packet written;
    WritePacket(written, writer);
    World reader(64);
    for (auto _ : state)
    {
        // A fresh copy per iteration, so every read starts at the packet's beginning; the copy is
        // timed too, and the leading string is taken off before ReadPacket.
        sf::Packet packet = written;
        std::string tag;
        packet >> tag;
        ReadPacket(packet, reader);
        benchmark::DoNotOptimize(reader.GetCell(63, 63));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(written.getDataSize()));
}
BENCHMARK(BM_ReadPacket)->Unit(benchmark::kMicrosecond);

} // namespace

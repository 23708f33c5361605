// The program's own pass, timed piece by piece: both windows at their start
// sizes, the 64 by 64 world running at 16 generations a second over a
// random fill, both views drawing. Prints passes per second and where the
// time goes. Needs an X display; run it from the build folder, beside the
// font. Usage: pass_bench [PASSES]
#include "app/MainLoop.hpp"
#include "app/ProgramWindow.hpp"
#include "app/View2D.hpp"
#include "view3d/View3D.hpp"
#include "world/World.hpp"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace
{

using Clock = std::chrono::steady_clock;

// One entry per step of the pass, in PassStep's order.
const int PartCount = static_cast<int>(PassStep::Draw3D) + 1;
const std::array<const char*, PartCount> kPartNames = {
    "HandleMainWindowEvents", "Handle3DWindowEvents", "World::Update", "View2D::Draw", "View3D::Draw"};

// First frames build llvmpipe's shaders; they are not measured.
const int kWarmUpPasses = 30;

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

} // namespace

int main(int argc, char** argv)
{
    const int passes = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (passes <= 0)
    {
        std::fprintf(stderr, "usage: %s [PASSES]\n", argv[0]);
        return 2;
    }
    if (std::getenv("DISPLAY") == nullptr)
    {
        std::fprintf(stderr, "%s: needs an X display (DISPLAY is unset)\n", argv[0]);
        return 1;
    }

    ProgramWindow mainWindow(800, 600, "Corvane");
    ProgramWindow window3D(640, 480, "Corvane 3D View");

    World world(64);
    world.SetInterval(0.0625f);
    world.AddPopulation(1);
    world.AddPopulation(2);
    View2D view2D(world, mainWindow);
    View3D view3D(world, window3D);

    world.Randomize();
    world.SetRunning(true);
    world.RestartClock();

    std::array<Clock::duration, PartCount> spent{};
    Clock::time_point start;
    for (int pass = -kWarmUpPasses; pass < passes; ++pass)
    {
        if (pass == 0)
        {
            spent.fill(Clock::duration::zero());
            start = Clock::now();
        }
        Clock::time_point mark = Clock::now();
        RunPass(mainWindow, window3D, world, view2D, view3D, [&](PassStep step) {
            const Clock::time_point now = Clock::now();
            spent[static_cast<std::size_t>(step)] += now - mark;
            mark = now;
        });
    }
    const double total = Seconds(Clock::now() - start);

    std::printf("%d passes in %.2f s: %.1f passes per second (generation %d)\n", passes, total,
                passes / total, world.GetGeneration());
    std::printf("%-24s %10s %8s\n", "part", "ms/pass", "share");
    double measured = 0.0;
    for (int part = 0; part < PartCount; ++part)
    {
        const double seconds = Seconds(spent[part]);
        measured += seconds;
        std::printf("%-24s %10.3f %7.1f%%\n", kPartNames[part], 1000.0 * seconds / passes,
                    100.0 * seconds / total);
    }
    std::printf("%-24s %10.3f %7.1f%%\n", "(loop and timing)", 1000.0 * (total - measured) / passes,
                100.0 * (total - measured) / total);
    return 0;
}

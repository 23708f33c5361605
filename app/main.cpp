/*
 * Makes both windows, a 64-cell world with populations 1 and 2 and a view per window, then runs
 * passes until one ends.
 */
#include "app/MainLoop.hpp"
#include "app/ProgramWindow.hpp"
#include "app/View2D.hpp"
#include "view3d/View3D.hpp"
#include "world/World.hpp"

int main()
{
    ProgramWindow mainWindow(800, 600, "Corvane");
    ProgramWindow window3D(640, 480, "Corvane 3D View");

    World world(64);
    // 16 generations a second.
    world.SetInterval(0.0625f);
    if (!world.AddPopulation(1) || !world.AddPopulation(2))
        return 1;

    View2D view2D(world, mainWindow);
    View3D view3D(world, window3D);

    while (RunPass(mainWindow, window3D, world, view2D, view3D))
    {
    }
    return 0;
}

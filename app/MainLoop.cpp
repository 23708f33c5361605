/*
 * Runs one pass of the program: each window's events in turn, then the world's step, then the 2D
 * and 3D frames, reporting each finished step to an optional observer.
 */
#include "app/MainLoop.hpp"

#include "app/MainWindowInput.hpp"
#include "app/View2D.hpp"
#include "view3d/View3D.hpp"
#include "view3d/View3DInput.hpp"
#include "world/World.hpp"

namespace
{

void Notify(const PassObserver& observer, PassStep step)
{
    if (observer)
        observer(step);
}

} // namespace

bool RunPass(AppWindow& mainWindow, AppWindow& window3D, World& world, View2D& view2D, View3D& view3D,
             const PassObserver& observer)
{
    const bool mainGoesOn = HandleMainWindowEvents(mainWindow, world, view2D);
    // The observer hears of a step even when its handler asked to end the program, so a timer sees
    // that step's cost too.
    Notify(observer, PassStep::MainWindowEvents);
    if (!mainGoesOn)
        return false;
    const bool window3DGoesOn = Handle3DWindowEvents(window3D, world, view3D);
    Notify(observer, PassStep::Window3DEvents);
    if (!window3DGoesOn)
        return false;
    // The step comes before the frames, so both show the generation that
    // this pass's edits led to.
    world.Update();
    Notify(observer, PassStep::WorldUpdate);
    view2D.Draw();
    Notify(observer, PassStep::Draw2D);
    view3D.Draw();
    Notify(observer, PassStep::Draw3D);
    return true;
}

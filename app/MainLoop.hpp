#ifndef CORVANE_APP_MAINLOOP_HPP
#define CORVANE_APP_MAINLOOP_HPP

#include <functional>

class AppWindow;
class View2D;
class View3D;
class World;

// The steps of one pass of the main loop, in the order they run.
enum class PassStep
{
    MainWindowEvents,
    Window3DEvents,
    WorldUpdate,
    Draw2D,
    Draw3D
};

// Told of each step of a pass once it has run, a handler that ends the
// program included; the pass benchmark times the steps with it.
using PassObserver = std::function<void(PassStep)>;

// One pass: the main window's events, the 3D window's events, at most one
// generation, then both frames. Returns false as soon as a handler asks to
// end the program; the rest of that pass is then skipped.
bool RunPass(AppWindow& mainWindow, AppWindow& window3D, World& world, View2D& view2D, View3D& view3D,
             const PassObserver& observer = PassObserver());

#endif

#ifndef CORVANE_VIEW3D_VIEW3DINPUT_HPP
#define CORVANE_VIEW3D_VIEW3DINPUT_HPP

class AppWindow;
class View3D;
class World;

// Flies the camera by the held keys, then takes every pending event of the
// 3D window and acts on it. Returns false when a close request or an
// Escape release was among them.
bool Handle3DWindowEvents(AppWindow& window, World& world, View3D& view);

#endif

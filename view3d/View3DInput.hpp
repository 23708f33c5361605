#ifndef CORVANE_VIEW3D_VIEW3DINPUT_HPP
#define CORVANE_VIEW3D_VIEW3DINPUT_HPP

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include <optional>
#include <vector>

class AppWindow;
class InputState;
class View3D;
class World;

// Mouse-look state, kept for the whole run: the next move with the left
// button held either starts a drag (first move) or is measured from the
// reference position.
struct MouseLook
{
    bool firstMove = true;
    int lastMouseX = 0;
    int lastMouseY = 0;
};

// What a batch of events asks of the pointer, for the caller to apply to
// the window: the visibility it should end with, and where to place it.
struct PointerRequest
{
    std::optional<bool> visible;
    std::optional<sf::Vector2i> placeAt;
};

// Flies the camera by the flying keys that the input record shows held,
// each by 70 units per second (140 with the left Shift) times the last
// frame's duration.
void Fly3DCamera(const InputState& input, float frameSeconds, View3D& view);

// Acts on a batch of the 3D window's events: simulation keys, the "i" and
// "g" toggles and mouse look. The input record has already taken in the
// whole batch; windowSize is the window's current size. Returns false when
// a close request or an Escape release was among them.
bool Handle3DEventBatch(const std::vector<sf::Event>& events, const InputState& input,
                        sf::Vector2u windowSize, World& world, View3D& view, MouseLook& look,
                        PointerRequest& pointer);

// Flies the camera by the held keys, then takes every pending event of the
// 3D window and acts on it. Returns false when a close request or an
// Escape release was among them.
bool Handle3DWindowEvents(AppWindow& window, World& world, View3D& view);

#endif

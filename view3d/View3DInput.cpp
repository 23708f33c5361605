#include "view3d/View3DInput.hpp"

#include "common/AppWindow.hpp"
#include "common/InputState.hpp"
#include "common/SimulationKeys.hpp"
#include "view3d/View3D.hpp"

namespace
{

const float kFlySpeed = 70.f;
const float kFastFlySpeed = 140.f;

// One degree of turn per pixel; the pointer goes back to the window's
// centre after every move, so a drag never reaches the window's edge.
void LookAt(int x, int y, sf::Vector2u windowSize, View3D& view, MouseLook& look,
            PointerRequest& pointer)
{
    if (look.firstMove)
    {
        look.lastMouseX = x;
        look.lastMouseY = y;
        look.firstMove = false;
    }
    const int dx = look.lastMouseX - x;
    const int dy = look.lastMouseY - y;
    look.lastMouseX = static_cast<int>(windowSize.x / 2);
    look.lastMouseY = static_cast<int>(windowSize.y / 2);
    pointer.placeAt = sf::Vector2i(look.lastMouseX, look.lastMouseY);
    view.Rotate(static_cast<float>(dy), 0.f, static_cast<float>(dx));
}

void ApplyViewKey(sf::Keyboard::Key key, View3D& view)
{
    if (key == sf::Keyboard::I)
        view.SetShowInfo(!view.IsShowInfo());
    else if (key == sf::Keyboard::G)
        view.SetShowGrid(!view.IsShowGrid());
}

} // namespace

void Fly3DCamera(const InputState& input, float frameSeconds, View3D& view)
{
    // Only the left Shift speeds up.
    const float speed = input.IsKeyHeld(sf::Keyboard::LShift) ? kFastFlySpeed : kFlySpeed;
    const float step = speed * frameSeconds;
    // Every held key moves on its own, so opposite keys cancel.
    if (input.IsKeyHeld(sf::Keyboard::A))
        view.Move(step, 0.f, 0.f);
    if (input.IsKeyHeld(sf::Keyboard::D))
        view.Move(-step, 0.f, 0.f);
    if (input.IsKeyHeld(sf::Keyboard::W))
        view.Move(0.f, step, 0.f);
    if (input.IsKeyHeld(sf::Keyboard::S))
        view.Move(0.f, -step, 0.f);
    if (input.IsKeyHeld(sf::Keyboard::Q))
        view.Move(0.f, 0.f, -step);
    if (input.IsKeyHeld(sf::Keyboard::E))
        view.Move(0.f, 0.f, step);
}

bool Handle3DEventBatch(const std::vector<sf::Event>& events, const InputState& input,
                        sf::Vector2u windowSize, World& world, View3D& view, MouseLook& look,
                        PointerRequest& pointer)
{
    // A close request or Escape ends the program only after the rest of
    // the batch has taken effect.
    bool goOn = true;
    for (const sf::Event& event : events)
    {
        switch (event.type)
        {
        case sf::Event::Closed:
            goOn = false;
            break;
        case sf::Event::KeyReleased:
            if (!ApplySimulationKey(event.key.code, world))
                goOn = false;
            ApplyViewKey(event.key.code, view);
            break;
        case sf::Event::MouseButtonPressed:
            if (event.mouseButton.button == sf::Mouse::Left)
                pointer.visible = false;
            break;
        case sf::Event::MouseButtonReleased:
            if (event.mouseButton.button == sf::Mouse::Left)
            {
                pointer.visible = true;
                look.firstMove = true;
            }
            break;
        case sf::Event::MouseMoved:
            if (input.IsButtonHeld(sf::Mouse::Left))
                LookAt(event.mouseMove.x, event.mouseMove.y, windowSize, view, look, pointer);
            break;
        default:
            break;
        }
    }
    return goOn;
}

bool Handle3DWindowEvents(AppWindow& window, World& world, View3D& view)
{
    static MouseLook look;

    // Flying uses the keys and camera as the previous pass left them.
    Fly3DCamera(window.GetInput(), window.GetFrameTime(), view);

    const std::vector<sf::Event>& events = window.TakePendingEvents();
    PointerRequest pointer;
    const bool goOn =
        Handle3DEventBatch(events, window.GetInput(), window.getSize(), world, view, look, pointer);
    if (pointer.visible)
        window.setMouseCursorVisible(*pointer.visible);
    if (pointer.placeAt)
        window.PlacePointer(pointer.placeAt->x, pointer.placeAt->y);
    return goOn;
}

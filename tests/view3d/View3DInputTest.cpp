#include "view3d/View3DInput.hpp"

#include "common/InputState.hpp"
#include "tests/common/TestEvents.hpp"
#include "tests/view3d/TestWindow.hpp"
#include "view3d/View3D.hpp"
#include "world/World.hpp"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

const float kDegree = 0.017453292f;
const float kHalfRoot2 = 0.70710678f;

sf::Event Press(sf::Keyboard::Key key)
{
    return KeyEvent(sf::Event::KeyPressed, key);
}

sf::Event Release(sf::Keyboard::Key key)
{
    return KeyEvent(sf::Event::KeyReleased, key);
}

// Feeds batches of synthetic events the way the window does: the input
// record takes in the whole batch before the handler acts on the first.
class View3DInputTest : public TestWindow
{
protected:
    void SetUp() override
    {
        TestWindow::SetUp();
        view = std::make_unique<View3D>(world, Window());
    }

    bool Handle(const std::vector<sf::Event>& events, sf::Vector2u size = {640, 480})
    {
        for (const sf::Event& event : events)
            input.TakeIn(event);
        pointer = PointerRequest();
        return Handle3DEventBatch(events, input, size, world, *view, look, pointer);
    }

    sf::Vector3f Moved() const
    {
        const sf::Vector3f p = view->GetPosition();
        return sf::Vector3f(p.x, p.y, p.z + 250.f);
    }

    World world{64};
    std::unique_ptr<View3D> view;
    InputState input;
    MouseLook look;
    PointerRequest pointer;
};

void ExpectNear(const sf::Vector3f& actual, const sf::Vector3f& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

} // namespace

// From the start camera (heading 45 degrees, looking 45 degrees down), one
// frame of 0.5 s: 35 units per held key, 70 with the left Shift.
TEST_F(View3DInputTest, FlyingKeysMoveByTheFrameDuration)
{
    const float c = kHalfRoot2;
    struct Case
    {
        std::vector<sf::Keyboard::Key> held;
        sf::Vector3f moved;
    };
    const std::vector<Case> cases = {
        {{sf::Keyboard::A}, {35.f * c, -35.f * c, 0.f}},
        {{sf::Keyboard::D}, {-35.f * c, 35.f * c, 0.f}},
        {{sf::Keyboard::W}, {-35.f * c, -35.f * c, 35.f * c}},
        {{sf::Keyboard::S}, {35.f * c, 35.f * c, -35.f * c}},
        {{sf::Keyboard::Q}, {0.f, 0.f, -35.f}},
        {{sf::Keyboard::E}, {0.f, 0.f, 35.f}},
        {{sf::Keyboard::A, sf::Keyboard::D}, {0.f, 0.f, 0.f}},
        {{sf::Keyboard::Q, sf::Keyboard::E}, {0.f, 0.f, 0.f}},
        {{sf::Keyboard::W, sf::Keyboard::A}, {0.f, -70.f * c, 35.f * c}},
        {{sf::Keyboard::LShift, sf::Keyboard::A}, {70.f * c, -70.f * c, 0.f}},
        {{sf::Keyboard::RShift, sf::Keyboard::A}, {35.f * c, -35.f * c, 0.f}},
        {{sf::Keyboard::LShift}, {0.f, 0.f, 0.f}},
        {{sf::Keyboard::Up, sf::Keyboard::Space}, {0.f, 0.f, 0.f}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(testing::Message() << "case " << (&k - cases.data()));
        View3D fresh(world, Window());
        InputState held;
        for (sf::Keyboard::Key key : k.held)
            held.TakeIn(Press(key));
        Fly3DCamera(held, 0.5f, fresh);
        const sf::Vector3f p = fresh.GetPosition();
        ExpectNear(sf::Vector3f(p.x, p.y, p.z + 250.f), k.moved);
    }
}

TEST_F(View3DInputTest, NoFrameYetMeansNoFlying)
{
    for (sf::Keyboard::Key key : {sf::Keyboard::A, sf::Keyboard::W, sf::Keyboard::E, sf::Keyboard::LShift})
        input.TakeIn(Press(key));
    Fly3DCamera(input, 0.f, *view);
    EXPECT_EQ(view->GetPosition(), sf::Vector3f(0.f, 0.f, -250.f));
}

TEST_F(View3DInputTest, ReleasingWAfterFlyingToggledWrappingOnce)
{
    ASSERT_TRUE(world.IsWrapping());
    Handle({Press(sf::Keyboard::W)});
    for (int pass = 0; pass < 3; ++pass)
        Fly3DCamera(input, 0.1f, *view);
    ExpectNear(Moved(), sf::Vector3f(-21.f * kHalfRoot2, -21.f * kHalfRoot2, 21.f * kHalfRoot2));
    EXPECT_TRUE(world.IsWrapping());

    EXPECT_TRUE(Handle({Release(sf::Keyboard::W)}));
    EXPECT_FALSE(world.IsWrapping());
    // Let go: the next pass flies no more.
    const sf::Vector3f before = view->GetPosition();
    Fly3DCamera(input, 0.1f, *view);
    EXPECT_EQ(view->GetPosition(), before);
}

TEST_F(View3DInputTest, ToggleKeysAndKeysOfNoUseHere)
{
    EXPECT_TRUE(Handle({Release(sf::Keyboard::G)}));
    EXPECT_TRUE(view->IsShowGrid());
    EXPECT_TRUE(Handle({Release(sf::Keyboard::I)}));
    EXPECT_FALSE(view->IsShowInfo());
    EXPECT_TRUE(Handle({Release(sf::Keyboard::G), Release(sf::Keyboard::I)}));
    EXPECT_FALSE(view->IsShowGrid());
    EXPECT_TRUE(view->IsShowInfo());

    // Presses do nothing; neither do the population keys, nor other events.
    EXPECT_TRUE(Handle({Press(sf::Keyboard::G), Press(sf::Keyboard::Space), Release(sf::Keyboard::Num1),
                        Release(sf::Keyboard::Num2), Release(sf::Keyboard::Numpad1),
                        Plain(sf::Event::Resized), Plain(sf::Event::MouseWheelScrolled),
                        Plain(sf::Event::GainedFocus)}));
    EXPECT_FALSE(view->IsShowGrid());
    EXPECT_TRUE(view->IsShowInfo());
    EXPECT_FALSE(world.IsRunning());
    EXPECT_EQ(view->GetTurnAngleX(), 5.4977875f);
    EXPECT_EQ(view->GetTurnAngleZ(), 5.4977875f);
    EXPECT_FALSE(pointer.visible);
    EXPECT_FALSE(pointer.placeAt);
}

TEST_F(View3DInputTest, SimulationKeysReachTheWorld)
{
    EXPECT_TRUE(Handle({Release(sf::Keyboard::Space), Release(sf::Keyboard::Add)}));
    EXPECT_TRUE(world.IsRunning());
    EXPECT_EQ(world.GetInterval(), 0.25f);
}

TEST_F(View3DInputTest, EscapeOrCloseEndsAfterTheWholeBatch)
{
    EXPECT_FALSE(Handle({Release(sf::Keyboard::Escape), Release(sf::Keyboard::G)}));
    EXPECT_TRUE(view->IsShowGrid());

    EXPECT_FALSE(Handle({Plain(sf::Event::Closed), Plain(sf::Event::Closed), Release(sf::Keyboard::C)}));
    EXPECT_TRUE(Handle({}));
}

TEST_F(View3DInputTest, DragTurnsByTheOffsetFromTheCentre)
{
    EXPECT_TRUE(Handle({ButtonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Left)}));
    EXPECT_EQ(pointer.visible, false);
    EXPECT_FALSE(pointer.placeAt);

    // The first move of a drag turns nothing and brings the pointer to the centre.
    Handle({Move(100, 50)});
    EXPECT_EQ(view->GetTurnAngleX(), 5.4977875f);
    EXPECT_EQ(view->GetTurnAngleZ(), 5.4977875f);
    EXPECT_EQ(pointer.placeAt, sf::Vector2i(320, 240));
    EXPECT_FALSE(pointer.visible);

    // Up 5 and right 10: 5 degrees up about X, 10 degrees right about Z.
    Handle({Move(330, 235)});
    EXPECT_NEAR(view->GetTurnAngleX(), 5.4977875f + 5.f * kDegree, 1e-5f);
    EXPECT_NEAR(view->GetTurnAngleZ(), 5.4977875f - 10.f * kDegree, 1e-5f);
    EXPECT_EQ(view->GetTurnAngleY(), 0.f);
    EXPECT_EQ(pointer.placeAt, sf::Vector2i(320, 240));

    // Releasing shows the pointer; the next drag starts afresh.
    Handle({ButtonEvent(sf::Event::MouseButtonReleased, sf::Mouse::Left)});
    EXPECT_EQ(pointer.visible, true);
    EXPECT_TRUE(look.firstMove);
    const float x = view->GetTurnAngleX();
    Handle({ButtonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Left), Move(600, 400)});
    EXPECT_EQ(view->GetTurnAngleX(), x);
}

TEST_F(View3DInputTest, FortyFivePixelsUpLevelTheView)
{
    Handle({ButtonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Left), Move(320, 240)});
    for (int i = 0; i < 9; ++i)
        Handle({Move(320, 235)});
    EXPECT_NEAR(std::remainder(view->GetTurnAngleX(), 6.2831855f), 0.f, 1e-5f);
    for (int i = 0; i < 18; ++i)
        Handle({Move(320, 235)});
    EXPECT_NEAR(view->GetTurnAngleX(), 1.5707964f, 1e-5f);
}

TEST_F(View3DInputTest, MovesWithoutTheLeftButtonTurnNothing)
{
    for (sf::Mouse::Button button : {sf::Mouse::Right, sf::Mouse::Middle})
    {
        Handle({ButtonEvent(sf::Event::MouseButtonPressed, button), Move(10, 10), Move(400, 300)});
        EXPECT_FALSE(pointer.visible);
        EXPECT_FALSE(pointer.placeAt);
        Handle({ButtonEvent(sf::Event::MouseButtonReleased, button), Move(20, 20)});
        EXPECT_FALSE(pointer.visible);
        EXPECT_FALSE(pointer.placeAt);
    }
    EXPECT_EQ(view->GetTurnAngleX(), 5.4977875f);
    EXPECT_EQ(view->GetTurnAngleZ(), 5.4977875f);
}

// A click in one batch: the press and release leave the pointer shown, and
// the record has let go of the button before the move is looked at.
TEST_F(View3DInputTest, ClickInOneBatchTurnsNothing)
{
    Handle({ButtonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Left), Move(50, 60),
            ButtonEvent(sf::Event::MouseButtonReleased, sf::Mouse::Left)});
    EXPECT_EQ(pointer.visible, true);
    EXPECT_FALSE(pointer.placeAt);
    EXPECT_EQ(view->GetTurnAngleX(), 5.4977875f);
}

// Only a reported release starts a new drag: after a lost focus the next
// drag's first move already turns, from the last reference position.
TEST_F(View3DInputTest, LostFocusKeepsTheDragGoing)
{
    Handle({ButtonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Left), Move(0, 0)});
    Handle({Plain(sf::Event::LostFocus), Move(330, 250)});
    EXPECT_EQ(view->GetTurnAngleX(), 5.4977875f);
    EXPECT_FALSE(look.firstMove);

    Handle({ButtonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Left), Move(330, 250)});
    EXPECT_NEAR(view->GetTurnAngleX(), 5.4977875f - 10.f * kDegree, 1e-5f);
    EXPECT_NEAR(view->GetTurnAngleZ(), 5.4977875f - 10.f * kDegree, 1e-5f);
}

TEST_F(View3DInputTest, PlacementFollowsTheWindowSize)
{
    Handle({ButtonEvent(sf::Event::MouseButtonPressed, sf::Mouse::Left), Move(5, 5)}, {801, 601});
    EXPECT_EQ(pointer.placeAt, sf::Vector2i(400, 300));
    EXPECT_EQ(look.lastMouseX, 400);
    EXPECT_EQ(look.lastMouseY, 300);
}

// The window's own handler: nothing pending, no frame shown yet.
TEST_F(View3DInputTest, WindowHandlerWithNothingPending)
{
    Window().TakePendingEvents();
    EXPECT_TRUE(Handle3DWindowEvents(Window(), world, *view));
    EXPECT_EQ(view->GetPosition(), sf::Vector3f(0.f, 0.f, -250.f));
}

namespace
{

// Sends a key, button or pointer event to the window the way the X server
// delivers it, so the window's own handler takes it in from its queue.
class XEvents
{
public:
    explicit XEvents(AppWindow& window)
        : display(XOpenDisplay(nullptr)), target(static_cast<::Window>(window.getSystemHandle()))
    {
    }

    ~XEvents()
    {
        if (display != nullptr)
            XCloseDisplay(display);
    }

    bool IsOpen() const
    {
        return display != nullptr;
    }

    void Key(int type, KeySym symbol)
    {
        XEvent event = Base(type);
        event.xkey.keycode = XKeysymToKeycode(display, symbol);
        Send(event);
    }

    void Button(int type, unsigned int button)
    {
        XEvent event = Base(type);
        event.xbutton.button = button;
        Send(event);
    }

    void Motion(int x, int y)
    {
        XEvent event = Base(MotionNotify);
        event.xmotion.x = x;
        event.xmotion.y = y;
        Send(event);
    }

private:
    XEvent Base(int type) const
    {
        // The key, button and motion records share their leading fields.
        XEvent event{};
        event.xkey.type = type;
        event.xkey.display = display;
        event.xkey.window = target;
        event.xkey.root = DefaultRootWindow(display);
        event.xkey.time = CurrentTime;
        event.xkey.same_screen = True;
        return event;
    }

    void Send(XEvent& event)
    {
        XSendEvent(display, target, False, NoEventMask, &event);
        XSync(display, False);
    }

    ::Display* display;
    ::Window target;
};

} // namespace

// Flying happens before the pass takes its events, with the keys as the
// previous pass left them and by the window's last frame duration; a drag
// really hides and places the pointer at the window's centre.
TEST_F(View3DInputTest, WindowHandlerFliesThenTakesEventsAndPlacesThePointer)
{
    XEvents send(Window());
    ASSERT_TRUE(send.IsOpen());
    Window().TakePendingEvents();
    view->Draw();
    view->Draw();
    const float frame = Window().GetFrameTime();
    ASSERT_GT(frame, 0.f);

    send.Key(KeyPress, XK_a);
    EXPECT_TRUE(Handle3DWindowEvents(Window(), world, *view));
    EXPECT_EQ(view->GetPosition(), sf::Vector3f(0.f, 0.f, -250.f));
    EXPECT_TRUE(Window().GetInput().IsKeyHeld(sf::Keyboard::A));

    send.Key(KeyRelease, XK_a);
    EXPECT_TRUE(Handle3DWindowEvents(Window(), world, *view));
    ExpectNear(Moved(), sf::Vector3f(70.f * frame * kHalfRoot2, -70.f * frame * kHalfRoot2, 0.f));
    const sf::Vector3f flown = view->GetPosition();
    EXPECT_TRUE(Handle3DWindowEvents(Window(), world, *view));
    EXPECT_EQ(view->GetPosition(), flown);

    // The pointer starts away from the centre (a new window is centred on
    // the screen, and so is the pointer).
    sf::Mouse::setPosition(sf::Vector2i(10, 20), Window());
    ASSERT_EQ(sf::Mouse::getPosition(Window()), sf::Vector2i(10, 20));
    EXPECT_TRUE(Handle3DWindowEvents(Window(), world, *view));
    send.Button(ButtonPress, Button1);
    send.Motion(100, 50);
    EXPECT_TRUE(Handle3DWindowEvents(Window(), world, *view));
    EXPECT_EQ(sf::Mouse::getPosition(Window()), sf::Vector2i(320, 240));
    EXPECT_EQ(view->GetTurnAngleX(), 5.4977875f);

    // The placement's own move is not taken for the user's.
    send.Motion(330, 235);
    EXPECT_TRUE(Handle3DWindowEvents(Window(), world, *view));
    EXPECT_NEAR(view->GetTurnAngleX(), 5.4977875f + 5.f * kDegree, 1e-5f);
    EXPECT_NEAR(view->GetTurnAngleZ(), 5.4977875f - 10.f * kDegree, 1e-5f);

    send.Button(ButtonRelease, Button1);
    send.Key(KeyRelease, XK_Escape);
    EXPECT_FALSE(Handle3DWindowEvents(Window(), world, *view));
}

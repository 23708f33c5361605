/*
 * Checks View3D's camera and layout. The tests cover the start angles and position, how Rotate
 * wraps each turn angle, and how Move steps along the camera's directions. ComputeCameraMatrix is
 * read as a row-by-row matrix: the rotation columns are right, up and backward, and row 3 holds
 * the turned position. Cell heights and colours, the cell size from the window, and the help text
 * and its placement are checked too. Each test builds a fresh View3D on the one shared TestWindow,
 * which SetUp returns to 640 by 480.
 */
#include "view3d/View3D.hpp"

#include "tests/view3d/TestWindow.hpp"
#include "world/World.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <climits>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// These are π/180 and √2/2 as floats; kDegree turns radian targets into the degree arguments that
// Rotate takes.
const float kDegree = 0.017453292f;
const float kHalfRoot2 = 0.70710678f;

struct Direction
{
    float x;
    float y;
    float z;
};

// The camera's directions are the columns of the rotation held in rows 0
// to 2 of the row-by-row matrix: right, up, and backward.
Direction Column(const std::array<float, 16>& m, int j)
{
    // Entry (i, j) of the row-by-row matrix is m[i * 4 + j], so column j reads m[j], m[4 + j] and
    // m[8 + j].
    return Direction{m[0 * 4 + j], m[1 * 4 + j], m[2 * 4 + j]};
}

void ExpectNear(const Direction& actual, const Direction& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class View3DCameraTest : public TestWindow
{
protected:
    // The grid has 64 cells a side, which sets the cell size in the layout tests.
    World world{64};
};

// Brings turnAngleX to about the wanted value by an ordinary turn.
void TurnXTo(View3D& view, float radians)
{
    // The gap in radians is divided by kDegree, because Rotate turns by degrees.
    view.Rotate((radians - view.GetTurnAngleX()) / kDegree, 0.f, 0.f);
    ASSERT_NEAR(view.GetTurnAngleX(), radians, 1e-5f);
}

} // namespace

TEST_F(View3DCameraTest, StartsAboveTheFieldLookingDownAcrossIt)
{
    View3D view(world, Window());

    EXPECT_FALSE(view.IsShowGrid());
    EXPECT_TRUE(view.IsShowInfo());
    // 5.4977875 is 7π/4, that is 315 degrees, on both the X and Z turns.
    EXPECT_EQ(view.GetTurnAngleX(), 5.4977875f);
    EXPECT_EQ(view.GetTurnAngleZ(), 5.4977875f);
    EXPECT_EQ(view.GetTurnAngleY(), 0.f);
    EXPECT_EQ(view.GetPosition(), sf::Vector3f(0.f, 0.f, -250.f));
    // operator== cannot tell -0 from 0, so signbit checks that the start x and y are negative
    // zero.
    EXPECT_TRUE(std::signbit(view.GetPosition().x));
    EXPECT_TRUE(std::signbit(view.GetPosition().y));

    const std::array<float, 16> m = view.ComputeCameraMatrix();
    const Direction back = Column(m, 2);
    // With t = ψ = 7π/4, the view direction (-sin ψ cos t, cos ψ cos t, sin t) works out to (0.5,
    // 0.5, -√2/2): a look down along the diagonal.
    ExpectNear(Direction{-back.x, -back.y, -back.z}, Direction{0.5f, 0.5f, -kHalfRoot2}, 1e-6f);
    ExpectNear(Column(m, 0), Direction{kHalfRoot2, -kHalfRoot2, 0.f}, 1e-6f);
    ExpectNear(Column(m, 1), Direction{0.5f, 0.5f, kHalfRoot2}, 1e-6f);
}

TEST_F(View3DCameraTest, FlagAccessorsStoreTheirArgument)
{
    View3D view(world, Window());
    view.SetShowGrid(true);
    view.SetShowInfo(false);
    EXPECT_TRUE(view.IsShowGrid());
    EXPECT_FALSE(view.IsShowInfo());
}

TEST_F(View3DCameraTest, MissingFontDoesNotStopTheView)
{
    char here[PATH_MAX];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    // From the root directory the view's font is not found. The view must still build, with its
    // start state unchanged.
    ASSERT_EQ(chdir("/"), 0);
    View3D view(world, Window());
    ASSERT_EQ(chdir(here), 0);
    EXPECT_TRUE(view.IsShowInfo());
    EXPECT_EQ(view.GetTurnAngleX(), 5.4977875f);
}

// Each turn is corrected into 0..2pi once: a full circle or more in one
// call stays outside until the next call.
TEST_F(View3DCameraTest, TurnsWrapWithOneCorrection)
{
    struct Case
    {
        float from;
        float degrees;
        float expected;
    };
    // 6.2 + 10° (0.17453) = 6.3745, minus 2π is 0.0913. 0.1 - 0.17453 + 2π = 6.2087. 6 + 400°
    // (6.9813) = 12.981, and one subtraction of 2π leaves 6.698, still above 2π.
    const std::vector<Case> cases = {
        {6.2f, 10.f, 0.0913f},
        {0.1f, -10.f, 6.2087f},
        {3.f, 0.f, 3.f},
        {6.f, 400.f, 6.698f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " by " << c.degrees);
        View3D view(world, Window());
        TurnXTo(view, c.from);
        view.Rotate(c.degrees, 0.f, 0.f);
        EXPECT_NEAR(view.GetTurnAngleX(), c.expected, 1e-3f);
        // The other axes do not move.
        EXPECT_EQ(view.GetTurnAngleY(), 0.f);
        EXPECT_EQ(view.GetTurnAngleZ(), 5.4977875f);
    }
}

TEST_F(View3DCameraTest, AngleLeftAboveAFullTurnComesBackAtTheNextCall)
{
    View3D view(world, Window());
    TurnXTo(view, 6.f);
    view.Rotate(400.f, 0.f, 0.f);
    ASSERT_GT(view.GetTurnAngleX(), 6.2831855f);
    view.Rotate(0.f, 0.f, 0.f);
    // The call with zero degrees still applies the correction: 6.698 - 2π = 0.415.
    EXPECT_NEAR(view.GetTurnAngleX(), 0.415f, 1e-3f);
}

TEST_F(View3DCameraTest, TurnsEachAxisOnItsOwn)
{
    View3D view(world, Window());
    view.Rotate(0.f, 30.f, 0.f);
    EXPECT_NEAR(view.GetTurnAngleY(), 30.f * kDegree, 1e-6f);
    view.Rotate(0.f, -60.f, 0.f);
    // 30° - 60° = -30°, which wraps to 2π - 30°.
    EXPECT_NEAR(view.GetTurnAngleY(), 6.2831855f - 30.f * kDegree, 1e-5f);
    view.Rotate(0.f, 0.f, 90.f);
    // 7π/4 + π/2 = 9π/4, which wraps to π/4.
    EXPECT_NEAR(view.GetTurnAngleZ(), 5.4977875f + 90.f * kDegree - 6.2831855f, 1e-5f);
    EXPECT_EQ(view.GetTurnAngleX(), 5.4977875f);
}

TEST_F(View3DCameraTest, MovesAlongTheCameraDirectionsFromTheStart)
{
    struct Case
    {
        float leftward;
        float forward;
        float downward;
        sf::Vector3f added;
    };
    // At the start angles, the first argument moves along column 0, (√2/2, -√2/2, 0). A forward
    // step of 1 adds (sin ψ, -cos ψ, -sin t) = (-√2/2, -√2/2, √2/2), so its horizontal part has
    // unit length whatever the pitch. The third argument adds 1 to z.
    const std::vector<Case> cases = {
        {1.f, 0.f, 0.f, {kHalfRoot2, -kHalfRoot2, 0.f}},
        {0.f, 1.f, 0.f, {-kHalfRoot2, -kHalfRoot2, kHalfRoot2}},
        {0.f, 0.f, 1.f, {0.f, 0.f, 1.f}},
        {-2.f, 0.f, 0.f, {-2.f * kHalfRoot2, 2.f * kHalfRoot2, 0.f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.leftward << ", " << c.forward << ", " << c.downward);
        View3D view(world, Window());
        view.Move(c.leftward, c.forward, c.downward);
        const sf::Vector3f p = view.GetPosition();
        EXPECT_NEAR(p.x, c.added.x, 1e-5f);
        EXPECT_NEAR(p.y, c.added.y, 1e-5f);
        EXPECT_NEAR(p.z, -250.f + c.added.z, 1e-4f);
    }
}

TEST_F(View3DCameraTest, DownwardIgnoresTheAnglesAndLevelForwardKeepsTheHeight)
{
    View3D view(world, Window());
    view.Rotate(123.f, 0.f, 77.f);
    view.Move(0.f, 0.f, 1.f);
    // The downward step adds exactly 1 to z at any angles.
    EXPECT_EQ(view.GetPosition().z, -249.f);

    View3D level(world, Window());
    // 7π/4 + 45° = 2π, which wraps to 0, giving a level pitch; sin 0 = 0 keeps z at -250.
    level.Rotate(45.f, 0.f, 0.f);
    for (int i = 0; i < 100; ++i)
        level.Move(0.f, 1.f, 0.f);
    EXPECT_NEAR(level.GetPosition().z, -250.f, 1e-3f);
    // Level, heading 45 degrees: 100 units toward +X and +Y in all.
    EXPECT_NEAR(level.GetPosition().x, -100.f * kHalfRoot2, 1e-3f);
    EXPECT_NEAR(level.GetPosition().y, -100.f * kHalfRoot2, 1e-3f);
}

// Turned over the vertical, the horizontal part of a forward move still
// follows the heading alone, away from where the camera looks.
TEST_F(View3DCameraTest, ForwardOverTheVerticalFollowsTheHeading)
{
    View3D view(world, Window());
    // Each angle is first cancelled to 0, then X gets 180 more, which gives t = π and ψ = 0.
    view.Rotate(-5.4977875f / kDegree + 180.f, 0.f, -5.4977875f / kDegree);
    ASSERT_NEAR(view.GetTurnAngleX(), 3.14159265f, 1e-4f);
    ASSERT_NEAR(view.GetTurnAngleZ(), 0.f, 1e-4f);
    const std::array<float, 16> m = view.ComputeCameraMatrix();
    // Looks along -Y now ...
    EXPECT_NEAR(-Column(m, 2).y, -1.f, 1e-4f);
    view.Move(0.f, 1.f, 0.f);
    // ... but moves toward +Y.
    EXPECT_NEAR(-view.GetPosition().y, 1.f, 1e-4f);
}

// The directions that the matrix gives for any heading and pitch, and the
// translation row that puts the camera point at the eye.
TEST_F(View3DCameraTest, MatrixGivesTheCameraDirectionsAndEye)
{
    // The pairs are X and Z turns in degrees. They include turns past 180 and negative ones, so
    // the angles come out wrapped.
    const std::vector<std::array<float, 2>> turns = {{0.f, 0.f},   {45.f, 45.f},  {90.f, 0.f},
                                                      {-90.f, 30.f}, {10.f, -200.f}, {170.f, 95.f}};
    for (const auto& turn : turns)
    {
        SCOPED_TRACE(testing::Message() << "turn " << turn[0] << ", " << turn[1]);
        View3D view(world, Window());
        view.Rotate(turn[0], 0.f, turn[1]);
        view.Move(3.f, 5.f, -7.f);
        const float t = view.GetTurnAngleX();
        const float psi = view.GetTurnAngleZ();
        const std::array<float, 16> m = view.ComputeCameraMatrix();

        ExpectNear(Column(m, 0), Direction{std::cos(psi), std::sin(psi), 0.f}, 1e-5f);
        ExpectNear(Column(m, 1),
                   Direction{std::sin(psi) * std::sin(t), -std::cos(psi) * std::sin(t), std::cos(t)},
                   1e-5f);
        const Direction back = Column(m, 2);
        ExpectNear(Direction{-back.x, -back.y, -back.z},
                   Direction{-std::sin(psi) * std::cos(t), std::cos(psi) * std::cos(t), std::sin(t)},
                   1e-5f);

        // Row 3 is the position turned by the rotation's transpose.
        const sf::Vector3f p = view.GetPosition();
        for (int j = 0; j < 3; ++j)
        {
            const Direction axis = Column(m, j);
            EXPECT_NEAR(m[12 + j], p.x * axis.x + p.y * axis.y + p.z * axis.z, 1e-3f);
            // The last column is zero and row 3 holds the translation, as in a matrix stored
            // column by column in the OpenGL manner.
            EXPECT_EQ(m[j * 4 + 3], 0.f);
        }
        EXPECT_EQ(m[15], 1.f);
    }
}

// Empty is black; a live cell at t = age / 255 is (t, 1 - t, 1 - t) in
// population 1 and (1 - t, 0.5 - t, t) in any other, whose green goes
// below 0, unclamped, past age 127. Alpha is always 1.
TEST_F(View3DCameraTest, CellHeightsAndColours)
{
    View3D view(world, Window());
    struct Case
    {
        Cell cell;
        float height;
        CellColor color;
    };
    // A live cell's height is its age plus 5, so 1 gives 6, 100 gives 105 and 255 gives 260; an
    // empty cell's height is 0.
    const std::vector<Case> cases = {
        {{0, 1}, 0.f, {0.f, 0.f, 0.f, 1.f}},
        {{0, 7}, 0.f, {0.f, 0.f, 0.f, 1.f}},
        {{1, 1}, 6.f, {0.0039216f, 0.9960784f, 0.9960784f, 1.f}},
        {{1, 2}, 6.f, {0.9960784f, 0.4960784f, 0.0039216f, 1.f}},
        {{100, 1}, 105.f, {0.3921569f, 0.6078431f, 0.6078431f, 1.f}},
        {{100, 2}, 105.f, {0.6078431f, 0.1078431f, 0.3921569f, 1.f}},
        {{200, 3}, 205.f, {0.2156863f, -0.2843137f, 0.7843137f, 1.f}},
        {{255, 1}, 260.f, {1.f, 0.f, 0.f, 1.f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "age " << c.cell.age << " population " << c.cell.population);
        EXPECT_EQ(view.GetCellHeight(c.cell), c.height);
        const CellColor actual = view.GetCellColor(c.cell);
        EXPECT_NEAR(actual.red, c.color.red, 1e-6f);
        EXPECT_NEAR(actual.green, c.color.green, 1e-6f);
        EXPECT_NEAR(actual.blue, c.color.blue, 1e-6f);
        EXPECT_EQ(actual.alpha, c.color.alpha);
    }
}

TEST_F(View3DCameraTest, CellSizeFollowsTheWindowsSmallerSide)
{
    View3D view(world, Window());
    struct Case
    {
        unsigned int width;
        unsigned int height;
        std::uint32_t grid;
        std::int32_t cell;
    };
    // The grid takes the smaller window side, and the cell size is that divided by 64 and
    // truncated: 480/64 = 7, 600/64 = 9, 63/64 = 0 and 64/64 = 1.
    const std::vector<Case> cases = {
        {640, 480, 480, 7}, {800, 600, 600, 9}, {480, 640, 480, 7}, {640, 63, 63, 0}, {64, 64, 64, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " by " << c.height);
        Resize(c.width, c.height);
        EXPECT_EQ(view.GetGridPixels(), c.grid);
        EXPECT_EQ(view.GetCellPixels(), c.cell);
    }
}

TEST_F(View3DCameraTest, EmptyGridHasNoCellSize)
{
    World none(0);
    View3D view(none, Window());
    // A world of size 0 gives a cell size of 0.
    EXPECT_EQ(view.GetCellPixels(), 0);
}

TEST_F(View3DCameraTest, HelpTextListsTheWindowsOwnControls)
{
    const std::string& text = View3D::GetHelpText();
    // getline drops the final '\n', so the 173 characters split into the 16 lines below, with the
    // leading '\n' giving the first empty line.
    EXPECT_EQ(text.size(), 173u);
    EXPECT_EQ(text.front(), '\n');
    EXPECT_EQ(text.back(), '\n');

    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    const std::vector<std::string> expected = {
        "",         "Controls:",     "i = toggle info", "g = toggle grid", "",
        "Look: Hold left", "mouse button", "and move mouse", "", "w = forward",
        "s = back", "a = strafe left", "d = strafe right", "q = up", "e = down",
        "shift = speed",
    };
    EXPECT_EQ(lines, expected);
}

// 150 pixels left of the right edge, 10 down, at any width; a window
// narrower than that puts the text partly off the left edge.
TEST_F(View3DCameraTest, HelpTextStandsNearTheTopRightCorner)
{
    View3D view(world, Window());
    struct Case
    {
        unsigned int width;
        float x;
    };
    // x is the width minus 150, so 640 gives 490 and 100 gives -50; y stays at 10.
    const std::vector<Case> cases = {{640, 490.f}, {740, 590.f}, {150, 0.f}, {100, -50.f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "width " << c.width);
        Resize(c.width, 480);
        const sf::Vector2f at = view.GetInfoPosition();
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, 10.f);
    }
}

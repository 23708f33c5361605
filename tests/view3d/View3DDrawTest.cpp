#include "view3d/View3D.hpp"

#include "tests/view3d/TestWindow.hpp"
#include "world/World.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/OpenGL.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{

// The frame that View3D::Draw has just shown, read back after the swap.
// Mesa's software driver under Xvfb copies the back buffer to the window
// and keeps it, while its front buffer reads back black; reading the back
// buffer is also immune to other windows covering this one. Row 0 is the
// top of the window.
class Frame
{
public:
    explicit Frame(AppWindow& window)
        : width(window.getSize().x), height(window.getSize().y), pixels(width * height * 4)
    {
        static_cast<void>(window.setActive(true));
        glFinish();
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        std::vector<sf::Uint8> flipped(pixels.size());
        glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA,
                     GL_UNSIGNED_BYTE, flipped.data());
        for (unsigned int y = 0; y < height; ++y)
            std::copy_n(flipped.begin() + (height - 1 - y) * width * 4, width * 4,
                        pixels.begin() + y * width * 4);
        static_cast<void>(window.setActive(false));
    }

    sf::Color At(unsigned int x, unsigned int y) const
    {
        const sf::Uint8* p = &pixels[(y * width + x) * 4];
        return sf::Color(p[0], p[1], p[2]);
    }

    // Counts the pixels of a region for which the test holds.
    int Count(sf::IntRect region, const std::function<bool(sf::Color)>& test) const
    {
        int count = 0;
        for (int y = region.top; y < region.top + region.height; ++y)
            for (int x = region.left; x < region.left + region.width; ++x)
                count += test(At(static_cast<unsigned int>(x), static_cast<unsigned int>(y))) ? 1 : 0;
        return count;
    }

    // The smallest rectangle around the pixels for which the test holds;
    // empty when there are none.
    sf::IntRect Bounds(const std::function<bool(sf::Color)>& test, sf::IntRect region) const
    {
        int left = INT_MAX;
        int top = INT_MAX;
        int right = -1;
        int bottom = -1;
        for (int y = region.top; y < region.top + region.height; ++y)
            for (int x = region.left; x < region.left + region.width; ++x)
                if (test(At(static_cast<unsigned int>(x), static_cast<unsigned int>(y))))
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        if (right < 0)
            return sf::IntRect();
        return sf::IntRect(left, top, right - left + 1, bottom - top + 1);
    }

    sf::IntRect Bounds(const std::function<bool(sf::Color)>& test) const
    {
        return Bounds(test, Whole());
    }

    sf::IntRect Whole() const
    {
        return sf::IntRect(0, 0, static_cast<int>(width), static_cast<int>(height));
    }

    // With CORVANE_SAVE_FRAMES set, keeps the frame as a PNG to look at.
    void Save(const std::string& name) const
    {
        if (std::getenv("CORVANE_SAVE_FRAMES") == nullptr)
            return;
        // The window ignores alpha; the cleared sky has 0.
        std::vector<sf::Uint8> opaque = pixels;
        for (std::size_t i = 3; i < opaque.size(); i += 4)
            opaque[i] = 255;
        sf::Image image;
        image.create(width, height, opaque.data());
        image.saveToFile(name + ".png");
    }

private:
    unsigned int width;
    unsigned int height;
    std::vector<sf::Uint8> pixels;
};

bool IsBlack(sf::Color c)
{
    return c.r == 0 && c.g == 0 && c.b == 0;
}

// The grid lines' colour (0.2, 0.2, 0.3), give or take rounding.
bool IsLine(sf::Color c)
{
    return c.r >= 50 && c.r <= 52 && c.g == c.r && c.b >= 75 && c.b <= 78;
}

bool IsWhitish(sf::Color c)
{
    return c.r > 200 && c.g > 200 && c.b > 200;
}

class View3DDrawTest : public TestWindow
{
protected:
    void SetUp() override
    {
        TestWindow::SetUp();
        view = std::make_unique<View3D>(world, Window());
    }

    // Mesa's software driver takes a new window size in at a swap, so the
    // first frame after a resize is drawn at the old size: draw twice.
    Frame Draw()
    {
        view->Draw();
        view->Draw();
        return Frame(Window());
    }

    World world{64};
    std::unique_ptr<View3D> view;
};

} // namespace

TEST_F(View3DDrawTest, EmptyFieldIsBlackWithoutLines)
{
    view->SetShowInfo(false);
    const Frame frame = Draw();
    frame.Save("view3d_empty");
    EXPECT_EQ(frame.Count(frame.Whole(), IsBlack), 640 * 480);
}

// The start camera looks across the field at its far corner (row 0, last
// column at (441, 448, 0)), which projects to about (316.7, 60.9). The
// right corner (441, 7, 0) lies far off the centre column, so it shows the
// aspect ratio: seen from the eye it is 306.9 right, 47.2 up and 400.8
// ahead, so with tan 30 = 0.577 and aspect 4/3 it lands at
// x = 320 (1 + 306.9 / (400.8 * 0.577 * 4/3)) = 638.3 and
// y = 240 (1 - 47.2 / (400.8 * 0.577)) = 191.0; with aspect 1 it would be
// at x = 744, off the frame.
TEST_F(View3DDrawTest, GridLinesShowOverTheFlatField)
{
    view->SetShowInfo(false);
    view->SetShowGrid(true);
    const Frame shown = Draw();
    shown.Save("view3d_grid");
    // Nothing but lines and the black field and sky.
    EXPECT_EQ(shown.Count(shown.Whole(), IsLine) + shown.Count(shown.Whole(), IsBlack), 640 * 480);
    const sf::IntRect lines = shown.Bounds(IsLine);
    EXPECT_NEAR(lines.top, 61, 2);
    EXPECT_EQ(lines.top + lines.height, 480);
    EXPECT_EQ(lines.left, 0);
    EXPECT_NEAR(lines.left + lines.width, 638, 2);
    const sf::IntRect corner = shown.Bounds(IsLine, sf::IntRect(0, lines.top, 640, 1));
    EXPECT_NEAR(corner.left, 317, 2);
    const sf::IntRect right = shown.Bounds(IsLine, sf::IntRect(lines.left + lines.width - 1, 0, 1, 480));
    EXPECT_NEAR(right.top + right.height / 2, 191, 2);
    // Measured: 10484. Drawn after the surface, lines at its depth fail the
    // depth test and about two in five of these would be lost.
    EXPECT_NEAR(shown.Count(sf::IntRect(0, 240, 640, 240), IsLine), 10484, 300);

    view->SetShowGrid(false);
    const Frame hidden = Draw();
    EXPECT_EQ(hidden.Count(hidden.Whole(), IsLine), 0);
    EXPECT_EQ(hidden.Count(hidden.Whole(), IsBlack), 640 * 480);
}

// A 5 by 5 block of cells of age 100 around the point the start camera
// looks at stands 105 high; the middle of its top, (175, 182, 105), lies
// at about (313, 128) in the frame. Its top has the cells' own colour,
// fading to black toward the flat field.
TEST_F(View3DDrawTest, RaisedCellsStandWhereTheCameraLooks)
{
    view->SetShowInfo(false);
    for (std::int32_t row = 36; row <= 40; ++row)
        for (std::int32_t column = 23; column <= 27; ++column)
            world.GetCell(column, row) = Cell{100, 1};
    const Frame frame = Draw();
    frame.Save("view3d_cells");

    // Population 1 at age 100: (0.392, 0.608, 0.608), that is (100, 155, 155).
    const auto isCellColour = [](sf::Color c) {
        return std::abs(c.r - 100) <= 3 && std::abs(c.g - 155) <= 3 && c.b == c.g;
    };
    const sf::IntRect top = frame.Bounds(isCellColour);
    EXPECT_GT(frame.Count(top, isCellColour), 500);
    EXPECT_NEAR(top.left + top.width / 2, 313, 6);
    EXPECT_NEAR(top.top + top.height / 2, 128, 6);
    // Both triangles of every square are drawn: well inside the top, some
    // 12 px to either side and 9 above and below its middle, every pixel
    // has the cells' colour, with no hole down to the black field.
    const sf::IntRect insideTop(301, 120, 24, 18);
    EXPECT_EQ(frame.Count(insideTop, isCellColour), insideTop.width * insideTop.height);
    // Below the top the sides fade, cyan all the way.
    const auto isFading = [](sf::Color c) { return c.g > 0 && c.g == c.b && c.r < c.g; };
    EXPECT_GT(frame.Count(sf::IntRect(280, 150, 70, 100), isFading), 3000);
    EXPECT_EQ(frame.Count(frame.Whole(), isFading), frame.Count(sf::IntRect(260, 100, 120, 180), isFading));
}

TEST_F(View3DDrawTest, HelpTextShowsAtTheTopRight)
{
    const Frame shown = Draw();
    shown.Save("view3d_help");
    const sf::IntRect text = shown.Bounds(IsWhitish);
    EXPECT_GT(shown.Count(text, IsWhitish), 500);
    EXPECT_NEAR(text.left, 490, 3);
    // The first line is empty, so "Controls:" starts one line below y = 10:
    // its capitals' tops at y = 38, measured, and "speed"'s descender ends
    // the text at y = 379.
    EXPECT_NEAR(text.top, 38, 2);
    EXPECT_NEAR(text.top + text.height, 379, 2);

    view->SetShowInfo(false);
    const Frame hidden = Draw();
    EXPECT_EQ(hidden.Count(hidden.Whole(), IsWhitish), 0);
}

// The drawing follows a resized window: viewport, aspect ratio, cell size
// (9, so the far corner is (567, 576, 0), near (395.6, 25.9)) and the help
// text's place.
TEST_F(View3DDrawTest, DrawingFollowsAResize)
{
    view->SetShowGrid(true);
    Resize(800, 600);
    const Frame frame = Draw();
    frame.Save("view3d_resized");
    const sf::IntRect lines = frame.Bounds(IsLine);
    EXPECT_NEAR(lines.top, 26, 2);
    EXPECT_EQ(lines.top + lines.height, 600);
    EXPECT_NEAR(lines.left + lines.width, 800, 4);
    const sf::IntRect corner = frame.Bounds(IsLine, sf::IntRect(0, lines.top, 800, 1));
    EXPECT_NEAR(corner.left, 396, 2);
    EXPECT_NEAR(frame.Bounds(IsWhitish).left, 650, 3);
}

// A window narrower than the help text's margin puts the text partly off
// its left edge instead of far off to the right.
TEST_F(View3DDrawTest, NarrowWindowCutsTheHelpTextAtTheLeft)
{
    Resize(100, 480);
    const Frame frame = Draw();
    frame.Save("view3d_narrow");
    EXPECT_GT(frame.Count(frame.Whole(), IsWhitish), 100);
    EXPECT_EQ(frame.Bounds(IsWhitish).left, 0);
}

TEST_F(View3DDrawTest, LoadsTheCameraMatrixOfTheFrame)
{
    view->Rotate(10.f, 0.f, 20.f);
    view->Move(1.f, 2.f, 3.f);
    view->Draw();
    EXPECT_EQ(view->GetMatrix(), view->ComputeCameraMatrix());

    static_cast<void>(Window().setActive(true));
    std::array<float, 16> loaded{};
    glGetFloatv(GL_MODELVIEW_MATRIX, loaded.data());
    static_cast<void>(Window().setActive(false));
    EXPECT_EQ(loaded, view->GetMatrix());
}

TEST_F(View3DDrawTest, GridWithoutCellsDrawsNothing)
{
    World none(0);
    View3D empty(none, Window());
    empty.SetShowGrid(true);
    empty.SetShowInfo(false);
    empty.Draw();
    const Frame frame(Window());
    EXPECT_EQ(frame.Count(frame.Whole(), IsBlack), 640 * 480);
}

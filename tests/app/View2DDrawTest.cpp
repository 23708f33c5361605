#include "app/View2D.hpp"
#include "tests/app/TestWindow.hpp"
#include "world/World.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/OpenGL.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// A frame read back from the window, addressed in window pixels from the
// top-left corner.
class Frame
{
public:
    // What is drawn into the current GL context's back buffer.
    static Frame ReadBack(unsigned int width, unsigned int height, GLenum buffer = GL_BACK)
    {
        std::vector<sf::Uint8> rows(std::size_t(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(buffer);
        glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA, GL_UNSIGNED_BYTE,
                     rows.data());
        // GL's rows run from the bottom up.
        Frame frame;
        frame.image.create(width, height);
        for (unsigned int y = 0; y < height; ++y)
            for (unsigned int x = 0; x < width; ++x)
            {
                const sf::Uint8* p = &rows[(std::size_t(height - 1 - y) * width + x) * 4];
                frame.image.setPixel(x, y, sf::Color(p[0], p[1], p[2]));
            }
        return frame;
    }

    static Frame Of(const sf::Image& image)
    {
        Frame frame;
        frame.image = image;
        return frame;
    }

    sf::Color At(unsigned int x, unsigned int y) const
    {
        return image.getPixel(x, y);
    }

    sf::Vector2u GetSize() const
    {
        return image.getSize();
    }

    // The frame as a PNG in CORVANE_FRAME_DIR, when set, for a person to look at.
    void Save(const std::string& name) const
    {
        const char* folder = std::getenv("CORVANE_FRAME_DIR");
        if (folder != nullptr)
            image.saveToFile(std::string(folder) + "/" + name + ".png");
    }

private:
    sf::Image image;
};

// The GL state that the frame's own drawing relies on.
struct GlState
{
    GLboolean blend = GL_FALSE;
    GLboolean texture = GL_FALSE;
    GLboolean depthTest = GL_FALSE;
    GLboolean depthMask = GL_FALSE;
    GLint matrixMode = 0;
    GLint viewport[4] = {};
    GLfloat projection[16] = {};
    GLfloat modelView[16] = {};
    GLfloat color[4] = {};

    static GlState Read()
    {
        GlState state;
        state.blend = glIsEnabled(GL_BLEND);
        state.texture = glIsEnabled(GL_TEXTURE_2D);
        state.depthTest = glIsEnabled(GL_DEPTH_TEST);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &state.depthMask);
        glGetIntegerv(GL_MATRIX_MODE, &state.matrixMode);
        glGetIntegerv(GL_VIEWPORT, state.viewport);
        glGetFloatv(GL_PROJECTION_MATRIX, state.projection);
        glGetFloatv(GL_MODELVIEW_MATRIX, state.modelView);
        glGetFloatv(GL_CURRENT_COLOR, state.color);
        return state;
    }
};

class View2DDrawTest : public MainWindowTest
{
protected:
    // One frame as Draw makes it, read back before it is shown.
    Frame DrawFrame()
    {
        const sf::Vector2u size = window->getSize();
        EXPECT_TRUE(window->setActive(true));
        view->SetupProjection();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        view->DrawGridLines();
        view->DrawCells();
        beforeText = GlState::Read();
        view->DrawInfo();
        afterText = GlState::Read();
        glFinish();
        Frame frame = Frame::ReadBack(size.x, size.y);
        window->Display();
        EXPECT_TRUE(window->setActive(false));
        return frame;
    }

    GlState beforeText;
    GlState afterText;
};

const sf::Color kBlack(0, 0, 0);

bool IsLineColor(const sf::Color& c)
{
    // (0.2, 0.2, 0.3) in 8 bits.
    return c.r == 51 && c.g == 51 && (c.b == 76 || c.b == 77);
}

bool IsWhite(const sf::Color& c)
{
    return c.r > 240 && c.g > 240 && c.b > 240;
}

// The lattice of 63 by 63 squares between cell centres: on a 9-pixel grid
// its lines land on pixels 9k + 4, from 4 to 571.
bool OnLattice(unsigned int x, unsigned int y)
{
    const bool inX = x >= 4 && x <= 571;
    const bool inY = y >= 4 && y <= 571;
    return (x % 9 == 4 && inX && inY) || (y % 9 == 4 && inX && inY);
}

int CountWhite(const Frame& frame, unsigned int left, unsigned int top, unsigned int right, unsigned int bottom)
{
    int count = 0;
    for (unsigned int y = top; y < bottom; ++y)
        for (unsigned int x = left; x < right; ++x)
            count += IsWhite(frame.At(x, y)) ? 1 : 0;
    return count;
}

// The first column with a white pixel between two rows; -1 when none has.
int LeftmostWhite(const Frame& frame, unsigned int top, unsigned int bottom)
{
    for (unsigned int x = 0; x < frame.GetSize().x; ++x)
        for (unsigned int y = top; y < bottom; ++y)
            if (IsWhite(frame.At(x, y)))
                return static_cast<int>(x);
    return -1;
}

TEST_F(View2DDrawTest, EmptyWorldShowsTheLatticeOnBlack)
{
    const Frame frame = DrawFrame();
    frame.Save("empty");
    int wrong = 0;
    for (unsigned int y = 0; y < 600; ++y)
    {
        for (unsigned int x = 0; x < 576; ++x)
        {
            // A line's last pixel is left out, so a corner of the lattice
            // may stay black.
            const bool corner = (x == 4 || x == 571) && (y == 4 || y == 571);
            const sf::Color c = frame.At(x, y);
            const bool ok = OnLattice(x, y) ? IsLineColor(c) || (corner && c == kBlack) : c == kBlack;
            if (!ok && wrong++ < 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(c.r) << ", " << int(c.g) << ", "
                              << int(c.b);
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(View2DDrawTest, LiveCellsShadeTowardsTheirNeighboursBetweenTheLines)
{
    SetCell(10, 10, 1, 1); // centre at pixel (94, 94)
    SetCell(20, 30, 1, 2); // centre at pixel (184, 274)
    const Frame frame = DrawFrame();
    frame.Save("cells");

    for (int dx : {-1, 1})
    {
        for (int dy : {-1, 1})
        {
            SCOPED_TRACE(testing::Message() << "offset (" << dx << ", " << dy << ")");
            // Next to the centre: nearly the cell's own colour, cyan for
            // population 1 at birth, orange for population 2.
            const sf::Color cyan = frame.At(unsigned(94 + dx), unsigned(94 + dy));
            EXPECT_LE(cyan.r, 10);
            EXPECT_GE(cyan.g, 180);
            EXPECT_GE(cyan.b, 180);
            const sf::Color orange = frame.At(unsigned(184 + dx), unsigned(274 + dy));
            EXPECT_GE(orange.r, 180);
            EXPECT_GE(orange.g, 80);
            EXPECT_LE(orange.g, 130);
            EXPECT_LE(orange.b, 10);
        }
    }
    // Fading out towards the neighbours' centres, black beyond them.
    const sf::Color fading = frame.At(101, 101);
    EXPECT_GT(fading.g, 0);
    EXPECT_LT(fading.g, frame.At(95, 95).g);
    EXPECT_EQ(frame.At(105, 105), kBlack);
    EXPECT_EQ(frame.At(83, 83), kBlack);

    // The lines keep their colour across the gradient.
    for (unsigned int i = 86; i <= 102; ++i)
    {
        EXPECT_TRUE(IsLineColor(frame.At(94, i))) << "at (94, " << i << ")";
        EXPECT_TRUE(IsLineColor(frame.At(i, 94))) << "at (" << i << ", 94)";
    }
}

TEST_F(View2DDrawTest, TheHalfCellBorderStaysBlack)
{
    SetCell(0, 0, 255, 1);
    SetCell(63, 63, 255, 1);
    SetCell(0, 63, 255, 1);
    const Frame frame = DrawFrame();
    for (unsigned int i = 0; i < 576; ++i)
    {
        for (unsigned int edge : {0u, 1u, 2u, 3u, 572u, 573u, 574u, 575u})
        {
            ASSERT_EQ(frame.At(i, edge), kBlack) << "at (" << i << ", " << edge << ")";
            ASSERT_EQ(frame.At(edge, i), kBlack) << "at (" << edge << ", " << i << ")";
        }
    }
    // Inside the mesh the red of an old population-1 cell shows.
    for (const sf::Vector2u& p : {sf::Vector2u(5, 5), sf::Vector2u(570, 570), sf::Vector2u(5, 570)})
    {
        const sf::Color red = frame.At(p.x, p.y);
        EXPECT_GE(red.r, 180) << "at (" << p.x << ", " << p.y << ")";
        EXPECT_LE(red.g, 10);
    }
}

TEST_F(View2DDrawTest, PanelAndCreditAreWhiteTextRightOfTheGrid)
{
    const Frame frame = DrawFrame();
    EXPECT_EQ(CountWhite(frame, 0, 0, 576, 600), 0);
    EXPECT_EQ(CountWhite(frame, 576, 0, 800, 10), 0);
    // The panel from y = 10, the credit line from y = 560.
    EXPECT_GT(CountWhite(frame, 576, 10, 800, 40), 50);
    EXPECT_GT(CountWhite(frame, 576, 40, 800, 500), 1000);
    EXPECT_EQ(CountWhite(frame, 576, 530, 800, 560), 0);
    EXPECT_GT(CountWhite(frame, 576, 560, 800, 600), 50);
    // Both start at the grid's right edge, 9 x 64, not at the window's
    // smaller side (600): the first glyphs' left bearing is a pixel or two.
    EXPECT_NEAR(LeftmostWhite(frame, 10, 500), 577, 2);
    EXPECT_NEAR(LeftmostWhite(frame, 560, 600), 578, 2);
}

TEST_F(View2DDrawTest, TextLeavesTheFramesGlStateAsItFoundIt)
{
    DrawFrame();
    EXPECT_FALSE(afterText.blend);
    EXPECT_FALSE(afterText.texture);
    EXPECT_TRUE(afterText.depthTest);
    EXPECT_TRUE(afterText.depthMask);
    EXPECT_EQ(afterText.matrixMode, beforeText.matrixMode);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(afterText.viewport[i], beforeText.viewport[i]);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(afterText.projection[i], beforeText.projection[i]);
        EXPECT_EQ(afterText.modelView[i], beforeText.modelView[i]);
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(afterText.color[i], beforeText.color[i]);
}

TEST_F(View2DDrawTest, TextLeavesNoStateForTheNextFrame)
{
    SetCell(10, 10, 1, 1);
    SetCell(30, 40, 200, 2);
    // The first frame of a new window is drawn before any text.
    const Frame first = DrawFrame();
    const Frame second = DrawFrame();
    const Frame third = DrawFrame();
    int differing = 0;
    for (unsigned int y = 0; y < 600; ++y)
        for (unsigned int x = 0; x < 576; ++x)
            differing += (first.At(x, y) != second.At(x, y) || first.At(x, y) != third.At(x, y)) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

TEST_F(View2DDrawTest, DrawingFollowsAResizedWindow)
{
    ResizeTestWindow(*window, 1024, 768);
    // Mesa takes the new size for the window's buffers at the next display,
    // as it would after the program's first frame at the new size.
    DrawFrame();
    const Frame frame = DrawFrame();
    frame.Save("resized");
    // Cell size 12: vertical lines every 12 pixels from the first cell's
    // centre to the last's, across a row between two horizontal lines.
    std::vector<unsigned int> lines;
    for (unsigned int x = 0; x < 1024; ++x)
        if (IsLineColor(frame.At(x, 12 * 20 + 9)))
            lines.push_back(x);
    ASSERT_EQ(lines.size(), 64u);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], lines[0] + 12 * i);
    EXPECT_GE(lines[0], 5u);
    EXPECT_LE(lines[0], 6u);
    // The panel starts at 768 and the credit line at 728.
    EXPECT_EQ(CountWhite(frame, 0, 0, 768, 768), 0);
    EXPECT_GT(CountWhite(frame, 768, 10, 1024, 500), 1000);
    EXPECT_GT(CountWhite(frame, 768, 728, 1024, 768), 50);
}

TEST_F(View2DDrawTest, NoGridAtCellSize0)
{
    ResizeTestWindow(*window, 800, 63);
    SetCell(0, 0, 1, 1);
    DrawFrame();
    const Frame frame = DrawFrame();
    // Only the text shows, from x = 0.
    int drawn = 0;
    for (unsigned int y = 0; y < 63; ++y)
        for (unsigned int x = 0; x < 800; ++x)
            drawn += IsLineColor(frame.At(x, y)) ? 1 : 0;
    EXPECT_EQ(drawn, 0);
    EXPECT_GT(CountWhite(frame, 0, 10, 200, 63), 50);
    EXPECT_NEAR(LeftmostWhite(frame, 0, 63), 1, 2);
}

TEST_F(View2DDrawTest, CreditLineStaysInALowWindow)
{
    // Under 40 pixels high the credit line goes to the top: its glyphs are
    // the only ones above the panel's y = 10.
    ResizeTestWindow(*window, 800, 30);
    DrawFrame();
    const Frame frame = DrawFrame();
    frame.Save("low");
    EXPECT_GT(CountWhite(frame, 0, 0, 200, 10), 10);
}

TEST_F(View2DDrawTest, DrawShowsTheFrameOnScreen)
{
    SetCell(10, 10, 1, 1);
    const Frame expected = DrawFrame();
    // Another frame on screen first, and another window over this one, as
    // a test running beside this one may open.
    SetCell(40, 40, 1, 2);
    DrawFrame();
    SetCell(40, 40, 0, 0);
    std::unique_ptr<AppWindow> cover = MakeTestWindow(800, 600);
    cover->clear(sf::Color::Red);
    cover->display();

    view->Draw();
    const Frame shown = Frame::Of(CaptureWindow(*window));
    shown.Save("screen");
    ASSERT_EQ(shown.GetSize(), expected.GetSize());
    int differing = 0;
    for (unsigned int y = 0; y < 600; ++y)
        for (unsigned int x = 0; x < 800; ++x)
            differing += shown.At(x, y) != expected.At(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

} // namespace

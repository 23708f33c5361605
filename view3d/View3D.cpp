#include "view3d/View3D.hpp"

#include "common/AppWindow.hpp"
#include "common/TextOverlay.hpp"
#include "world/World.hpp"

#include <SFML/Graphics/Text.hpp>
#include <SFML/OpenGL.hpp>

#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace
{

// Single-precision constants, so the camera turns and moves exactly alike
// on every platform.
const float kRadiansPerDegree = 0.017453292f;
const float kFullTurn = 6.2831855f;
const float kQuarterTurn = 1.5707964f;

// One correction only: a turn of a full circle or more in one call stays
// outside 0..2pi until a later turn corrects it again.
void Turn(float& angle, float degrees)
{
    angle = angle + degrees * kRadiansPerDegree;
    if (angle >= kFullTurn)
        angle = angle - kFullTurn;
    else if (angle < 0.f)
        angle = angle + kFullTurn;
}

const std::string kHelpText = std::string("\nControls:\ni = toggle info\ng = toggle grid\n")
                              + "\nLook: Hold left\nmouse button\nand move mouse\n\n"
                              + "w = forward\n"
                              + "s = back\n"
                              + "a = strafe left\n"
                              + "d = strafe right\n"
                              + "q = up\n"
                              + "e = down\n"
                              + "shift = speed\n";

const float kInfoMarginRight = 150.f;
const float kInfoTop = 10.f;

} // namespace

View3D::View3D(World& world_, AppWindow& window_)
    : window(&window_),
      world(&world_),
      showGrid(false),
      showInfo(true),
      position(0.f, 0.f, 0.f),
      matrix{1.f, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f},
      baseAngleX(kQuarterTurn),
      baseAngleY(0.f),
      baseAngleZ(0.f),
      turnAngleY(0.f),
      turnAngleZ(0.f),
      turnAngleX(0.f),
      fontFile("meridian.ttf"),
      charSize(20.f),
      font()
{
    // A missing font is not fatal: SFML reports it, and the text then draws
    // with an empty font. SFML 2.5 takes the size when text is drawn.
    static_cast<void>(font.loadFromFile(fontFile));

    // The start camera stands at (0, 0, 250) looking 45 degrees down across
    // the field.
    Rotate(-45.f, 0.f, -45.f);
    position = sf::Vector3f(-0.f, -0.f, -250.f);
}

void View3D::SetShowGrid(bool show)
{
    showGrid = show;
}

bool View3D::IsShowGrid() const
{
    return showGrid;
}

void View3D::SetShowInfo(bool show)
{
    showInfo = show;
}

bool View3D::IsShowInfo() const
{
    return showInfo;
}

void View3D::Move(float leftward, float forward, float downward)
{
    // The turn about Y is always 0, so the heading and the pitch alone
    // decide the directions. The forward step is not normalised: looking
    // down, it carries the camera down as well as along its heading.
    const float heading = baseAngleZ + turnAngleZ;
    const float pitch = baseAngleX + turnAngleX;
    position.x = position.x + forward * std::cos(heading - kQuarterTurn);
    position.y = position.y + forward * std::sin(heading - kQuarterTurn);
    position.z = position.z + forward * std::cos(pitch);
    position.x = position.x + leftward * std::cos(heading);
    position.y = position.y + leftward * std::sin(heading);
    position.z = position.z + downward;
}

void View3D::Rotate(float degreesX, float degreesY, float degreesZ)
{
    Turn(turnAngleX, degreesX);
    Turn(turnAngleY, degreesY);
    Turn(turnAngleZ, degreesZ);
}

const sf::Vector3f& View3D::GetPosition() const
{
    return position;
}

float View3D::GetTurnAngleX() const
{
    return turnAngleX;
}

float View3D::GetTurnAngleY() const
{
    return turnAngleY;
}

float View3D::GetTurnAngleZ() const
{
    return turnAngleZ;
}

const std::array<float, 16>& View3D::GetMatrix() const
{
    return matrix;
}

std::array<float, 16> View3D::ComputeCameraMatrix() const
{
    const float halfX = (baseAngleX + turnAngleX) * 0.5f;
    const float halfY = (baseAngleY + turnAngleY) * 0.5f;
    const float halfZ = (baseAngleZ + turnAngleZ) * 0.5f;
    const float c1 = std::cos(halfX);
    const float s1 = std::sin(halfX);
    const float c2 = std::cos(halfY);
    const float s2 = std::sin(halfY);
    const float c3 = std::cos(halfZ);
    const float s3 = std::sin(halfZ);

    // The orientation as a quaternion: about X, then Y, then Z, all about
    // the fixed axes.
    float x = s1 * c2 * c3 - c1 * s2 * s3;
    float y = c1 * s2 * c3 + s1 * c2 * s3;
    float z = c1 * c2 * s3 - s1 * s2 * c3;
    float w = c1 * c2 * c3 + s1 * s2 * s3;
    const float inverseLength = 1.f / std::sqrt(x * x + y * y + z * z + w * w);
    x *= inverseLength;
    y *= inverseLength;
    z *= inverseLength;
    w *= inverseLength;

    const float r[3][3] = {
        {1.f - 2.f * (y * y + z * z), 2.f * (x * y - z * w), 2.f * (x * z + y * w)},
        {2.f * (x * y + z * w), 1.f - 2.f * (x * x + z * z), 2.f * (y * z - x * w)},
        {2.f * (x * z - y * w), 2.f * (y * z + x * w), 1.f - 2.f * (x * x + y * y)},
    };

    // The translation times the rotation, row by row. OpenGL reads it
    // column by column, so the scene is first moved by the position and
    // then turned by the transposed rotation.
    std::array<float, 16> result{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            result[i * 4 + j] = r[i][j];
    for (int j = 0; j < 3; ++j)
        result[12 + j] = position.x * r[0][j] + position.y * r[1][j] + position.z * r[2][j];
    result[15] = 1.f;
    return result;
}

void View3D::Draw()
{
    static_cast<void>(window->setActive(true));
    SetupProjection();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glMatrixMode(GL_MODELVIEW);
    matrix = ComputeCameraMatrix();
    glLoadMatrixf(matrix.data());

    // The lines go first: the surface drawn later at the same depth does
    // not cover them, since only strictly nearer fragments pass.
    if (showGrid)
        DrawGridLines();
    DrawTerrain();
    if (showInfo)
        DrawInfo();

    // AppWindow measures the frame here; flying is scaled by it.
    window->Display();
    static_cast<void>(window->setActive(false));
}

void View3D::SetupProjection()
{
    glClearDepth(1.0);
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);

    const sf::Vector2u size = window->getSize();
    // The drawing follows a resized window; SFML 2.5 leaves the viewport as
    // the context first had it.
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    // With no height the aspect ratio is not finite and nothing can be
    // seen anyway: keep the last projection.
    if (size.y == 0)
        return;

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60.0, static_cast<double>(size.x) / static_cast<double>(size.y), 1.0, 3000.0);
}

void View3D::SendCorner(std::int32_t column, std::int32_t row, std::int32_t x, std::int32_t y,
                        bool colored) const
{
    const Cell& cell = world->GetCell(column, row);
    if (colored)
    {
        const CellColor color = GetCellColor(cell);
        glColor3f(color.red, color.green, color.blue);
    }
    glVertex3f(static_cast<float>(x), static_cast<float>(y), GetCellHeight(cell));
}

template <typename Action>
void View3D::ForEachSquare(Action action) const
{
    // Squares span neighbouring cells, so none reaches past the last column
    // or row; row 0 lies at the top, the largest y.
    const std::int32_t size = world->GetSize();
    const std::int32_t cell = GetCellPixels();
    const std::int32_t top = cell * size;
    for (std::int32_t row = 0; row < size - 1; ++row)
    {
        for (std::int32_t column = 0; column < size - 1; ++column)
        {
            Square square;
            square.column = column;
            square.row = row;
            square.x0 = column * cell;
            square.x1 = square.x0 + cell;
            square.y0 = top - row * cell;
            square.y1 = square.y0 - cell;
            action(square);
        }
    }
}

void View3D::DrawTerrain()
{
    glBegin(GL_TRIANGLES);
    ForEachSquare([this](const Square& q) {
        SendCorner(q.column, q.row, q.x0, q.y0, true);
        SendCorner(q.column + 1, q.row, q.x1, q.y0, true);
        SendCorner(q.column + 1, q.row + 1, q.x1, q.y1, true);
        SendCorner(q.column, q.row, q.x0, q.y0, true);
        SendCorner(q.column + 1, q.row + 1, q.x1, q.y1, true);
        SendCorner(q.column, q.row + 1, q.x0, q.y1, true);
    });
    glEnd();
}

void View3D::DrawGridLines()
{
    glBegin(GL_LINES);
    ForEachSquare([this](const Square& q) {
        glColor3f(0.2f, 0.2f, 0.3f);
        // Top, bottom, left and right edges of the square.
        SendCorner(q.column, q.row, q.x0, q.y0, false);
        SendCorner(q.column + 1, q.row, q.x1, q.y0, false);
        SendCorner(q.column + 1, q.row + 1, q.x1, q.y1, false);
        SendCorner(q.column, q.row + 1, q.x0, q.y1, false);
        SendCorner(q.column, q.row, q.x0, q.y0, false);
        SendCorner(q.column, q.row + 1, q.x0, q.y1, false);
        SendCorner(q.column + 1, q.row, q.x1, q.y0, false);
        SendCorner(q.column + 1, q.row + 1, q.x1, q.y1, false);
    });
    glEnd();
}

void View3D::DrawInfo()
{
    sf::Text text(GetHelpText(), font, static_cast<unsigned int>(charSize));
    text.setPosition(GetInfoPosition());
    text.setFillColor(sf::Color(255, 255, 255, 255));
    DrawOverlayText(*window, text);
}

float View3D::GetCellHeight(const Cell& cell) const
{
    if (cell.age == 0)
        return 0.f;
    return static_cast<float>(cell.age) + 5.f;
}

std::uint32_t View3D::GetGridPixels() const
{
    const sf::Vector2u size = window->getSize();
    return std::min(size.x, size.y);
}

std::int32_t View3D::GetCellPixels() const
{
    // A grid without cells has no cell size; dividing by its size would trap.
    const std::int32_t size = world->GetSize();
    if (size <= 0)
        return 0;
    return static_cast<std::int32_t>(GetGridPixels()) / size;
}

CellColor View3D::GetCellColor(const Cell& cell) const
{
    return ::GetCellColor(cell);
}

const std::string& View3D::GetHelpText()
{
    return kHelpText;
}

sf::Vector2f View3D::GetInfoPosition() const
{
    // Formed as a signed float so a window narrower than the margin puts
    // the text partly off the left edge instead of wrapping around to
    // some four billion pixels.
    const float width = static_cast<float>(window->getSize().x);
    return sf::Vector2f(width - kInfoMarginRight, kInfoTop);
}

#include "app/View2D.hpp"

#include "common/AppWindow.hpp"
#include "common/TextOverlay.hpp"
#include "world/World.hpp"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/OpenGL.hpp>

#include <algorithm>
#include <sstream>

namespace
{

const char* const kControls =
    "\nControls:\nspace = start/stop\n+ = speed up\n- = speed down\n"
    "r = random\nc = clear\nleft click = add\nright click = remove\n"
    "1 = Switch to Player 1\n2 = Switch to Player 2\nw = toggle wrapping";

const char* OnOff(bool on)
{
    return on ? "on" : "off";
}

// The mesh square (c, r) joins the centres of the cells (c, r) to
// (c + 1, r + 1), in GL coordinates (y up, origin bottom-left).
struct Square
{
    float x0;
    float x1;
    float y0;
    float y1;
};

Square GetSquare(std::int32_t c, std::int32_t r, float cs, float height)
{
    const float half = cs * 0.5f;
    Square square;
    square.x0 = static_cast<float>(c) * cs + half;
    square.x1 = square.x0 + cs;
    square.y0 = height - static_cast<float>(r) * cs - half;
    square.y1 = height - static_cast<float>(r) * cs - cs - half;
    return square;
}

} // namespace

View2D::View2D(World& world_, AppWindow& window_)
    : window(&window_), world(&world_), fontFile("meridian.ttf"), charSize(20.f), player(1)
{
    // A missing font is no reason to stop: SFML reports it on stderr and
    // the panel is drawn with whatever the font holds.
    static_cast<void>(font.loadFromFile(fontFile));
}

std::uint16_t View2D::GetPlayer() const
{
    return player;
}

void View2D::SetPlayer(std::uint16_t player_)
{
    player = player_;
}

std::uint32_t View2D::GetGridPixels() const
{
    const sf::Vector2u size = window->getSize();
    return std::min(size.x, size.y);
}

std::int32_t View2D::GetCellPixels() const
{
    return static_cast<std::int32_t>(GetGridPixels()) / world->GetSize();
}

sf::Vector2i View2D::PixelToCell(std::int32_t x, std::int32_t y) const
{
    const std::int32_t cs = GetCellPixels();
    if (cs == 0)
        return sf::Vector2i(-1, -1);
    const std::int32_t n = world->GetSize();
    // Only the right and bottom sides are rejected; a negative component
    // is handed on, and callers read it as "no cell".
    const std::int32_t column = x / cs;
    if (column >= n)
        return sf::Vector2i(-1, -1);
    const std::int32_t row = y / cs;
    if (row >= n)
        return sf::Vector2i(-1, -1);
    return sf::Vector2i(column, row);
}

sf::Vector2i View2D::CellToPixel(std::int32_t column, std::int32_t row) const
{
    const std::int32_t cs = GetCellPixels();
    return sf::Vector2i(column * cs, row * cs);
}

float View2D::GetCellHeight(const Cell& cell) const
{
    return static_cast<float>(cell.age);
}

CellColor View2D::GetCellColor(const Cell& cell) const
{
    return ::GetCellColor(cell);
}

void View2D::Draw()
{
    static_cast<void>(window->setActive(true));
    SetupProjection();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Lines first: the cells' quads lie at the same depth and fail the
    // depth test wherever a line is, so the lines stay visible.
    DrawGridLines();
    DrawCells();
    DrawInfo();
    window->Display();
    static_cast<void>(window->setActive(false));
}

void View2D::SetupProjection()
{
    const sf::Vector2u size = window->getSize();
    const auto w = static_cast<GLsizei>(size.x);
    const auto h = static_cast<GLsizei>(size.y);
    glClearDepth(1.0);
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // The viewport follows a resized window: left at its creation size the
    // mesh would be squeezed into the old area and no longer line up with
    // the cells that the pointer edits.
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, static_cast<double>(size.x), 0.0, static_cast<double>(size.y), -100.0, 100.0);
}

void View2D::DrawGridLines()
{
    const std::int32_t n = world->GetSize();
    const auto cs = static_cast<float>(GetCellPixels());
    const auto h = static_cast<float>(window->getSize().y);

    glBegin(GL_LINES);
    for (std::int32_t r = 0; r < n - 1; ++r)
    {
        for (std::int32_t c = 0; c < n - 1; ++c)
        {
            const Square q = GetSquare(c, r, cs, h);
            glColor3f(0.2f, 0.2f, 0.3f);
            // Top, bottom, left and right edges.
            glVertex3f(q.x0, q.y0, 0.f);
            glVertex3f(q.x1, q.y0, 0.f);
            glVertex3f(q.x1, q.y1, 0.f);
            glVertex3f(q.x0, q.y1, 0.f);
            glVertex3f(q.x0, q.y0, 0.f);
            glVertex3f(q.x0, q.y1, 0.f);
            glVertex3f(q.x1, q.y0, 0.f);
            glVertex3f(q.x1, q.y1, 0.f);
        }
    }
    glEnd();
}

void View2D::DrawCells()
{
    const std::int32_t n = world->GetSize();
    const auto cs = static_cast<float>(GetCellPixels());
    const auto h = static_cast<float>(window->getSize().y);

    glBegin(GL_QUADS);
    for (std::int32_t r = 0; r < n - 1; ++r)
    {
        for (std::int32_t c = 0; c < n - 1; ++c)
        {
            const Square q = GetSquare(c, r, cs, h);
            const Cell* const corners[4] = {&world->GetCell(c, r), &world->GetCell(c + 1, r),
                                            &world->GetCell(c + 1, r + 1), &world->GetCell(c, r + 1)};
            const float xs[4] = {q.x0, q.x1, q.x1, q.x0};
            const float ys[4] = {q.y0, q.y0, q.y1, q.y1};
            for (int i = 0; i < 4; ++i)
            {
                const CellColor color = GetCellColor(*corners[i]);
                glColor3f(color.red, color.green, color.blue);
                glVertex3f(xs[i], ys[i], 0.f);
            }
        }
    }
    glEnd();
}

std::string View2D::GetInfoText(int pointerX, int pointerY) const
{
    std::ostringstream text;
    text << "Sim: " << OnOff(world->IsRunning()) << "\n";
    text << "Speed: " << 1.f / world->GetInterval() << "\n";

    const sf::Vector2i cell = PixelToCell(pointerX, pointerY);
    text << "( " << cell.x << ", " << cell.y << " )\n";
    const std::int32_t neighbours =
        (cell.x < 0 || cell.y < 0) ? -1 : world->CountNeighbours(cell.x, cell.y, 0);
    text << "n= " << neighbours << "\n";

    text << "Gen: " << world->GetGeneration() << "\n";
    text << "Player: " << GetPlayer() << "\n";

    const std::uint16_t none = world->GetNoPopulation().number;
    const Population& first = world->FindPopulation(1);
    if (first.number != none)
        text << "Population 1: " << first.count;
    const Population& second = world->FindPopulation(2);
    if (second.number != none)
        text << "\nPopulation 2: " << second.count;
    text << "\n";

    text << "Wrap: " << OnOff(world->IsWrapping()) << "\n";
    text << kControls;
    return text.str();
}

void View2D::DrawInfo()
{
    const InputState& input = window->GetInput();
    const auto size = static_cast<unsigned int>(charSize);
    const auto x = static_cast<float>(GetCellPixels() * world->GetSize());

    sf::Text panel(GetInfoText(input.GetMouseX(), input.GetMouseY()), font, size);
    panel.setPosition(x, 10.f);
    panel.setFillColor(sf::Color::White);
    DrawOverlayText(*window, panel);

    // Near the bottom edge; a window under 40 pixels high puts it at the
    // top rather than wrapping the unsigned height round.
    const unsigned int height = window->getSize().y;
    sf::Text credit("By: Orlith", font, size);
    credit.setPosition(x, static_cast<float>(height >= 40u ? height - 40u : 0u));
    credit.setFillColor(sf::Color::White);
    DrawOverlayText(*window, credit);
}

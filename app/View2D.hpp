#ifndef CORVANE_APP_VIEW2D_HPP
#define CORVANE_APP_VIEW2D_HPP

#include "common/CellColor.hpp"
#include "world/Cell.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <string>

class AppWindow;
class World;

// The main window's renderer: the grid from above as a shaded mesh with
// its lines, the information panel, and the mapping between pointer
// pixels and cells. Holds its window and world without owning them.
class View2D
{
public:
    View2D(World& world, AppWindow& window);

    std::uint16_t GetPlayer() const;
    void SetPlayer(std::uint16_t player);

    // The smaller side of the window, and that divided by the grid size.
    std::uint32_t GetGridPixels() const;
    std::int32_t GetCellPixels() const;
    // The cell under a pointer position, or (-1, -1) right of or below
    // the grid and whenever the cell size is 0.
    sf::Vector2i PixelToCell(std::int32_t x, std::int32_t y) const;
    sf::Vector2i CellToPixel(std::int32_t column, std::int32_t row) const;
    float GetCellHeight(const Cell& cell) const;
    CellColor GetCellColor(const Cell& cell) const;

    // One whole frame: projection, lines, cells, panel, display.
    void Draw();
    void SetupProjection();
    void DrawGridLines();
    void DrawCells();
    void DrawInfo();
    // The panel's text for a pointer position: the state, the cell under
    // the pointer and the controls.
    std::string GetInfoText(int pointerX, int pointerY) const;

private:
    AppWindow* window;
    World* world;
    std::string fontFile;
    float charSize;
    sf::Font font;
    std::uint16_t player;
};

#endif

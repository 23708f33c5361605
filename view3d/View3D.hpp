#ifndef CORVANE_VIEW3D_VIEW3D_HPP
#define CORVANE_VIEW3D_VIEW3D_HPP

#include "common/CellColor.hpp"
#include "world/Cell.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/System/Vector3.hpp>

#include <array>
#include <cstdint>
#include <string>

class AppWindow;
class World;

// The 3D window's renderer: a fly camera over the grid drawn as a coloured
// height field, with optional grid lines and help text.
class View3D
{
public:
    View3D(World& world, AppWindow& window);

    void SetShowGrid(bool show);
    bool IsShowGrid() const;
    void SetShowInfo(bool show);
    bool IsShowInfo() const;

    // Camera. Move takes scene units, Rotate degrees.
    void Move(float leftward, float forward, float downward);
    void Rotate(float degreesX, float degreesY, float degreesZ);

    // The camera's position is kept negated: the camera stands at minus this.
    const sf::Vector3f& GetPosition() const;
    float GetTurnAngleX() const;
    float GetTurnAngleY() const;
    float GetTurnAngleZ() const;
    // The model-view matrix of the last frame, row by row.
    const std::array<float, 16>& GetMatrix() const;
    // The model-view matrix for the camera as it stands now, row by row:
    // rows 0 to 2 are the rotation, row 3 the turned translation.
    std::array<float, 16> ComputeCameraMatrix() const;

    // One whole frame: projection, camera, grid lines, terrain, help text.
    void Draw();
    void SetupProjection();
    void DrawTerrain();
    void DrawGridLines();
    void DrawInfo();

    float GetCellHeight(const Cell& cell) const;
    // The smaller side of the window, and that divided by the grid size.
    std::uint32_t GetGridPixels() const;
    std::int32_t GetCellPixels() const;
    CellColor GetCellColor(const Cell& cell) const;

    // The help text and where its top-left corner goes, in window pixels.
    static const std::string& GetHelpText();
    sf::Vector2f GetInfoPosition() const;

private:
    // One square of the height field: its top-left cell and its corners'
    // scene positions.
    struct Square
    {
        std::int32_t column;
        std::int32_t row;
        std::int32_t x0;
        std::int32_t x1;
        std::int32_t y0;
        std::int32_t y1;
    };

    template <typename Action>
    void ForEachSquare(Action action) const;
    // Sends the vertex of a cell's corner, preceded by its colour if asked.
    void SendCorner(std::int32_t column, std::int32_t row, std::int32_t x, std::int32_t y,
                    bool colored) const;

    AppWindow* window;
    World* world;
    bool showGrid;
    bool showInfo;
    sf::Vector3f position;
    std::array<float, 16> matrix;
    float baseAngleX;
    float baseAngleY;
    float baseAngleZ;
    float turnAngleY;
    float turnAngleZ;
    float turnAngleX;
    std::string fontFile;
    float charSize;
    sf::Font font;
};

#endif

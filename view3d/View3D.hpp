#ifndef CORVANE_VIEW3D_VIEW3D_HPP
#define CORVANE_VIEW3D_VIEW3D_HPP

#include "common/CellColor.hpp"
#include "world/Cell.hpp"

#include <SFML/Graphics/Font.hpp>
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
    // One whole frame: projection, camera, grid lines, terrain, help text.
    void Draw();

private:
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

// Pictures drawn as a grid of vertices that an action moves in x, y and z, seen in perspective.
//
//     cover->runAction(sequence(FlipX3D::create(1.0f, GridEnd::Kept), call(this, &CBook::OnOpened)));
//
// A grid lies over a sprite's own picture; its children are drawn flat, as ever. A grid action on any other
// node only takes its time.
#pragma once

#include <vector>

#include "engine/actions.h"

namespace engine {

class Node;

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

// How many cells across and up.
struct GridSize {
    int x = 1, y = 1;
};

// Vertex (i, j) starts at the corner of cell (i, j) in the picture's points from its lower left corner, y up,
// z toward the viewer; there are x + 1 by y + 1 of them.
class Grid {
public:
    Grid(GridSize size, Size area);

    GridSize size() const { return m_size; }
    Size area() const { return m_area; }
    Vec3 originalVertex(int i, int j) const { return m_original.at(index(i, j)); }
    Vec3 vertex(int i, int j) const { return m_vertices.at(index(i, j)); }
    void setVertex(int i, int j, Vec3 vertex) { m_vertices.at(index(i, j)) = vertex; }
    // Back where they started.
    void reset() { m_vertices = m_original; }

private:
    std::size_t index(int i, int j) const;

    GridSize m_size;
    Size m_area;
    std::vector<Vec3> m_original;
    std::vector<Vec3> m_vertices;
};

// What the sprite shows once a grid action has ended: flat again, or the grid as its last frame left it,
// until another grid action begins or `Sprite::setGrid(nullptr)`. Stopped before its end, an action leaves
// the grid as its last frame left it.
enum class GridEnd { Flat, Kept };

// Runs on a sprite: gives it a fresh grid and moves that grid's vertices through update() every frame.
class GridAction : public Action {
public:
    GridAction(float seconds, GridSize size, GridEnd end);

    GridSize gridSize() const { return m_size; }
    GridEnd end() const { return m_end; }

protected:
    // Places the vertices at the fraction `t` of the way, from 0 to 1 (1 in the last frame). The grid holds
    // what the last frame placed; its original vertices are those of the flat picture.
    virtual void update(Grid& grid, float t) const = 0;

private:
    Playback begin(Node& node) const;

    GridSize m_size;
    GridEnd m_end;
};

// Turns the picture about its upright middle line on a grid of one cell: at angle a, each side moves in by
// x - x cos(a/2) of the width x, the left side comes toward the viewer and the right one goes away, each by
// |floor(x sin(a) / 4)|. At 0 it is flat, at 2/3 pi edge-on, at pi flat again and mirrored.
class FlipX3D : public GridAction {
public:
    // From 0 to pi.
    static Ref<FlipX3D> create(float seconds, GridEnd end = GridEnd::Flat);

    FlipX3D(float seconds, GridEnd end);

protected:
    // In radians, at the fraction `t` of the way; a title may choose its own way through the turn.
    virtual float angle(float t) const;
    void update(Grid& grid, float t) const override { flip(grid, angle(t)); }
    // Places the four corners for the angle.
    static void flip(Grid& grid, float angle);
};

}  // namespace engine

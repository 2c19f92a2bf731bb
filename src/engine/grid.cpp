#include "engine/grid.h"

#include <cmath>
#include <numbers>

#include "engine/sprite.h"

namespace engine {

Grid::Grid(GridSize size, Size area) : m_size{std::max(size.x, 1), std::max(size.y, 1)}, m_area(area) {
    for (int j = 0; j <= m_size.y; ++j) {
        for (int i = 0; i <= m_size.x; ++i)
            m_original.push_back({area.width * i / m_size.x, area.height * j / m_size.y, 0});
    }
    m_vertices = m_original;
}

std::size_t Grid::index(int i, int j) const {
    return static_cast<std::size_t>(j) * (m_size.x + 1) + static_cast<std::size_t>(i);
}

GridAction::GridAction(float seconds, GridSize size, GridEnd end)
    : Action(std::max(seconds, 0.0f), [this](Node& node) { return begin(node); }), m_size(size), m_end(end) {}

Action::Playback GridAction::begin(Node& node) const {
    auto* sprite = dynamic_cast<Sprite*>(&node);
    if (!sprite) return [](double, bool) {};
    const Rect area = sprite->pictureArea();
    auto grid = std::make_shared<Grid>(m_size, Size{std::abs(area.width), std::abs(area.height)});
    sprite->setGrid(grid);
    // The description outlives every run of it, since the node holds it while it runs.
    return [this, sprite, grid](double seconds, bool finished) {
        if (sprite->grid() != grid.get()) return;  // another took over
        const double length = duration();
        update(*grid, finished || length <= 0 ? 1 : static_cast<float>(std::min(seconds / length, 1.0)));
        if (finished && m_end == GridEnd::Flat) sprite->setGrid(nullptr);
    };
}

Ref<FlipX3D> FlipX3D::create(float seconds, GridEnd end) { return make<FlipX3D>(seconds, end); }

FlipX3D::FlipX3D(float seconds, GridEnd end) : GridAction(seconds, {1, 1}, end) {}

float FlipX3D::angle(float t) const { return t * std::numbers::pi_v<float>; }

void FlipX3D::flip(Grid& grid, float angle) {
    const float mz = std::sin(angle), mx = std::cos(angle / 2);
    // On a normal grid the left side moves and the right follows; on a mirrored one the other way round.
    const Vec3 topRight = grid.originalVertex(1, 1), bottomLeft = grid.originalVertex(0, 0);
    const bool normal = topRight.x > bottomLeft.x;
    const float x = normal ? topRight.x : bottomLeft.x;
    const float dx = x - x * mx, dz = std::abs(std::floor(x * mz / 4));
    const int moving = normal ? 0 : 1;
    for (int j = 0; j <= 1; ++j) {
        Vec3 near = grid.originalVertex(moving, j), far = grid.originalVertex(1 - moving, j);
        near.x = dx;
        near.z += dz;
        far.x -= dx;
        far.z -= dz;
        grid.setVertex(moving, j, near);
        grid.setVertex(1 - moving, j, far);
    }
}

}  // namespace engine

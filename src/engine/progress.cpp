/*
 * Cuts a share of a sprite's picture out as a fan of triangles and draws it with the sprite's own
 * texture and blend mode. The fan is built anew for each draw in the unit square, by bar() or
 * sweep(), and only then mapped to the sprite's area and texture coordinates. The actions at the
 * end animate the share through setPercentage(), which holds its range.
 */
#include "engine/progress.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;
constexpr Vec2 kCorners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// Both shapes are fans of triangles in the unit square, around their first point.
using Fan = std::vector<Vec2>;

Fan bar(float share, Vec2 midpoint, Vec2 changeRate) {
    // A rate of 0 keeps the full length and 1 gives the share. The start is held so that the bar
    // stays in the square: a share of 0.25 spans 0.375 to 0.625 around 0.5, but 0.75 to 1 around
    // 1.
    const auto span = [share](float middle, float rate) {
        const float length = std::lerp(1.0f, share, rate);
        const float start = std::max(0.0f, std::min(middle - length / 2, 1 - length));
        return std::pair(start, start + length);
    };
    const auto [left, right] = span(midpoint.x, changeRate.x);
    const auto [bottom, top] = span(midpoint.y, changeRate.y);
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

Fan sweep(float share, Vec2 midpoint, bool reversed) {
    const float sense = reversed ? -1 : 1;
    // Where the ray at an angle from the top meets the square's edge: the nearer of the two sides
    // it heads for. A ray along one axis never meets the other's side, hence the infinity.
    const auto edgeAt = [&](float angle) {
        const Vec2 ray{sense * std::sin(angle), std::cos(angle)};
        const auto reach = [](float from, float step) {
            return step == 0 ? INFINITY : ((step > 0 ? 1 : 0) - from) / step;
        };
        return midpoint + ray * std::min(reach(midpoint.x, ray.x), reach(midpoint.y, ray.y));
    };
    const float end = share * kFullTurn;
    std::vector<float> angles{0, end};
    for (Vec2 corner : kCorners) {
        const float angle = std::atan2(sense * (corner.x - midpoint.x), corner.y - midpoint.y);
        // Corners past the end collapse onto it and add triangles without area. A quarter sweep
        // around the centre keeps only the corner at an eighth of a turn, (1, 1).
        angles.push_back(std::min(end, angle < 0 ? angle + kFullTurn : angle));
    }
    std::ranges::sort(angles);
    Fan fan{midpoint};
    std::ranges::transform(angles, std::back_inserter(fan), edgeAt);
    return fan;
}

}  // namespace

Ref<ProgressTimer> ProgressTimer::create(const Ref<Sprite>& sprite, Type type) {
    return make<ProgressTimer>(sprite, type);
}

ProgressTimer::ProgressTimer(const Ref<Sprite>& sprite, Type type) : m_type(type) {
    setAnchorPoint(kAnchorCenter);
    setSprite(sprite);
}

void ProgressTimer::setSprite(const Ref<Sprite>& sprite) {
    m_sprite = sprite;
    setContentSize(sprite ? sprite->contentSize() : Size{});
}

void ProgressTimer::setPercentage(float percentage) {
    m_percentage = percentage > 0 ? std::min(percentage, 100.0f) : 0;  // 0 / 0 reads as 0 too
}

void ProgressTimer::draw(Renderer& renderer) {
    Texture* texture = m_sprite ? m_sprite->texture() : nullptr;
    if (!texture) return;
    const Rect area = m_sprite->pictureArea(), source = m_sprite->textureRect();
    const auto vertexAt = [&](Vec2 p) {
        // A flipped sprite mirrors its picture, not the way the share grows.
        if (area.width < 0) p.x = 1 - p.x;
        // With y 100 and height -100, a p.y of 0.25 becomes 0.75 and lands at 25, still a quarter
        // of the way up.
        if (area.height < 0) p.y = 1 - p.y;
        return Vertex{{area.x + p.x * area.width, area.y + p.y * area.height},
                      m_sprite->displayedColor(),
                      {(source.x + p.x * source.width) / texture->size().width,
                       (source.y + (1 - p.y) * source.height) / texture->size().height}};
    };
    const float share = m_percentage / 100;
    const Fan fan =
        m_type == Type::Bar ? bar(share, m_midpoint, m_changeRate) : sweep(share, m_midpoint, m_reversed);
    std::vector<Vertex> vertices;
    for (std::size_t i = 2; i < fan.size(); ++i) {
        for (Vec2 point : {fan[0], fan[i - 1], fan[i]}) vertices.push_back(vertexAt(point));
    }
    renderer.drawTriangles(vertices, texture, m_sprite->blendMode(), displayedColor());
}

namespace {

Ref<Action> progress(float seconds, std::optional<float> from, float to) {
    return interval(seconds, [=](Node& node) -> std::function<void(float)> {
        auto* timer = dynamic_cast<ProgressTimer*>(&node);
        if (!timer) return [](float) {};
        // Without a given start, the timer's percentage is read when interval() hands over the
        // node, not when the action is made.
        return [=, start = from.value_or(timer->percentage())](float t) {
            timer->setPercentage(mix(start, to, t));
        };
    });
}

}  // namespace

Ref<Action> progressTo(float seconds, float percentage) { return progress(seconds, {}, percentage); }
Ref<Action> progressFromTo(float seconds, float from, float to) { return progress(seconds, from, to); }

}  // namespace engine

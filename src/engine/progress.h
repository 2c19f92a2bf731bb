// Shows a share of a sprite's picture, as a bar or as a sweep around its middle. Anchored at its centre.
#pragma once

#include "engine/actions.h"
#include "engine/sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    // The sprite gives the picture and is not added as a child. Starts at 0 %.
    static Ref<ProgressTimer> create(const Ref<Sprite>& sprite, Type type = Type::Radial);

    explicit ProgressTimer(const Ref<Sprite>& sprite, Type type = Type::Radial);

    void setSprite(const Ref<Sprite>& sprite);
    Sprite* sprite() const { return m_sprite; }
    void setType(Type type) { m_type = type; }
    // Held to 0..100.
    void setPercentage(float percentage);
    float percentage() const { return m_percentage; }

    // Where a bar grows from, or a sweep turns around, from (0, 0) to (1, 1); the centre by default.
    void setMidpoint(Vec2 midpoint) { m_midpoint = midpoint; }
    // Which sides of a bar grow: (1, 0), the default, its width; (0, 1) its height.
    void setBarChangeRate(Vec2 rate) { m_changeRate = rate; }
    // A sweep runs clockwise from the top unless reversed.
    void setReversed(bool reversed) { m_reversed = reversed; }

    void draw(Renderer& renderer) override;

private:
    Ref<Sprite> m_sprite;
    Type m_type;
    float m_percentage = 0;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_changeRate{1, 0};
    bool m_reversed = false;
};

Ref<Action> progressTo(float seconds, float percentage);
Ref<Action> progressFromTo(float seconds, float from, float to);

}  // namespace engine

// The coins that fly behind the greater wins.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "ui/ani_node.h"

class CCoinParticle : public engine::Node {
public:
    static engine::Ref<CCoinParticle> create(std::string_view folder, std::string_view file) {
        return engine::make<CCoinParticle>(folder, file);
    }

    CCoinParticle(std::string_view folder, std::string_view file);

    // Unseen and still until then.
    void play(float delay) { scheduleOnce(&CCoinParticle::OnPlay, delay); }
    void resetVelocity();
    // One frame's flight.
    void fly();
    bool hasLeft(engine::Size screen) const;

private:
    void OnPlay();

    CCustomAniNode* m_animation;
    engine::Vec2 m_velocity;  // points a frame, y downwards
    bool m_flying = false;
};

namespace popups {

// The popup that holds it spawns the coins and moves them each frame.
class CoinFountain : public engine::Node {
public:
    using SpawnPoint = std::function<engine::Vec2()>;

    static engine::Ref<CoinFountain> create() { return engine::make<CoinFountain>(); }

    // A little above the centre of the screen.
    static engine::Vec2 spawnPoint();

    // Lets the coins go one after another, each from a point of `spawn`. False if they are already out.
    bool MakeCoinEffect(SpawnPoint spawn);
    // One frame's flight of every coin; one that has left the screen starts again.
    void OnEnterFrame();

private:
    std::vector<CCoinParticle*> m_coins;
    SpawnPoint m_spawn;
};

}  // namespace popups

// The coins that fly behind the greater wins.
#pragma once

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

class CoinFountain : public engine::Node {
public:
    static engine::Ref<CoinFountain> create() { return engine::make<CoinFountain>(); }

    // Throws coins from now on.
    void MakeCoinEffect();

private:
    static engine::Vec2 MakeCoinRandomPoint();
    void OnEnterFrame();

    std::vector<CCoinParticle*> m_coins;
};

}  // namespace popups

// The two dolphins that swim in and leap onto a cell whenever a dolphin is added.
#include "core/resource_manager.h"
#include "titles/rirazevaduzed/machine.h"

namespace rirazevaduzed {

using namespace engine;

namespace {

constexpr const char* kSheet = "rirazevaduzed/dolphin";
constexpr float kFrameTime = 0.05f;
constexpr float kOffScreenLeft = -240;
constexpr float kOffScreenRight = 960;
constexpr Vec2 kTrail{50, 50};
constexpr float kLeap = 100;
// The height each swim starts at, by the row it goes to.
constexpr float kStartY[]{110, 210, 310};

// The height of the leap over the swim: up, down below the line, up again and back onto it.
float leapAt(float fraction) {
    constexpr float kPoints[]{0, kLeap, -kLeap, kLeap, 0};
    constexpr float kTimes[]{0, 1 / 6.0f, 1 / 2.0f, 5 / 6.0f, 1};
    for (int i = 1; i < 5; ++i) {
        if (fraction <= kTimes[i]) {
            const float part = (fraction - kTimes[i - 1]) / (kTimes[i] - kTimes[i - 1]);
            return kPoints[i - 1] + (kPoints[i] - kPoints[i - 1]) * part;
        }
    }
    return 0;
}

}  // namespace

Ref<CRirazeVaduzedEffect> CRirazeVaduzedEffect::create() {
    Ref<CRirazeVaduzedEffect> effect = make<CRirazeVaduzedEffect>();
    return effect->init() ? effect : nullptr;
}

bool CRirazeVaduzedEffect::init() {
    m_Sheet = ResourceManager::applyResourcePath(kSheet);
    setAnchorPoint({0, 0});
    for (Sprite** dolphin : {&m_Leading, &m_Trailing}) {
        const Ref<Sprite> sprite = Sprite::createWithFrame(m_Sheet + ".plist", "dolphin_01.png");
        if (!sprite) return false;
        sprite->setAnchorPoint({0, 0});
        sprite->setVisible(false);
        *dolphin = addChild(sprite, dolphin == &m_Leading ? 2 : 1);
    }
    m_Trailing->setPosition(kTrail);
    return true;
}

// Reels 1 and 2 are reached from the right, 4 and 5 from the left, the middle reel from either side. The
// dolphins stand on their lower left corners, so `target` is that of the cell.
void CRirazeVaduzedEffect::startMove(int reel, int row, Vec2 target) {
    const bool fromLeft = reel > 2 || (reel == 2 && CMiscFunc::GetRandomIntUnder(2) == 1);
    const Vec2 from{fromLeft ? kOffScreenLeft : kOffScreenRight, kStartY[std::clamp(row, 0, 2)]};
    startMove(m_Leading, fromLeft, from, target);
    startMove(m_Trailing, fromLeft, from + kTrail, target + kTrail);
}

void CRirazeVaduzedEffect::startMove(Sprite* sprite, bool flipX, Vec2 from, Vec2 to) {
    sprite->stopAllActions();
    sprite->setVisible(true);
    sprite->setFlipX(flipX);
    logInfo("on start Move %f %f", from.x, from.y);
    sprite->setPosition(from);
    sprite->runAction(repeatForever(CMiscFunc::GetAnimationFromPlist(m_Sheet, kFrameTime)));
    const auto swim = [from, to](Node& node) {
        return [&node, from, to](float f) { node.setPosition(from + (to - from) * f + Vec2{0, leapAt(f)}); };
    };
    sprite->runAction(sequence(interval(m_MoveTime, swim), call([this](Node* node) { onStopMove(node); })));
}

void CRirazeVaduzedEffect::onStopMove(Node* node) {
    logInfo("on stop Move");
    if (!node) return;
    node->stopAllActions();
    node->setVisible(false);
}

}  // namespace rirazevaduzed

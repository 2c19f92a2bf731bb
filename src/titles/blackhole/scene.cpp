// The black hole's show between the reels' stop and the result: it pulls in the planets that landed and sends
// them out again, with the two spread ones, each to its cell. It changes nothing of the outcome.
#include "titles/blackhole/machine.h"

#include <cmath>

namespace blackhole {

using namespace engine;

namespace {

constexpr int kBeforeSecond = 10;
constexpr int kBeforeConsumeNormal = 120;
constexpr int kBeforeConsumeFree = 41;
constexpr int kBetweenConsumes = 41;
constexpr int kBeforeThird = 5;
constexpr int kBetweenSpreads = 10;
constexpr float kAfterSpreads = 1;
constexpr int kBeforeFourth = 100;
constexpr int kBeforeResult = 10;
constexpr float kChangeFrame = 0.08f;
constexpr float kFlyInFrame = 0.09f;
constexpr float kChangeLasts = 1.76f;
constexpr float kPlanetSpeed = 5;
constexpr int kFlySoundGap = 500;  // ms
constexpr float kBlackHoleScale = 4;
constexpr float kJumpSeconds = 0.4f;
constexpr float kJumpHeight = 100;
constexpr float kHoldAppears = 0.8f;
// The spiral's radius and its drift back to the ellipse count in these, not in the cells' pitch: a planet a
// cell away is gone after 75 frames, two cells away after 106.
constexpr float kFlightGrid = 140;

// Degrees to radians, as the spiral has always reckoned them.
constexpr double kRadiansPerDegree = 0.017455277777777778;

struct Start {
    float angle = 90;
    float offset = 0;  // in cells
};

// Where a planet starts on its spiral, by how far the black hole lies from it in reels and rows.
Start startOf(int dx, int dy) {
    struct Row {
        int dx;
        float down, up, level, twoDown, twoUp;  // dy = 1, -1, 0, 2, -2 or -3
    };
    constexpr Row kRows[]{{-1, -50, 50, 0, -50, 50},
                          {-2, -40, 40, 0, -40, 40},
                          {1, -120, 130, -180, -110, 130},
                          {2, -140, 140, -180, -130, 130},
                          {0, -90, 90, 90, -90, 90}};
    const auto row = std::ranges::find(kRows, dx, &Row::dx);
    if (row == std::end(kRows)) return {};
    switch (dy) {
        case 1: return {row->down};
        case -1: return {row->up};
        case 0: return {row->level};
        case 2: return {row->twoDown, 1};
        case -2:
        case -3: return {row->twoUp, -1};
        default: return {};
    }
}

}  // namespace

Ref<ZUzirodedoPlanetWildSprite> ZUzirodedoPlanetWildSprite::create() {
    auto flight = make<ZUzirodedoPlanetWildSprite>();
    return flight->init() ? flight : nullptr;
}

bool ZUzirodedoPlanetWildSprite::init() {
    Dispose();
    m_Angle = 90;
    m_Clockwise = true;
    return true;
}

void ZUzirodedoPlanetWildSprite::scene(const Ref<CSlotIcon>& icon, slot::Cell from, slot::Cell to,
                                       float speed, bool clockwise, Vec2 pitch) {
    const int dx = from.reel - to.reel;
    const int dy = from.row - to.row;
    const Start start = startOf(dx, dy);
    m_Icon = addChild(icon);
    m_Speed = speed;
    m_Clockwise = clockwise;
    m_Angle = start.angle;
    m_VerticalOffset = start.offset * kFlightGrid;
    m_Radius = std::floor(std::hypot(static_cast<float>(dx), static_cast<float>(dy))) * kFlightGrid;
    m_Acceleration = 0;
    m_Base = {static_cast<float>(from.reel) * pitch.x, static_cast<float>(from.row) * pitch.y};
    setPosition(m_Base);
    schedule(&ZUzirodedoPlanetWildSprite::move);
}

void ZUzirodedoPlanetWildSprite::move() {
    if (!m_Icon) return Dispose();
    const double angle = m_Angle * kRadiansPerDegree;
    setPosition(
        {m_Base.x + std::round(m_Radius * static_cast<float>(std::cos(angle))),
         m_Base.y + std::round(m_Radius * 0.6f * static_cast<float>(std::sin(angle))) + m_VerticalOffset});
    setVisible(true);
    m_Angle += m_Clockwise ? -m_Speed : m_Speed;
    if (m_VerticalOffset != 0)
        m_VerticalOffset -= std::copysign(std::min(1.0f, std::abs(m_VerticalOffset)), m_VerticalOffset);
    if (m_Angle > 360) m_Angle -= 360;
    m_Acceleration += 0.05f;
    m_Radius -= m_Acceleration;
    if (m_Radius <= 0) {
        setVisible(false);
        Dispose();
    }
}

void ZUzirodedoPlanetWildSprite::Dispose() {
    m_Radius = m_Speed = m_Acceleration = m_Angle = 0;
    m_Base = {};
    m_Clockwise = false;
    unscheduleAll();
    stopAllActions();
    removeAllChildren();
    m_Icon = nullptr;
}

void ZUzirodedo::BlackholeWildScene_First() {
    CountFeature("black_hole");
    ClearBettingLine();
    StopReel();
    m_EffectLayer->removeAllChildren();
    m_Steps.waitFrames(kBeforeSecond).then([this] { BlackholeWildScene_Second(); });
}

void ZUzirodedo::BlackholeWildScene_Second() {
    if (!m_FreeSpinMode) {
        m_ChangeIcon =
            PlayOnEffectLayer(GetIconObjectByIDforScene(BlackHole), CellCorner(m_BlackHole), kChangeFrame);
        scheduleOnce(&ZUzirodedo::startSecondBlackholeAnimation, kChangeLasts);
        playBlackholeSound();
    }
    if (!m_PlanetWilds.empty()) {
        m_Steps.waitFrames(m_FreeSpinMode ? kBeforeConsumeFree : kBeforeConsumeNormal);
        for (std::size_t index = 0; index < m_PlanetWilds.size(); ++index) {
            m_Steps.then([this, index] { BlackholeWildSceneConsumeAni(index); }).waitFrames(kBetweenConsumes);
        }
    }
    m_Steps.waitFrames(kBeforeThird).then([this] { BlackholeWildScene_Third(); });
}

void ZUzirodedo::startSecondBlackholeAnimation() {
    if (m_ChangeIcon) std::exchange(m_ChangeIcon, nullptr)->removeFromParent();
    const Vec2 pitch = m_Layout.pitch();
    m_BlackholeEffect = PlayOnEffectLayer(GetIconObjectByIDforScene(200),
                                          CellCorner(m_BlackHole) - pitch * 1.5f, kChangeFrame);
    if (m_BlackholeEffect) m_BlackholeEffect->setScale(kBlackHoleScale);
}

// The planet leaves its cell and spirals into the black hole.
void ZUzirodedo::BlackholeWildSceneConsumeAni(std::size_t index) {
    const ZUzirodedoPlanetWildInfo& planet = m_PlanetWilds.at(index);
    BlackholeWildControl(planet.getPosition());
    if (!planet.getIsOrigin()) return;
    const Ref<CSlotIcon> icon = GetIconObjectByIDforScene(111);
    if (!icon) return;
    icon->StartAnimationOnce(kFlyInFrame);
    const Ref<ZUzirodedoPlanetWildSprite> flight = ZUzirodedoPlanetWildSprite::create();
    flight->scene(icon, m_BlackHole, planet.getPosition(), kPlanetSpeed, true, m_Layout.pitch());
    m_EffectLayer->addChild(flight);
    playBlackholeInSound();
}

void ZUzirodedo::BlackholeWildScene_Third() {
    unschedule(&ZUzirodedo::startSecondBlackholeAnimation);
    m_ChangeIcon = m_BlackholeEffect = nullptr;
    m_EffectLayer->removeAllChildren();
    m_Steps.waitFrames(kBetweenSpreads);
    for (std::size_t index = 0; index < m_PlanetWilds.size(); ++index) {
        m_Steps.then([this, index] { BlackholeWildSceneSpreadAni(index); }).waitFrames(kBetweenSpreads);
    }
    // A timer of its own: it goes on under a popup, and the steps after it wait for the close.
    m_Steps.wait(kAfterSpreads).runsOn().then([this] { nextSpreadStep(); });
}

// The planet, with its multiplier now, jumps from the black hole to its cell and is held there.
void ZUzirodedo::BlackholeWildSceneSpreadAni(std::size_t index) {
    const ZUzirodedoPlanetWildInfo& planet = m_PlanetWilds.at(index);
    const Vec2 target = CellCorner(planet.getPosition());
    if (CSlotIcon* out = PlayOnEffectLayer(GetIconObjectByIDforScene_WildOut(planet.getWildId()),
                                           CellCorner(m_BlackHole), kChangeFrame)) {
        out->setVisible(false);
        out->runAction(sequence(delay(0.1f), show(), jumpTo(kJumpSeconds, target, kJumpHeight, 1)));
    }
    const auto appear = [&](const Ref<Node>& node) {
        if (!node) return;
        node->setPosition(target);
        node->setVisible(false);
        m_EffectLayer->addChild(node);
        node->runAction(sequence(delay(kHoldAppears), show()));
    };
    const Ref<Sprite> holdBack = Sprite::create(Path("icon_hold_bg.png"));
    holdBack->setAnchorPoint(kAnchorBottomLeft);
    appear(holdBack);
    // The marker, then the wild's still picture over it.
    const Ref<CSlotIcon> marker = GetIconObjectByIDforScene(1001);
    appear(marker);
    if (marker)
        marker->runAction(sequence(delay(kHoldAppears), call([icon = marker.get()](Node*) {
                                       icon->StartAnimationOnce(kChangeFrame);
                                   })));
    appear(GetStillIcon(planet.getWildId()));
    playBlackholeOutSound();
}

void ZUzirodedo::nextSpreadStep() {
    m_Steps.waitFrames(kBeforeFourth).then([this] { BlackholeWildScene_Fourth(); });
}

void ZUzirodedo::BlackholeWildScene_Fourth() {
    m_Steps.waitFrames(kBeforeResult).then([this] { DisplayResult(); });
}

// Hides the planet that stands in the cell.
void ZUzirodedo::BlackholeWildControl(slot::Cell cell) {
    CSlotIcon* icon = IconAt(cell);
    if (icon && icon->isVisible() && icon->m_Id == Planet) icon->setVisible(false);
}

// Planets that fly close together sound once.
void ZUzirodedo::PlayFlySound(const char* name) {
    const std::int64_t now = slot::nowMs();
    if (now - m_LastFlySoundTime <= kFlySoundGap) return;
    m_LastFlySoundTime = now;
    PlayInstanceSound(name);
}

}  // namespace blackhole

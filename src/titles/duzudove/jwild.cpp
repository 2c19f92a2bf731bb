// The J-wild: held over its cells from its landing to its burst, so that the lines, the steering and the
// reels read one window, and shown by pictures of its own over them. It grows by a cell before every spin.
#include "titles/duzudove/machine.h"

namespace duzudove {

using namespace engine;

namespace {

constexpr int kHideAtFrame = 10;  // of the step after a spin
constexpr int kStepFrames = 31;
constexpr float kGrowthShows = 0.8f;
constexpr float kFirstBurst = 1.0f;
constexpr float kFirstBreak = 2.0f;
constexpr float kBetweenBursts = 0.4f;

int tagOf(slot::Cell cell) { return cell.reel * kRows + cell.row; }

// Where the drop leaves the cell it grows from, in cells from the window's corner, and how it is turned.
struct DropPlace {
    float x, y, angle;
};
DropPlace dropPlace(const JWildIndex::Growth& growth) {
    const auto reel = static_cast<float>(growth.from.reel);
    const auto row = static_cast<float>(growth.from.row);
    switch (growth.direction) {
        case JWildIndex::Direction::Left: return {reel + 1, row, -90};
        case JWildIndex::Direction::Down: return {reel + 1, row + 1, 180};
        case JWildIndex::Direction::Right: return {reel, row + 1, 90};
        case JWildIndex::Direction::Up: return {reel, row, 0};
    }
    return {reel, row, 0};
}

}  // namespace

CSlotIcon* CDuzudOve::JWildSpriteAt(slot::Cell cell) const {
    return m_FixedLayer ? m_FixedLayer->childByTag<CSlotIcon>(tagOf(cell)) : nullptr;
}

// The lines read every cell of the block as the J-wild of its multiplier.
void CDuzudOve::HoldJWild() {
    m_Held.clear();
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (m_JWildIndex[{reel, row}]) m_Held.holdOverlaid({reel, row}, jWildId(m_JWildMultiplier));
        }
    }
}

// Before the reels run: the block is shown again and grows; without one the next multiplier is drawn.
void CDuzudOve::StartJWildSpin() {
    CleanFixedIcon();
    if (!m_IsJWildActive) {
        m_Held.clear();
        m_JWildMultiplier = CMiscFunc::GetRandomIntUnder(2) + 2;
        return;
    }
    fixIcon();
    const auto growth = m_JWildIndex.increaseJWild([](int n) { return CMiscFunc::GetRandomIntUnder(n); });
    HoldJWild();
    if (!growth) return;
    CountFeature("jwild_grow");
    const DropPlace drop = dropPlace(*growth);
    increaseFixIcon(growth->to.reel, growth->to.row, drop.x, drop.y, drop.angle, false);
}

// After the spin, once the reels are still and the win counter is gone: the reels' seed gives way to the
// J-wild's own pictures. Its frames are counted under a popup too.
void CDuzudOve::CheckJWild() {
    m_IsJWildRequest = false;
    m_IsJWildStepping = true;
    StopReel();
    ClearBettingLine();
    m_Steps.waitFrames(kHideAtFrame - 1)
        .runsOn()
        .then([this] {
            for (int reel = 0; reel < kReels; ++reel) {
                for (int row = 0; row < kRows; ++row) {
                    CSlotIcon* icon = IconAt({reel, row});
                    if (!icon || icon->m_Id < JWildX2 || icon->m_Id > kSingleX3) continue;
                    icon->StopAnimation();
                    icon->setVisible(false);
                }
            }
            CleanFixedIcon();
            fixIcon();
        })
        .runsOn()
        .waitFrames(kStepFrames - kHideAtFrame)
        .runsOn()
        .then([this] { m_IsJWildStepping = false; })
        .runsOn();
}

void CDuzudOve::CleanFixedIcon() {
    m_FixedLayer->removeAllChildren();
    m_DropLayer->removeAllChildren();
}

// A picture for every cell of the block; a block of one cell shows its own, which appears.
void CDuzudOve::fixIcon() {
    const bool single = m_JWildIndex.count() == 1;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (!m_JWildIndex[{reel, row}]) continue;
            CSlotIcon* icon = PlaceJWildSprite(m_JWildMultiplier * (single ? 101 : 100), {reel, row});
            if (!single || !icon) continue;
            PlayInstanceSound("jwild_appear.mp3");
            icon->StartAnimationOnce();
        }
    }
}

CSlotIcon* CDuzudOve::PlaceJWildSprite(int id, slot::Cell cell) {
    const Ref<CSlotIcon> icon = CreateNewIconById(id);
    if (!icon) return nullptr;
    icon->setPosition(CellCorner(cell));
    icon->setTag(tagOf(cell));
    m_FixedLayer->addChild(icon);
    return icon.get();
}

// The new cell's picture waits, hidden, while a drop flies to it from a corner of the cell it grew from.
void CDuzudOve::increaseFixIcon(int reel, int row, float x, float y, float angle, bool flip) {
    const slot::Cell cell{reel, row};
    if (CSlotIcon* icon = PlaceJWildSprite(m_JWildMultiplier * 101, cell)) icon->setVisible(false);
    const Vec2 pitch = m_Layout.cellInWindow({1, 1}) - m_Layout.cellInWindow({0, 0});
    const Vec2 corner = CellCorner({0, 0}) + Vec2{x * pitch.x, y * pitch.y};
    if (const Ref<CSlotIcon> drop = CreateNewIconById(JWildDrop)) {
        drop->setAnchorPoint({0.5f, 0.5f});
        drop->setPosition(corner);
        drop->setRotation(angle);
        if (flip) drop->setScaleX(-1);
        m_DropLayer->addChild(drop);
        drop->StartAnimationOnce();
    }
    PlayInstanceSound("jwild_increase.mp3");
    const auto showGrown = [this, cell] {
        after(kGrowthShows, [this, cell](float) {
            m_DropLayer->removeAllChildren();
            CSlotIcon* icon = JWildSpriteAt(cell);
            if (!icon) return;
            icon->setVisible(true);
            PlayInstanceSound("jwild_appear.mp3");
            icon->StartAnimationOnce();
        });
    };
    // The wait counts from the spin's start: from the frame after a tap that starts it, whose handler comes
    // before the frame's own work.
    if (m_SpinByTap)
        runAction(call(showGrown));
    else
        showGrown();
}

// A paying line went through the block: every cell shows its burst form, and the J-wild is over.
void CDuzudOve::restoreJwild() {
    CleanFixedIcon();
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (m_JWildIndex[{reel, row}]) PlaceJWildSprite(jWildId(m_JWildMultiplier), {reel, row});
        }
    }
    m_JWildIndex.clear();
    m_Held.clear();
    m_IsJWildRequest = false;
    CountFeature("jwild_burst");
}

// The winning cells of a burst block burst one after the other, and break up a second later.
void CDuzudOve::QueueBursts() {
    if (m_IsJWildActive) return;
    for (const slot::Cell cell : m_HitList) {
        if (JWildSpriteAt(cell) && std::ranges::find(m_BurstCells, cell) == m_BurstCells.end())
            m_BurstCells.push_back(cell);
    }
    for (std::size_t i = 0; i < m_BurstCells.size(); ++i) {
        const slot::Cell cell = m_BurstCells[i];
        const float later = kBetweenBursts * static_cast<float>(i);
        after(kFirstBurst + later, [this, cell](float) { hitJwildBom(cell); });
        after(kFirstBreak + later, [this, cell](float) { hitJwildBom2(cell); });
    }
}

void CDuzudOve::hitJwildBom(slot::Cell cell) {
    CSlotIcon* icon = JWildSpriteAt(cell);
    if (!icon || !icon->isVisible()) return;
    PlayInstanceSound("jwild_bom.mp3");
    icon->StartAnimationOnce();
}

void CDuzudOve::hitJwildBom2(slot::Cell cell) {
    CSlotIcon* icon = JWildSpriteAt(cell);
    if (!icon || !icon->isVisible()) return;
    icon->setVisible(false);
    const Ref<CSlotIcon> broken = CreateNewIconById(icon->m_Id + 1);
    if (!broken) return;
    broken->setPosition(icon->position());
    m_DropLayer->addChild(broken);
    broken->StartAnimationOnce();
}

// The J-wild's pictures in their resting form.
void CDuzudOve::changeJwildHitToStop() {
    for (const auto& node : m_FixedLayer->children()) {
        auto* icon = dynamic_cast<CSlotIcon*>(node.get());
        if (!icon) continue;
        if (icon->m_Id == jWildId(m_JWildMultiplier)) icon->setVisible(true);
        if (icon->m_Id == jWildId(m_JWildMultiplier) + 1) icon->setVisible(false);
    }
    m_DropLayer->removeAllChildren();
}

}  // namespace duzudove

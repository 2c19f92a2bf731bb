// The two vikings: sprites over the reels that walk one cell at the start of every base-game spin, growing
// by 3 each step until a winning line passes through them, and stand still through the free spins.
#include "titles/dedididari/machine.h"

namespace dedididari {

namespace {

using engine::Vec2;

// From a viking's centre, the sprites standing centred as the symbols do: the badge of its multiplier in its
// lower right corner, and the free spins' badge above it, both clear of the head in our art.
constexpr Vec2 kBadgeShift{40, -34};
constexpr Vec2 kFixShift{40, 30};
constexpr int kFixFrame = 6;
constexpr int kFaded = CSlotBaseHero::kFaded;

float approach(float from, float to, float step) {
    return from > to ? std::max(from - step, to) : std::min(from + step, to);
}

}  // namespace

void CDedidiDari::SetVikingIcon(Cell cell, int which) {
    VikingState& viking = m_Vikings[which];
    viking.cell = cell;
    viking.value = viking.previous = Wild;
    DrawViking(which, Viking, WildHit, false, false);
}

void CDedidiDari::DrawViking(int which, int sprite, int badge, bool fixBadge, bool loops) {
    VikingState& viking = m_Vikings[which];
    const Vec2 at =
        viking.moving && viking.sprite ? viking.sprite->position() : m_Layout.cellInWindow(viking.cell);
    const int z = viking.sprite ? viking.sprite->zOrder() : which + 1;
    if (viking.sprite) viking.sprite->removeFromParent();
    viking.sprite = viking.badge = viking.fix = nullptr;
    const engine::Ref<CSlotIcon> made = CreateNewIconById(sprite);
    if (!made) return;
    viking.sprite = m_VikingLayer->addAt(made, at, z);
    viking.sprite->setAnchorPoint({0.5f, 0.5f});
    if (loops) viking.sprite->StartIncreaseAnimation();
    SetBadge(viking, badge, loops);
    if (!fixBadge) return;
    if (const engine::Ref<CSlotIcon> fix = CreateNewIconById(VikingFix)) {
        viking.fix = viking.sprite->addAt(fix, viking.sprite->contentSize().center() + kFixShift);
        viking.fix->setAnchorPoint({0.5f, 0.5f});
        viking.fix->setStopFrameByIndex(kFixFrame);
    }
}

void CDedidiDari::SetBadge(VikingState& viking, int badge, bool loops) {
    if (viking.badge) viking.badge->removeFromParent();
    viking.badge = nullptr;
    if (!viking.sprite) return;
    const engine::Ref<CSlotIcon> made = CreateNewIconById(badge);
    if (!made) return;
    viking.badge = viking.sprite->addAt(made, viking.sprite->contentSize().center() + kBadgeShift);
    viking.badge->setAnchorPoint({0.5f, 0.5f});
    if (loops) viking.badge->StartIncreaseAnimation();
}

void CDedidiDari::RunVikingIcon(int which, Cell cell) {
    VikingState& viking = m_Vikings[which];
    viking.cell = cell;
    viking.target = m_Layout.cellInWindow(cell);
    viking.moving = true;
}

// One cell on, to a free neighbour; the cell holds the grown value, or a plain wild after a hit.
void CDedidiDari::WalkViking(int which, bool hit) {
    VikingState& viking = m_Vikings[which];
    viking.previous = viking.value;
    viking.value = nextVikingValue(viking.previous, hit);
    const Cell to = walkTarget(viking.cell, m_Vikings[1 - which].cell,
                               [](int n) { return CMiscFunc::GetRandomIntUnder(n); });
    RunVikingIcon(which, to);
}

// A walking viking steps along each axis; on arrival it shows what it carries now.
void CDedidiDari::moveViking() {
    for (int which = 0; which < 2; ++which) {
        VikingState& viking = m_Vikings[which];
        if (!viking.moving) continue;
        bool arrived = !viking.sprite;
        if (viking.sprite) {
            const Vec2 from = viking.sprite->position();
            const Vec2 to{approach(from.x, viking.target.x, kWalkSpeed),
                          approach(from.y, viking.target.y, kWalkSpeed)};
            viking.sprite->setPosition(to);
            arrived =
                (to.x == viking.target.x && to.y == viking.target.y) || (to.x == from.x && to.y == from.y);
        }
        if (!arrived) continue;
        viking.moving = false;
        ++m_ArrivalCount;
        const VikingLook& look = vikingLook(viking.value);
        if (viking.value > Wild) {
            DrawViking(which, look.throwing, look.angryBadge, false, true);
            if (!std::exchange(m_StepSoundPlayed, true)) PlayInstanceSound(Sound("multiUp"));
        } else if (viking.previous != Wild) {
            DrawViking(which, Viking, WildHit, false, false);
        } else {
            SetBadge(viking, WildHit, false);
        }
    }
}

// Of two vikings one above the other on a reel, the upper one stands in front.
void CDedidiDari::ToUpViking() {
    if (m_FreeSpinMode || m_ArrivalCount < 2) return;
    m_ArrivalCount = 0;
    const Cell first = m_Vikings[0].cell;
    const Cell second = m_Vikings[1].cell;
    if (first.reel != second.reel || std::abs(first.row - second.row) != 1) return;
    const bool firstBelow = first.row < second.row;
    if (m_Vikings[0].sprite) m_Vikings[0].sprite->setZOrder(firstBelow ? 1 : 2);
    if (m_Vikings[1].sprite) m_Vikings[1].sprite->setZOrder(firstBelow ? 2 : 1);
}

void CDedidiDari::MakeVikingStop() {
    for (int which = 0; which < 2; ++which)
        DrawViking(which, Viking, vikingLook(m_Vikings[which].value).hitBadge, false, false);
}

void CDedidiDari::MakeVikingStopForBonus() {
    for (int which = 0; which < 2; ++which)
        DrawViking(which, Viking, vikingLook(m_Vikings[which].value).hitBadge, true, false);
}

// Once a win through them has been shown, the vikings it passed are plain wilds.
void CDedidiDari::ChangeHitViking() {
    bool changed = false;
    for (VikingState& viking : m_Vikings) {
        if (!viking.hit) continue;
        if (viking.value > Wild) changed = true;
        viking.value = Wild;
        SetBadge(viking, WildHit, false);
    }
    if (changed) HoldOverlay();
}

void CDedidiDari::hitActionViking(int which) {
    const VikingState& viking = m_Vikings[which];
    DrawViking(which, Viking, vikingLook(viking.value).hitBadge, m_FreeSpinMode, false);
    if (viking.sprite) viking.sprite->StartAnimationOnce();
}

// The vikings and axes on a winning line play; on a win the others fade with the symbols.
void CDedidiDari::LastDisplayReel() {
    // From the score on, until the next spin, nothing shows beneath the vikings and axes.
    m_StripsBeneathHeld = false;
    CSlotBaseHero::LastDisplayReel();
    // They fade as the symbols do, once a line has paid: beside a jackpot that no line pays the window
    // stays bright.
    const bool won = m_BaseWin > 0;
    for (int which = 0; which < 2; ++which) {
        const VikingState& viking = m_Vikings[which];
        if (IsHit(viking.cell)) {
            hitActionViking(which);
        } else if (won) {
            DrawViking(which, Viking, vikingLook(viking.value).hitBadge, m_FreeSpinMode, false);
            // The whole viking fades, its free spins' badge with it.
            for (CSlotIcon* part : {viking.sprite, viking.badge, viking.fix}) {
                if (part) part->setOpacity(kFaded);
            }
        }
    }
    for (AxeState& axe : m_Axes) {
        if (IsHit(axe.thrown.cell)) {
            hitActionAxe(axe);
        } else if (won) {
            if (axe.badge) axe.badge->removeFromParent();
            axe.badge = nullptr;
            if (axe.sprite) axe.sprite->setOpacity(kFaded);
        }
    }
}

}  // namespace dedididari

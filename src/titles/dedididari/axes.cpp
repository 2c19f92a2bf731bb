// The free spins: the vikings stand still with their multipliers, and before each spin they throw two axes
// onto free cells, which lie there as wilds of their own for that spin.
#include "titles/dedididari/machine.h"

namespace dedididari {

namespace {

using engine::Vec2;

constexpr Vec2 kAxeBadgeShift{40, -34};
constexpr Vec2 kShifted{-12, -8};
constexpr float kLandingFrame = 0.07f;
constexpr float kHitFrame = 0.1f;
// The axe counter from the throw: the first axe lands at 3, the second at 30, and at 100 the spin may go.
constexpr int kThrown = 2;
constexpr int kFirstLands = 3;
constexpr int kSecondLands = 30;
constexpr int kBeforeTheSpin = 100;

}  // namespace

// The last spin's axes go, and two new ones are thrown.
void CDedidiDari::nextBonusGame() {
    for (const AxeState& axe : m_Axes) {
        if (axe.sprite) axe.sprite->removeFromParent();
        std::erase(m_HitList, axe.thrown.cell);  // the symbol beneath took no part in the win
    }
    m_Axes.clear();
    HoldOverlay();
    // The lines go; the win stays on the counter, and the window as the win left it, the cells of the last
    // axes empty among the others, until the spin draws the reels again.
    ClearBettingLine();
    m_EffectLow->removeAllChildren();
    playAxeAction();
}

void CDedidiDari::playAxeAction() {
    m_AxesFlying = true;
    PlayInstanceSound(Sound("multiFix3"));
    m_Thrown = throwAxes({m_Vikings[0].cell, m_Vikings[1].cell},
                         [](int n) { return CMiscFunc::GetRandomIntUnder(n); });
    m_AxeCounter = kThrown;
    // The free spins' opening throws in the frame that counts the landing, so its first axe lands at once.
    if (std::exchange(m_OpeningThrow, false)) PlayAxeOnBonusGame();
    // Counted frame by frame, they land under a popup too; the spin still waits for its close.
    schedule("axeCounter", 0, [this](float) { PlayAxeOnBonusGame(); });
}

void CDedidiDari::PlayAxeOnBonusGame() {
    if (m_AxeCounter < kThrown) return;
    ++m_AxeCounter;
    if (m_AxeCounter == kFirstLands) LandAxe(0);
    if (m_AxeCounter == kSecondLands) LandAxe(1);
    if (m_AxeCounter < kBeforeTheSpin) return;
    StopAxeCounter();
    m_AxesFlying = false;
    m_AxesLanded = true;
    // The next free spin starts at once, unless a popup holds it until it closes.
    if (TakesNextSpin()) RunReel();
}

void CDedidiDari::StopAxeCounter() {
    m_AxeCounter = 0;
    unschedule("axeCounter");
}

// The axe lands, and the viking that threw it shows it.
void CDedidiDari::LandAxe(int axe) {
    m_Axes.push_back({m_Thrown[axe]});
    const AxeThrow& thrown = m_Axes[axe].thrown;
    SetAxeIcon(thrown.cell, 0, thrown.value);
    VikingState& viking = m_Vikings[axe];
    const VikingLook& look = vikingLook(viking.value);
    // The viking plays its throw, once when plain, on and on when angry; its badge stands still.
    DrawViking(axe, look.throwing, look.hitBadge, true, false);
    if (viking.sprite && viking.value == Wild) viking.sprite->StartAnimationOnce();
    if (viking.sprite && viking.value > Wild) viking.sprite->StartIncreaseAnimation();
    PlayInstanceSound(Sound("runAxe"));
    // It counts as a wild from the next spin on; until the spin the symbol beneath it stays as the window
    // shows it.
    HoldOverlay();
}

void CDedidiDari::SetAxeIcon(Cell cell, int /*spare*/, int value) {
    AxeState& axe = m_Axes[value >= SecondAxe ? 1 : 0];
    if (axe.sprite) axe.sprite->removeFromParent();
    axe.sprite = axe.badge = nullptr;
    const engine::Ref<CSlotIcon> made = CreateNewIconById(Axe);
    if (!made) return;
    axe.sprite = m_AxeLayer->addAt(made, m_Layout.cellInWindow(cell));
    axe.sprite->setAnchorPoint({0.5f, 0.5f});
    axe.sprite->StartAnimationOnce(kLandingFrame);
    if (const engine::Ref<CSlotIcon> badge = CreateNewIconById(axeBadge(value))) {
        axe.badge = axe.sprite->addAt(badge, {});
        SetMultiPos(*axe.badge, true);
        axe.badge->StartIncreaseAnimation();
    }
}

void CDedidiDari::SetMultiPos(CSlotIcon& badge, bool shifted) {
    badge.setAnchorPoint({0.5f, 0.5f});
    const Vec2 centre = badge.parent() ? badge.parent()->contentSize().center() : Vec2{};
    badge.setPosition(centre + kAxeBadgeShift + (shifted ? kShifted : Vec2{}));
}

void CDedidiDari::hitActionAxe(AxeState& axe) {
    const Vec2 at = axe.sprite ? axe.sprite->position() : m_Layout.cellInWindow(axe.thrown.cell);
    if (axe.sprite) axe.sprite->removeFromParent();
    axe.sprite = axe.badge = nullptr;
    const engine::Ref<CSlotIcon> made = CreateNewIconById(AxeHit);
    if (!made) return;
    axe.sprite = m_AxeLayer->addAt(made, at);
    axe.sprite->setAnchorPoint({0.5f, 0.5f});
    axe.sprite->StartIncreaseAnimation(kHitFrame);
    if (const engine::Ref<CSlotIcon> badge = CreateNewIconById(axeBadge(axe.thrown.value))) {
        axe.badge = axe.sprite->addAt(badge, {});
        SetMultiPos(*axe.badge, true);
    }
}

// As the scatters play, the vikings stand with what they carry, whatever the spin left them doing, their
// free-spin badges ready but not yet shown; one that won on the triggering spin stands plain.
void CDedidiDari::ProcessStartBonusGame() {
    CSlotBaseHero::ProcessStartBonusGame();
    ChangeHitViking();
    MakeVikingStopForBonus();
    ShowFixBadges(false);
}

void CDedidiDari::ShowFixBadges(bool shown) {
    for (const VikingState& viking : m_Vikings) {
        if (!viking.fix) continue;
        viking.fix->setVisible(shown);
        if (shown) viking.fix->StartAnimationOnce();
    }
}

// The free spins open on their own window, the vikings fixed where they stand.
void CDedidiDari::ShowBonusEntry() {
    m_StripsBeneathHeld = true;
    ShowDisplayStrips(kEntryStrips);
    ShowFixBadges(true);
    m_OpeningThrow = true;
    PlayInstanceSound(Sound("multiFix2"));
    m_AxesLanded = false;
    m_AxesDueAt.reset();
    // The opening throw comes on the 50th frame from here, under a popup too.
    m_BonusFrames = 0;
    schedule("bonusFrames", 0, [this](float) {
        if (m_BonusFrames++ != kAxesAfterEntry) return;
        unschedule("bonusFrames");
        if (m_FreeSpinMode && m_OpeningThrow && !m_AxesFlying) nextBonusGame();
    });
}

// After the free spins both vikings are plain wilds, and walk from there at the next spin.
void CDedidiDari::HideBonusEntry() {
    for (const AxeState& axe : m_Axes) {
        if (axe.sprite) axe.sprite->removeFromParent();
    }
    m_Axes.clear();
    StopAxeCounter();
    unschedule("bonusFrames");
    m_AxesLanded = m_AxesFlying = m_OpeningThrow = false;
    m_AxesDueAt.reset();
    for (VikingState& viking : m_Vikings) {
        viking.hit = true;
        viking.value = Wild;
    }
    MakeVikingStop();
    HoldOverlay();
    m_StripsBeneathHeld = true;  // and beneath the vikings too, as the base game's reels come back
    RedisplayReel();             // the symbols beneath the last axes show again
}

}  // namespace dedididari

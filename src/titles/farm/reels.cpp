#include "titles/farm/machine.h"

namespace farm {

using namespace engine;

// The window with the scatters of a trigger highlighted. Outside free spins every super seed in it draws its
// multiplier here.
void CFarm::DisplayReel_A() {
    if (!m_FreeSpinMode) {
        for (const Cell cell : m_Window.find(SuperSeed)) {
            m_cellMultiply[cell.reel][cell.row] =
                drawMultiplier(kSeedMultipliers, slot::coarseDraw(core::random()));
        }
    }
    DisplayWindow(kDimmed);
    DimScatterEffects();
}

// Under a win's hits the scatters' glow fades with the other symbols.
void CFarm::DimScatterEffects() {
    if (m_HitList.empty()) return;
    for (CFarmSlotIcon* icon : m_scatterEffects) icon->setOpacity(kDimmed);
}

// After the evaluation: the changed window, its winning super seeds turning into their crops. In free spins
// a symbol under a box is never a hit: the box plays the win.
void CFarm::DisplayReel3() {
    DisplayWindow(kDimmed);
    DimScatterEffects();
    if (m_FreeSpinMode && !m_HitList.empty()) {
        for (const Cell cell : m_fixedCells) {
            auto* icon = static_cast<CFarmSlotIcon*>(IconAt(cell));
            if (!icon || !IsHit(cell)) continue;
            icon->Stop();
            icon->setOpacity(kDimmed);
        }
    }
    for (const Cell cell : m_seedCells) {
        if (IsHit(cell)) GetIconObjectByID_Farm(SuperSeed, true, m_Window[cell], cell.reel, cell.row);
    }
}

// A winning seed plays its change even in the frame its sprite is made: it is asked for only once after the
// evaluation, and standing still it would show the seed over what its crop pays.
CFarmSlotIcon* CFarm::GetIconObjectByID_Farm(int symbol, bool hit, int changeTo, int reel, int row) {
    const Cell cell{reel, row};
    CSlotIcon* icon = IconAt(cell);
    if (!icon || icon->m_Id != symbol) {
        icon = GetIconObjectByID(symbol, false);
        if (!icon) return nullptr;
        reelIconSetting(*icon, *m_IconLayer, cell);
    }
    auto* farmIcon = static_cast<CFarmSlotIcon*>(icon);
    if (hit) {
        if (symbol == SuperSeed) {
            farmIcon->Play2(changeTo, m_cellMultiply[reel][row]);
        } else {
            farmIcon->Play();
        }
    }
    return farmIcon;
}

void CFarm::ScatterCount(int reelsStopped) {
    if (m_SpinState != slot::SpinState::Spinning) return;
    EnableScatterEffect(reelsStopped - 1, m_Window.count(Scatter, reelsStopped));
}

// A scatter glows while four can still come.
void CFarm::EnableScatterEffect(int reel, int scatters) {
    if ((reel >= 2 && scatters < 2) || (reel >= 3 && scatters < 3) || (reel == 4 && scatters < 4)) return;
    bool glows = false;
    for (int row = 0; row < kRows; ++row) {
        if (m_Window[reel][row] != Scatter) continue;
        CFarmSlotIcon* icon = m_scatterIcons[reel];
        icon->setPosition(m_cellOffset[reel][row]);
        icon->setVisible(true);
        icon->setOpacity(kOpaque);
        icon->StartAnimationOnce(CSlotIcon::kOnceFrame);
        if (std::ranges::find(m_scatterEffects, icon) == m_scatterEffects.end())
            m_scatterEffects.push_back(icon);
        glows = true;
    }
    if (glows) PlayInstanceSound("scatter.mp3");
}

void CFarm::ClearScatterEffect(bool keepList) {
    for (CFarmSlotIcon* icon : m_scatterIcons) {
        icon->setVisible(false);
        icon->setOpacity(kOpaque);
        icon->Stop();
    }
    if (!keepList) m_scatterEffects.clear();
}

// The strips as they stand or move. While there are hits, the other symbols and the glowing scatters fade.
void CFarm::DisplayReel(const Stops& stops, const Offsets& offsets) {
    CSlotBase::DisplayReel(stops, offsets);
    if (m_HitList.empty()) return;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            CSlotIcon* icon = IconAt({reel, row});
            if (icon && !IsHit({reel, row})) icon->setOpacity(kDimmed);
        }
    }
    DimScatterEffects();
}

void CFarm::ClearReel() { CSlotBase::ClearReel(); }

void CFarm::ForShownIcons(const std::function<void(CSlotIcon&)>& visit) const {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (CSlotIcon* icon = IconAt({reel, row})) visit(*icon);
        }
    }
}

void CFarm::StopReel() {
    ForShownIcons([](CSlotIcon& icon) { static_cast<CFarmSlotIcon&>(icon).StandStill(); });
}

void CFarm::ClearAnimationReel() {
    StopReel();
    ForShownIcons([](CSlotIcon& icon) { icon.setOpacity(kOpaque); });
}

// Every super seed back to itself, its crop and badge gone.
void CFarm::ClearAllReel() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            CSlotIcon* icon = IconAt({reel, row});
            if (icon && icon->m_Id == SuperSeed) static_cast<CFarmSlotIcon*>(icon)->Stop();
        }
    }
}

// The drawn line and the farm's own number for it.
void CFarm::DrawBettingLine(int line) {
    showLine(line);
    if (m_pLineNumHit[line]) m_pLineNumHit[line]->setVisible(true);
    if (m_lineMultiplyWin[line] <= 0) return;
    m_pLineEffect[line]->setVisible(true);
    m_pLineEffect[line]->StartEffect();
}

bool CFarm::onTouchBegan(const Touch& touch) {
    m_touchBegan = true;
    return CSlotBase::onTouchBegan(touch);
}

// A swipe spins from anywhere on the back background, at least 6 points up or down and no more than 79
// across, once no win is counting and both the spin button and the bet area take touches.
bool CFarm::IsFarmSwipe(const Touch& touch) const {
    constexpr float kShortestRise = 6;
    constexpr float kWidestDrift = 79;
    const Vec2 way = touch.location - touch.startLocation;
    return m_BgBack->containsWorldPoint(touch.startLocation) &&
           m_BgBack->containsWorldPoint(touch.location) && std::abs(way.y) >= kShortestRise &&
           std::abs(way.x) <= kWidestDrift;
}

// The bet area takes its tap whenever it is enabled and the touches are not locked, whatever the spin
// button's state, also once the chips have run short: a lower bet may be what lets the player spin again.
void CFarm::ccTouchesEnded(const Touch& touch) {
    const bool began = std::exchange(m_touchBegan, false);
    checkSoundResources(format("e %f, %f", touch.location.x, touch.location.y));
    const bool onBet = m_BetTouchArea->isEnabled() && m_BetTouchArea->containsWorldPoint(touch.location);
    if (m_BetList->isVisible()) {
        if (onBet) OnClickBet();
        return;
    }
    // The tournament's panel holds the machine's touches while it stands out over the reels or is dragged:
    // a drag on it would spin.
    if (m_IsTouchLocked || m_IsSpinathonShown) return;
    if (onBet) return OnClickBet();
    if (m_IsCoinCheckPending) return;
    if (!began || !IsFarmSwipe(touch) || IsWinCounting()) return;
    if (!m_SpinButton->isEnabled() || !m_BetTouchArea->isEnabled()) return;
    // With the spin button's click, and its checks of the chips and of a feature's hold on the controls.
    OnSpinClick();
}

void CFarm::ClearBettingLine() {
    CSlotBase::ClearBettingLine();
    for (Sprite* number : m_pLineNumHit) {
        if (number) number->setVisible(false);
    }
}

}  // namespace farm

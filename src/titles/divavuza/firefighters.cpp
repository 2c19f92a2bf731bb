#include "titles/divavuza/machine.h"

namespace divavuza {

namespace {

constexpr int kShotId = 2010;
// Frames from the score: the shots, the water, and the win's display.
constexpr int kShotFrames = 18;
constexpr int kWaterFrames = 78;
constexpr int kShownFrames = 148;
constexpr int kWaterRight = 3001;
constexpr int kWaterLeft = 3002;
// From a firefighter's centre to its water's, which spouts across the edge between it and the wild it puts
// out, a little low; the water to the left is the same picture mirrored about its left edge.
constexpr engine::Vec2 kWaterToTheRight{84, -53};
constexpr engine::Vec2 kWaterToTheLeft{-88, -53};

}  // namespace

// The fire wilds beside firefighters become x2 and x4 wilds before the lines are read.
void CDiVaVuza::ChangeWindow() {
    m_Fire = firefighters(m_Window);
    m_Window = m_Fire.window;
}

// Only the multiplied wilds on a winning line keep their multipliers; their firefighters shoot at them.
void CDiVaVuza::RunFeature() {
    if (!m_Fire.changed || m_BaseWin <= 0) return;
    bool shoots = false;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            int& factor = m_Fire.multiGrid[reel][row];
            if (factor == 0) continue;
            if (IsHit({reel, row})) {
                shoots = true;
                continue;
            }
            factor = 0;
            if (reel > 0 && m_Window[reel - 1][row] == Firefighter)
                m_Fire.fireGrid[reel - 1][row] = -kShootsRight;
            if (reel + 1 < kReels && m_Window[reel + 1][row] == Firefighter)
                m_Fire.fireGrid[reel + 1][row] = -kShootsLeft;
        }
    }
    if (shoots) RunFireOffAction();
}

// The shots and the water keep their frames under a popup, as the show after them does.
void CDiVaVuza::RunFireOffAction() {
    CountFeature("firefighters");
    const bool on = machine().hero.payoutRunsOn;
    m_Steps.waitFrames(kShotFrames)
        .runsOn(on)
        .then([this] {
            for (int reel = 0; reel < kReels; ++reel) {
                for (int row = 0; row < kRows; ++row) {
                    if (m_Fire.fireGrid[reel][row] < 1) continue;
                    if (CSlotIcon* shot = PlayAt(*m_EffectLow, kShotId, {reel, row}))
                        m_ShotIcons.push_back(shot);
                }
            }
        })
        .runsOn(on);
    m_Steps.waitFrames(kWaterFrames - kShotFrames)
        .runsOn(on)
        .then([this] {
            showWater();
            PlayInstanceSound(Sound("offFire"));
        })
        .runsOn(on);
    m_Steps.waitFrames(kShownFrames - kWaterFrames)
        .runsOn(on)
        .then([this] { after(0.3f, [this] { ClearReel_FireMan(); }); })
        .runsOn(on);
}

void CDiVaVuza::showWater() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const int shots = m_Fire.fireGrid[reel][row];
            if (shots < 1) continue;
            if (shots & kShootsRight) PlayAt(*m_EffectHigh, kWaterRight, {reel, row}, kWaterToTheRight);
            if (shots & kShootsLeft) {
                if (CSlotIcon* water = PlayAt(*m_EffectHigh, kWaterLeft, {reel, row}, kWaterToTheLeft))
                    water->setScaleX(-1);
            }
        }
    }
}

void CDiVaVuza::ClearReel_FireMan() {
    for (CSlotIcon* shot : m_ShotIcons) shot->removeFromParent();
    m_ShotIcons.clear();
}

// Each multiplied wild of the reel being counted in pumps; on the bonus reel, its bonus form.
void CDiVaVuza::ShowPumping(const Handover& share) {
    for (const slot::Cell cell : share.cells) {
        const int factor = fireFactor(m_Window[cell]);
        const bool onBonusReel = m_FreeSpinMode && cell.reel == kBonusReel;
        PlayAt(*m_EffectHigh, (onBonusReel ? BonusWild : PumpingX2 - 2) + factor, cell);
    }
}

// A multiplied wild that won nothing, or any of them after a spin that won nothing, is shown plain; on the
// bonus reel only the winning wilds show, over the bonus symbol: the plain one plays on, a multiplied one
// stands still until its reel is counted in and it pumps.
void CDiVaVuza::LastDisplayReel() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (fireFactor(m_Window[reel][row]) > 0 && (m_BaseWin <= 0 || m_Fire.multiGrid[reel][row] == 0))
                m_Window[reel][row] = FireWild;
        }
    }
    CSlotBaseHero::LastDisplayReel();
    if (!m_FreeSpinMode) return;
    HideBonusReel();
    for (int row = 0; row < kRows; ++row) {
        const slot::Cell cell{kBonusReel, row};
        if (!IsHit(cell)) continue;
        const int shown = m_Window[cell] + kShownAsBonus;
        CSlotIcon* icon = PlayAt(*m_EffectLow, shown, cell, {}, shown == BonusWild);
        if (icon && shown != BonusWild) icon->StopAnimation();
    }
}

}  // namespace divavuza

// The column wilds: a reel that comes to rest with four plain wilds turns into multiplier wilds, 1x for the
// first of a chain of such reels and one more for each next one, and holds the reels after it for three
// seconds while the coming result pays.
#include "titles/vezizedud/machine.h"

namespace vezizedud {

using namespace engine;

namespace {

constexpr float kHoldEffectFade = 1.5f;
constexpr int kHoldMs = 1500;  // to the end time, and as long again after it
constexpr float kBeforeHoldEffectFade = kHoldMs / 1000 + 1.0f;

// A plain wild turning into a multiplier wild starts up, then turns.
constexpr int kStartUpFrames = 17;
using enum slot::IconKind;
constexpr slot::SymbolArt kColumnWildArt[]{
    {Wild1x, "cion_multiwild_1x_startup", TwoAni, "cion_multiwild_1x_turn", kStartUpFrames},
    {Wild2x, "cion_multiwild_2x_startup", TwoAni, "cion_multiwild_2x_turn", kStartUpFrames},
    {Wild3x, "cion_multiwild_3x_startup", TwoAni, "cion_multiwild_3x_turn", kStartUpFrames},
    {Wild4x, "cion_multiwild_4x_startup", TwoAni, "cion_multiwild_4x_turn", kStartUpFrames},
    {Wild5x, "cion_multiwild_5x_startup", TwoAni, "cion_multiwild_5x_turn", kStartUpFrames},
};

}  // namespace

bool CVezizEdud::IsColumnWild(int reelIndex) const { return m_Window.countOnReel(Wild, reelIndex) == kRows; }

bool CVezizEdud::checkReelColumnWild(int reel, bool checkOnly) {
    const int index = reel - 1;
    if (!IsColumnWild(index)) {
        if (checkOnly) return false;
        // A column wild alone in its chain stays plain; the columns of an earlier chain keep theirs.
        if (m_ColumnWildCount == 1 && index > 0) {
            for (int row = 0; row < kRows; ++row) FixedLayerRemoveIcon({index - 1, row});
        }
        m_ColumnWildCount = 0;
        return false;
    }
    if (reel == kReels && m_ColumnWildCount < 1) return false;
    if (checkOnly) return true;
    ++m_ColumnWildCount;
    ColumnWildEffect(index);
    if (reel < kReels && !m_IsFastSpin && m_IsPredictedHit) {
        m_HoldDuration = kHoldMs;
        m_HoldEndTime = slot::nowMs() + kHoldMs;
        for (int held = reel; held < kReels; ++held) m_HeldStops[held] = RestingStop(held);
        CountFeature("reel_hold");
        if (m_HoldEffect) {
            m_HoldEffect->stopAllActions();
            m_HoldEffect->setOpacity(kOpaque);
            m_HoldEffect->setVisible(true);
            m_HoldEffect->StartAnimation();
            SetReelPosition(*m_HoldEffect, {reel, 1});
        }
        PlayInstanceSound("delayReel.mp3");
        after(kBeforeHoldEffectFade, [this] { fadeOutColumnEffect(); });
    }
    return true;
}

void CVezizEdud::GenerateNextReel() {
    const bool wasFixed = m_IsOutcomeFixed;
    CSlotBaseBonusLayer::GenerateNextReel();
    if (!wasFixed && m_IsOutcomeFixed) {
        m_IsPredictedHit = CheckIfHitReel3(m_Targets, 3);
        UpdateReelArray();
    }
    if (m_HoldEndTime <= 0 || slot::nowMs() - m_HoldEndTime <= m_HoldDuration) return;
    m_HoldEndTime = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        if (IsReelRunning(reel)) AimReel(reel, m_HeldStops[reel]);
    }
}

void CVezizEdud::DecreaseReelSpinCount() {
    if (!IsReelHeld()) return CSlotBaseBonusLayer::DecreaseReelSpinCount();
    m_FramePhase = 0;
}

void CVezizEdud::ColumnWildEffect(int reelIndex) {
    const int id = Wild + m_ColumnWildCount;
    bool made = false;
    for (int row = 0; row < kRows; ++row) {
        if (m_Window[reelIndex][row] != Wild) continue;
        const Ref<CSlotIcon> icon = slot::makeIcon(kColumnWildArt, id, m_Folder, m_Layout.cell);
        if (!icon) continue;
        FixedLayerAddIcon(icon.get(), {reelIndex, row});
        icon->StartAnimation();
        made = true;
    }
    if (made && !m_IsFastSpin)
        PlayInstanceSound(m_ColumnWildCount == 1 ? "wild_column.mp3" : "wild_changeMulti.mp3");
}

void CVezizEdud::fadeOutColumnEffect() {
    if (!m_HoldEffect) return;
    m_HoldEffect->runAction(sequence(fadeOut(kHoldEffectFade), call([this] { hideColumnEffect(); })));
}

void CVezizEdud::hideColumnEffect() {
    if (!m_HoldEffect) return;
    m_HoldEffect->stopAllActions();
    m_HoldEffect->StopAnimation();
    m_HoldEffect->setVisible(false);
}

}  // namespace vezizedud

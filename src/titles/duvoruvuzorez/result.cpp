// From the reels' stop to the next spin: the coloured wilds' turn, the lines, the result and the settlement.
#include "titles/duvoruvuzorez/machine.h"

#include "hud/game_top.h"

namespace duvoruvuzorez {

using namespace engine;

namespace {

// The score is taken in the framework's step, before the stages of the frame: the first stage counts from 1
// in that frame and acts as it reaches 11, 9 frames on.
constexpr int kBeforeResult = 9;
// Started in the frame's step, which the timer counts as its first tick: the popup opens a whole second on.
constexpr float kBeforeBigWin = 1 + engine::kFrameSeconds;
constexpr int kRestAfterSpin = 300;  // ms, before auto-play's own delay
constexpr int kRestAfterWin = 1'100;
constexpr int kRestAfterPopup = 1'500;

}  // namespace

// All is decided and the win captured here, so that leaving during the show loses nothing.
void CDuvoruvuzOrez::CalculateScore() {
    m_TransformWilds.clear();
    m_Tiers = {};
    m_JackpotType = 0;
    m_JackpotMoney = m_JackpotShare = 0;
    m_ScatterCount = m_Window.count(Scatter);
    if (!m_FreeSpinMode && m_ScatterCount >= kScatterThreshold) {
        m_IsFreeSpinTriggered = true;
        AwaitFreeSpins();
    }
    m_DisplayGrid = m_LandingGrid = m_Window;
    m_TransformWilds = transformWilds(m_Window, [this](int colour, CDuvoruvuzOrezTransformWildInfo& record) {
        return setSymbolToWild(colour, record, false);
    });
    m_HitList.clear();
    m_WinLines.clear();
    CalculatePayout(false);
    m_LastWin = m_LineWin + m_MultiplierExtra;
    TraceSpin(m_Window, m_LastWin);
    m_ShownWin = m_LineWin;
    m_JackpotType = m_Tiers.highest();
    m_JackpotMoney = getJackpotMoney(m_JackpotType);
    ScoreWin(m_LastWin);
    if (m_JackpotType != 0) ClaimJackpot();
    if (m_FreeSpinMode) m_FreeSpinWin += m_LastWin;
    CheckButtonStatus();
    if (!m_TransformWilds.empty()) {
        CountFeature("transforming_wild");
        m_IsTransformingWild = true;
        m_Steps.waitFrames(kBeforeResult)
            .runsOn()
            .then([this] { TransformWildActionFirstPrepare(); })
            .runsOn();
    } else {
        m_Steps.waitFrames(kBeforeResult).runsOn().then([this] { DisplayNormalResult(); }).runsOn();
    }
}

void CDuvoruvuzOrez::DisplayNormalResult() {
    m_HitLayer->removeAllChildren();
    LastDisplayReel(m_DisplayGrid);
    showWinBettingLine();
    if (!m_IsJackpotWin) DisplayWinMoney(m_LineWin);
    KeepWinClearOfHits();
    if (m_LineWin > 0) {
        PlayInstanceSound("snd_hit_payline.mp3");
        PlayInstanceSound("snd_middle_to_wild.mp3");
    }
    if (m_FreeSpinMode) m_LastFreeSpinWin = m_LastWin;
    // A spin that won nothing is settled at once.
    m_Steps.waitFrames(m_LineWin > 0 ? kBeforeFinish : 0)
        .runsOn()
        .then([this] { CalculateFinish(); })
        .runsOn();
}

// The grid's result pictures over the stopped reels: the hits move, the rest is greyed while anything won.
void CDuvoruvuzOrez::LastDisplayReel(const slot::Window& grid) {
    ClearReel();
    m_HitLayer->removeAllChildren();
    const auto place = [this](int id, slot::Cell cell, bool hit) {
        const Ref<CSlotIcon> icon = getSceneIcon(id);
        if (!icon) return;
        reelIconSetting(*icon, *m_HitLayer, cell);
        if (hit) {
            icon->StartIncreaseAnimation();
        } else {
            icon->StopAnimation();
            ChangeColorTranform(*icon, kGrey, false);
        }
    };
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) place(grid[reel][row], {reel, row}, IsHit({reel, row}));
    }
    // Each badge on a win sounds as it moves.
    for (const CDuvoruvuzOrezTransformWildInfo& record : m_TransformWilds) {
        if (!record.getIsEnable() || record.getMultiple() < 2) continue;
        const bool hit = IsHit(record.getPosition());
        place(kBadges + std::min(record.getMultiple(), kHighestMultiple), record.getPosition(), hit);
        if (hit) PlayInstanceSound("snd_wild_trans_x.mp3");
    }
    if (m_LineWin + m_MultiplierExtra == 0) ClearColorTranform(*m_HitLayer, true);
}

void CDuvoruvuzOrez::resumeHitAnimation() {
    m_HitLayer->removeAllChildren();
    LastDisplayReel(m_DisplayGrid);
}

void CDuvoruvuzOrez::StopReel() {
    CSlotBaseExt25r60::StopReel();
    for (const auto& child : m_HitLayer->children()) {
        if (auto* icon = dynamic_cast<CSlotIcon*>(child.get())) icon->StopAnimation();
    }
}

// A jackpot's popup stands in for the big win's, which comes a second after the settlement. The result's
// stages, the settlement and the free spins' way in keep their frames under a popup; the way out after a big
// win waits for its popup to close, and the next spin for any popup.
void CDuvoruvuzOrez::CalculateFinish() {
    m_IsBigHitMission = !m_IsJackpotWin && m_LineWin > 0 && CheckBigHitMission(m_LastWin);
    // Unless it is a jackpot's, the win is credited before any popup.
    if (m_IsJackpotWin) {
        ProcessJackpotWin();
    } else {
        SettleWin();
    }
    if (m_IsBigHitMission) {
        StopReel();
        after(kBeforeBigWin, [this](float) { popup_ShareBigHit(); });
    } else {
        ShareBigHitOrSettle(m_LastWin, PlainWin::Later);
    }
    // The frame's look at the party comes after its settlement, so a party that a jackpot ends takes its
    // badge away at once.
    CheckJackpotParty();
    // Auto-play's rest counts from the settlement; a popup's close or the free spins' end may set it later.
    const std::int64_t rested = slot::nowMs() + kRestAfterSpin + (m_LineWin > 0 ? kRestAfterWin : 0);
    const auto noBigWin = [this] { return !m_IsBigHitMission; };
    if (!m_FreeSpinMode && m_ScatterCount >= kScatterThreshold) {
        BonusEnterFirst_PlayScatter();
    } else if (m_FreeSpinMode && m_FreeSpinLeft <= 0) {
        RestoreAutoPlay();
        m_FreeSpinLeft = 0;
        // After a big win the close of its popup starts the way out.
        if (!m_IsBigHitMission) BonusOutFirst_Prepare();
    }
    m_Steps.until(noBigWin).then([this, rested] {
        const std::int64_t later = std::max(rested, m_LastStopTime);
        EndSpin();
        m_LastStopTime = later;
        CMiscFunc::PurgeMemoryLite();
    });
    // The entry starts under any popup; the exit after a big win waits for it to close.
    m_Steps.runsOn(!(m_FreeSpinMode && m_IsBigHitMission));
}

void CDuvoruvuzOrez::popup_ShareBigHit() {
    if (m_IsBigHitMission) ShareBigHit(m_LastWin / m_LineBet);
}

void CDuvoruvuzOrez::OnBigWinClose() {
    if (m_FreeSpinMode && m_FreeSpinLeft <= 0 && m_IsBigHitMission) {
        RestoreAutoPlay();
        m_FreeSpinLeft = 0;
        BonusOutFirst_Prepare(true);
    }
    CSlotBaseExt25r60::OnBigWinClose();
    m_LastStopTime = slot::nowMs() + kRestAfterPopup;
    resumeHitAnimation();
}

// No spin of auto-play or of the free spins starts while a win's popup is owed or a stage of the result runs.
bool CDuvoruvuzOrez::IsCanAutoRun() {
    return CSlotBaseExt25r60::IsCanAutoRun() && !m_IsBigHitMission && !m_IsJackpotWin &&
           checkBonusEnterTick() && checkTransformWildTick() && checkBonusOutTick();
}

// While a feature, a count or a popup's win is under way, neither the pay table nor the bet nor the top bar
// can be used.
void CDuvoruvuzOrez::CheckButtonStatus() {
    CSlotBaseExt25r60::CheckButtonStatus();
    if (!m_PayTableButton || !m_TopBar) return;
    if (m_IsFreeSpinTriggered || m_MultiRemainder > 0 || m_IsBigHitMission || m_IsJackpotWin) {
        m_PayTableButton->setEnabled(false);
        m_BetTouchArea->setEnabled(false);
        m_TopBar->TopEnable(false);
    }
}

}  // namespace duvoruvuzorez

#include "engine/log.h"
#include "titles/dezidezidori7/machine.h"

namespace dezidezidori7 {

using namespace engine;

namespace {

constexpr float kWildSpinAfter = 1.9f;
constexpr float kPoolClearedAfter = 0.5f;
constexpr int kLandingRow = 1;  // of the last step's window, for the wild's sound

}  // namespace

bool CDezideZidori7::RunReel() {
    if (m_FreeSpinLeft < 0 && !m_IsSpecialMode) return false;
    if (m_FreeSpinMode && m_FreeSpinLeft == 0) return false;
    // The spin sound is drawn before the blank stops.
    if (!CSlotBase::RunReel()) return false;
    PlayInstanceSound(CMiscFunc::SafeRandom() % 2 == 0 ? "reelSpin1.mp3" : "reelSpin2.mp3");
    DrawBlankStops();
    m_BonusReel->StopReel();
    m_BonusReel->ReelEnable(false);
    m_CoinButton->setEnabled(false);
    m_CoinList->ShowBetList(false);
    for (Sprite* shade : m_ReelShades) shade->setVisible(false);

    pumpingIconReset();
    m_Pulse = {};
    m_CountUp = {};
    m_IsThreeMatch = m_IsWildSpinDue = false;
    m_SettledReels = 0;
    m_CapturedWin = 0;
    setWinScore(0, false);
    ClearColorTranform(true);
    if (!m_IsSpecialMode && !m_FreeSpinMode && m_PaidSpinCount != 1)
        after(kPoolClearedAfter, [this] { ClearIconPool(); });
    return true;
}

void CDezideZidori7::OnEnterFrame() {
    if (m_IsFramePaused || (CheckPopupList() && m_FreeSpinMode)) return;
    CSlotBaseThreeReels::OnEnterFrame();
    m_BonusReel->OnEnterFrame();  // outside free spins it turns on under a popup
}

// There is no jackpot to steer.
bool CDezideZidori7::ControlJackpotRetry(Stops& /*targets*/) { return false; }

// No window of this machine wins free spins, so a search for them would only draw the reels afresh a hundred
// times over, and the last draw would undo what the hit steering chose: only the hits are steered.
void CDezideZidori7::ControlWinningRate(Stops& targets) {
    if (!IsControlWinningRate()) return;
    m_BonusCount = 0;
    slot::steerHits(OutcomeAt(targets), m_SlotProfitRatio1, m_Moduli, core::random());
    engine::logInfo("m_SlotProfitRatio2 = %d", m_SlotProfitRatio2);
    if (m_SlotProfitRatio2 > slot::kNeutralRatio && m_Moduli.freeSpinUp > 0 && !CheckIfFreeSpin(targets))
        engine::logInfo("FreeSpin Not Detected - Main");
}

void CDezideZidori7::FixOutcome() {
    CSlotBaseThreeReels::FixOutcome();
    slot::Window window = WindowAt(m_Targets);
    std::array<int, 3> line{};
    for (int reel = 0; reel < kReels; ++reel) line[reel] = IsBlankStop(reel) ? Blank : window[reel][kPayRow];
    m_IsThreeMatch = isThreeMatch(evaluateLine(line, CoinCount()));
}

// The stop sound, in the step of the reel's last move.
void CDezideZidori7::SetReelStatusArray(int reel) {
    if (m_StepsLeft != StopStep(reel) + 1 || m_StopCounter[reel] != 0) return;
    m_StopCounter[reel] = 1;
    const bool wildLands = !IsBlankStop(reel) && m_Window[reel][kLandingRow] == kWild;
    PlayInstanceSound(wildLands ? "wildAppear.mp3" : "reelStop.mp3");
}

// A landed reel bounces for a few frames more, and the spin waits for the multiplier reel.
bool CDezideZidori7::SetOffsetArray(Offsets& offsets, bool moved) {
    const bool goesOn = CSlotBaseThreeReels::SetOffsetArray(offsets, moved);
    bool bounces = false;
    for (int reel = 0; reel < kReels; ++reel) {
        bounces |= m_StopCounter[reel] >= 2 && m_StopCounter[reel] <= std::ssize(m_Motion.bounce) + 1;
    }
    return goesOn || bounces || m_IsWildSpinDue || m_BonusReel->IsSpinning();
}

void CDezideZidori7::reelIconSetting(CSlotIcon& icon, Node& layer, Cell cell, int offset) {
    CSlotBaseThreeReels::reelIconSetting(icon, layer, cell, offset);
    SetReelPosition(icon, cell, offset);
}

void CDezideZidori7::SetReelPosition(CSlotIcon& icon, Cell cell, int offset) const {
    const int lift = IsBlankStop(cell.reel) ? machine().threeReels.blankLift : 0;
    icon.setPosition(m_Layout.cellInWindow(cell) - icon.contentSize().center() - Vec2{0, offset - lift});
}

bool CDezideZidori7::IsWildSpinOutcome() const {
    return m_IsThreeMatch && !IsBlankStop(1) && m_Window[1][kPayRow] == kWild;
}

void CDezideZidori7::StoppedSpin() {
    for (; m_SettledReels < LandedReelCount(); ++m_SettledReels) {
        const int reel = m_SettledReels;
        if (IsBlankStop(reel)) m_ReelShades[reel]->setVisible(true);
        if (reel == 1 && IsWildSpinOutcome()) {
            m_BonusReel->ReelEnable(true);
            m_IsWildSpinDue = true;
        }
        if (reel != kReels - 1 || !m_IsWildSpinDue) continue;
        const LineResult result = evaluateLine(PlayedLine(), CoinCount());
        if (!IsWildSpinOutcome() || result.pay <= 0) {
            m_IsWildSpinDue = false;
            continue;
        }
        // The line pays in any case: it is the player's from now on.
        m_CapturedWin = result.pay * m_LineBet;
        CaptureWin(m_CapturedWin);
        showWildSpinEffect();
    }
    CSlotBaseThreeReels::StoppedSpin();
}

void CDezideZidori7::showWildSpinEffect() {
    m_WildSpinEffect->setVisible(true);
    m_WildSpinEffect->StartIncreaseAnimation();
    scheduleOnce(&CDezideZidori7::WildSpinPlay, kWildSpinAfter);
}

void CDezideZidori7::WildSpinPlay() {
    m_WildSpinEffect->setVisible(false);
    m_WildSpinEffect->StopAnimation();
    setReelFrameEffect(false, true);
    m_BonusReel->RunReel();
    m_IsWildSpinDue = false;
    // Decided by the draw that starts it, and so the player's from now on.
    const Money extra = m_CapturedWin * (multiplierOf(m_BonusReel->RestingMiddle()) - 1);
    if (extra > 0) {
        CaptureWin(extra);
        m_CapturedWin += extra;
    }
    PlayInstanceSound("bonusReelSpin1.mp3", true);
    PlayInstanceSound("bonusReelSpin2.mp3");
}

std::string CDezideZidori7::CurrentFeature() const {
    if (m_IsWildSpinDue || m_BonusReel->IsSpinning()) return "multiplier_reel";
    return CSlotBaseThreeReels::CurrentFeature();
}

}  // namespace dezidezidori7

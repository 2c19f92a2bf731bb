#include "titles/wildbells/machine.h"

namespace wildbells {

using namespace engine;

namespace {

constexpr float kAppearAfter = 20 / 60.0f;  // the landing's bounce first
constexpr float kSpecialScoreAfter = 0.5f;
constexpr float kPoolClearedAfter = 0.5f;
constexpr int kPoolClearingSpin = 9;
constexpr int kHitDepth = slot::kReelsDepth + 1;
// Steps that the reels after this one wait once it has landed.
constexpr std::array<int, kReels> kLandingHolds{4, 16, 0};

// The animation that greets a landing seven or bell.
const char* appearAnimation(int symbol) {
    switch (symbol) {
        case BellX1: return "wild bells_bell_x1";
        case BellX2: return "wild bells_bell_x2";
        case BellX3: return "wild bells_bell_x3";
        default: return "wild bells_seven";
    }
}

}  // namespace

// Outside a feature of its own a spin is refused while free spins are due or over; the bells draw anew.
bool CWildBell::RunReel() {
    if (!m_IsSpecialMode && (m_FreeSpinLeft < 0 || (m_FreeSpinMode && m_FreeSpinLeft == 0))) return false;
    if (!CSlotBaseThreeReels::RunReel()) return false;
    m_SpinSoundId = PlayInstanceSound(CMiscFunc::SafeRandom() % 3 == 0 ? "reelSpin1.mp3" : "reelSpin2.mp3");
    if (!m_ScriptedBells.empty()) {
        m_ReelBellMultiply = m_ScriptedBells.front();
        m_ScriptedBells.pop_front();
    } else {
        for (int& multiplier : m_ReelBellMultiply)
            multiplier =
                kBellMultiplyValues[core::random().below(static_cast<int>(kBellMultiplyValues.size()))];
    }
    m_AutoDelay = machine().autoDelay;
    m_bLastReelSpecial = false;
    m_StopCheckCount = kReels - 1;
    m_AppearEffects = 0;
    m_ShownBells = 0;
    m_Wins = {};
    m_CountUp = {};
    m_Pulse = {};
    SetHitLineStatus(kNoHits);
    m_WinCounter->setScaleWithAlign(1.1f);
    hideWinCoin();
    ClearColorTranform(true);
    if (!m_FreeSpinMode && !m_IsSpecialMode && m_PaidSpinCount == kPoolClearingSpin)
        after(kPoolClearedAfter, [this] { ClearIconPool(); });
    return true;
}

// There is no jackpot, and so nothing to steer to one.
bool CWildBell::ControlJackpotRetry(Stops& /*targets*/) { return false; }

// No window of this machine wins free spins, so a search for them would draw the reels afresh a hundred times
// and undo what the hit steering chose: only the hits are steered.
void CWildBell::ControlWinningRate(Stops& targets) {
    if (!IsControlWinningRate()) return;
    m_BonusCount = 0;
    engine::logInfo("m_SlotProfitRatio1 = %d", m_SlotProfitRatio1);
    slot::steerHits(OutcomeAt(targets), m_SlotProfitRatio1, m_Moduli, core::random());
}

bool CWildBell::IsControlWinningRate() { return m_FreeSpinLeft <= 0 && !m_FreeSpinMode && !m_IsSpecialMode; }

// The stop sounds in the step of the reel's last advance, which lands it.
void CWildBell::SetReelStatusArray(int reel) {
    CSlotBaseThreeReels::SetReelStatusArray(reel);
    if (m_StepsLeft == StopStep(reel) + 1 && m_HoldSteps == 0) PlayInstanceSound("reelStop.mp3");
}

// The first seven or bell of the reel's pay rows, from the bottom up, greets its landing when it is on the
// first reel or can still make a line with the reels stopped so far.
void CWildBell::CheckSymbolEffect(int reel) {
    for (int row = kBottomRow; row <= kTopRow; ++row) {
        const int symbol = m_Window[reel][row];
        if (symbol != Seven && !isBell(symbol)) continue;
        if (reel > 0 && !isHitSpecificSymbol(symbol, reel + 1)) return;
        if (reel == kReels - 1) m_bLastReelSpecial = true;
        after(kAppearAfter, [this, reel, row, symbol] { PlaySymbolEffect({reel, row}, symbol); });
        return;
    }
}

void CWildBell::PlaySymbolEffect(slot::Cell cell, int code) {
    PlayInstanceSound("AppearSE.mp3");
    const Ref<CSlotIconCcbi2> effect =
        CSlotIconCcbi2::create(m_Folder, appearAnimation(code), code, m_Layout.cell);
    m_HitLayer->addAt(effect, m_Layout.cellCentre(cell) - m_Layout.window.origin() - m_Layout.cell.center(),
                      kHitDepth);
    effect->StartAnimation();
    ++m_AppearEffects;
    CountFeature("appear");
}

// A seven or bell landing on the last reel also holds the score for a moment; no spin starts meanwhile.
void CWildBell::StoppedSpin() {
    for (; m_StopCheckCount >= 0 && m_StopCheckCount >= m_MovingReelCount; --m_StopCheckCount) {
        const int reel = kReels - 1 - m_StopCheckCount;
        CheckSymbolEffect(reel);
        HoldLaterReels(reel, kLandingHolds[reel]);
    }
    if (m_StepsLeft != 0 || !m_bLastReelSpecial) return CSlotBaseThreeReels::StoppedSpin();
    m_bLastReelSpecial = false;
    if (m_SpinSoundId != CSoundBase::kNoSound)
        core::sound().StopInstanceSound(std::exchange(m_SpinSoundId, CSoundBase::kNoSound));
    m_LastStopTime = slot::nowMs();
    ScoreAfter(kSpecialScoreAfter);
}

// Blurred while a spin runs, until the reel has been looked at for a landed seven or bell: a reel that lands
// is still drawn blurred in that frame, and sharp from the next. The opening layout stands sharp. Of the rows
// beyond the window only the one below is drawn.
int CWildBell::SymbolPicture(int id, Cell cell) const {
    if (cell.row >= kRows) return Blank;
    const bool turning =
        m_SpinState == slot::SpinState::Spinning && cell.reel >= kReels - 1 - m_StopCheckCount;
    return id != Blank && turning ? id + kBlurred : id;
}

std::string CWildBell::CurrentFeature() const {
    if (m_ShownBells > 0 && m_ShownBells <= std::ssize(m_Wins.bells)) return "multiplying_bells";
    return CSlotBaseThreeReels::CurrentFeature();
}

}  // namespace wildbells

/*
 * Settles where the reels will rest, in the fixing step of a spin. FixOutcome applies the jumps
 * and then follows scripted stops if there are any; otherwise the jackpot steering and, if that
 * returns false, the win rate steering try outcomes through the callbacks of OutcomeAt. A redraw
 * shifts positions and targets, the checks judge the window at the targets, and a Trial puts back
 * what the evaluation changed.
 */
#include "slot/slot_base.h"

// Whatever a title's evaluation does to the machine while an outcome is on trial is undone afterwards.
class CSlotBase::Trial {
public:
    explicit Trial(CSlotBase& machine)
        : m_machine(machine),
          m_window(machine.m_Window),
          m_hits(machine.m_HitList),
          m_lines(machine.m_WinLines),
          m_isJackpotWin(machine.m_IsJackpotWin) {}
    Trial(const Trial&) = delete;

    // Runs on each way out of the scope. Reel positions and targets aren't among the saved
    // members, so redraws outlast the trial.
    ~Trial() {
        m_machine.m_Window = m_window;
        m_machine.m_HitList = std::move(m_hits);
        m_machine.m_WinLines = std::move(m_lines);
        m_machine.m_IsJackpotWin = m_isJackpotWin;
    }

private:
    CSlotBase& m_machine;
    const slot::Window m_window;
    std::vector<Cell> m_hits;
    std::vector<int> m_lines;
    const bool m_isJackpotWin;
};

void CSlotBase::FixOutcome() {
    m_IsOutcomeFixed = true;
    for (int reel = 0; reel < m_ReelCount; ++reel) ChangeArray(reel, m_Targets);
    m_ScriptedStops = TakeScriptedStops(m_ReelArray);
    if (m_ScriptedStops) return AimReels(m_Targets, *m_ScriptedStops);
    const Trial trial(*this);
    if (!ControlJackpotRetry(m_Targets)) ControlWinningRate(m_Targets);
}

void CSlotBase::AimReels(Stops& targets, const Stops& stops) {
    for (int reel = 0; reel < m_ReelCount; ++reel) {
        if (IsReelRunning(reel)) AimReel(reel, stops[reel]);
        targets[reel] = RestingStop(reel);
    }
}

void CSlotBase::RedrawReels(Stops& targets) {
    for (int reel = 0; reel < m_ReelCount; ++reel) {
        // One jump for both keeps the distance to the stop, so the steps that remain still lead
        // there: on a strip of 30, position 7 and target 12 moved by 20 become 27 and 2, still 5
        // apart.
        const int jump = slot::fineDraw(core::random());
        m_ReelPos[reel] = slot::wrap(m_ReelPos[reel] + jump, m_StripLength);
        targets[reel] = slot::wrap(targets[reel] + jump, m_StripLength);
    }
}

slot::Outcome CSlotBase::OutcomeAt(Stops& targets) {
    // The callbacks hold `targets` by reference and the machine by pointer, so the outcome must
    // not outlive either.
    return {.redraw = [&] { RedrawReels(targets); },
            .isHit = [&] { return CheckIfHitReel(targets); },
            .isFreeSpin = [&] { return CheckIfFreeSpin(targets); },
            .isJackpot = [&] { return CheckIfJackPot(targets); },
            .log = [](const char* text) { engine::logInfo("%s", text); }};
}

bool CSlotBase::ControlJackpotRetry(Stops& targets) {
    return slot::steerJackpot(OutcomeAt(targets), GetJackpotOdds(m_PartyCut), core::random());
}

bool CSlotBase::IsControlWinningRate() { return m_FreeSpinLeft <= 0 && !m_FreeSpinMode && !m_IsSpecialMode; }

void CSlotBase::ControlWinningRate(Stops& targets) {
    if (!IsControlWinningRate()) return;
    m_BonusCount = 0;
    const slot::Outcome outcome = OutcomeAt(targets);
    engine::logInfo("m_SlotProfitRatio1 = %d", m_SlotProfitRatio1);
    slot::steerHits(outcome, m_SlotProfitRatio1, m_Moduli, core::random());
    engine::logInfo("m_SlotProfitRatio2 = %d", m_SlotProfitRatio2);
    slot::steerFreeSpins(outcome, m_SlotProfitRatio2, m_Moduli, core::random());
}

bool CSlotBase::CheckIfJackPot(const Stops& targets) {
    return slot::hasJackpotLine(WindowAt(targets), ActiveLines(), m_IsPartyMachine, m_JackpotSymbol);
}

bool CSlotBase::CheckIfFreeSpin(const Stops& targets) {
    return WindowAt(targets).count(slot::kScatterSymbol) >= m_FreeSpinScatter;
}

bool CSlotBase::CheckIfHitReel(const Stops& targets) {
    const Trial trial(*this);
    // CalculatePayout takes no window, so the candidate is put in the machine's own for the call.
    // The payout is compared before the trial's destructor restores the old one.
    m_Window = WindowAt(targets);
    return CalculatePayout(true) > 0;
}

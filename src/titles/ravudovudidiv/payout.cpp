// The score of a spin: the lines, the pigs anywhere and their tier, and the queue of steps that shows them,
// counts the pig money up and starts a respin or the bonus spins.
#include "titles/ravudovudidiv/machine.h"

#include "core/notification_center.h"
#include "engine/director.h"

namespace ravudovudidiv {

namespace {

constexpr int kPiggyDelayTicks = 120;
constexpr int kPigMoneyDelayTicks = 19;  // the money counts from the 20th frame of the pigs' display
constexpr int kCreditTicks = 42;
constexpr std::int64_t kAfterWinMs = 1200;
constexpr int kLeastPigs = 4;  // that pay
constexpr float kBigLineWinCredit = 3;
constexpr float kPigWinCredit = 0.7f;  // a jackpot's or a big pig win's, after its total

}  // namespace

Money CRavudOvudidiv::getPayOut(slot::Line line, int count) const {
    return count == 3 ? kPays.pay(line[0], count) * m_LineBet : 0;
}

std::array<int, 3> CRavudOvudidiv::GetPayLine(int line) const {
    const Cells cells = CellWindow();
    std::array<int, 3> symbols{};
    for (std::size_t at = 0; at < symbols.size(); ++at)
        symbols[at] = cells[kCellLines[static_cast<std::size_t>(line)][at]];
    return symbols;
}

// A pig never starts a run; the run goes on while the symbol stays the first one.
Money CRavudOvudidiv::CalculatePayout(bool checkOnly) {
    Money total = 0;
    for (int line = 0; line < std::ssize(kCellLines); ++line) {
        const std::array<int, 3> symbols = GetPayLine(line);
        int count = 1;
        if (!CheckNoPaySymbol(symbols[0])) {
            while (count < std::ssize(symbols) && symbols[static_cast<std::size_t>(count)] == symbols[0])
                ++count;
        }
        const Money pay = getPayOut(symbols, count);
        if (pay == 0) continue;
        total += pay;
        if (checkOnly) continue;
        for (const int cell : kCellLines[line]) pushBackInHitArray(cell, 0);
        m_WinLines.push_back(line);
    }
    return total;
}

int CRavudOvudidiv::GetJackpotCount() const {
    return kTiers.effectiveCount(pigCount(CellWindow()), m_IsPartyMachine);
}

void CRavudOvudidiv::SetPigList() {
    const Cells cells = CellWindow();
    for (int cell = 0; cell < kCells; ++cell) {
        if (isPig(cells[cell])) m_PigList[cell] = cells[cell];
    }
}

// A red pig that landed holds the pigs for a respin, which scores them all; nine pigs pay at once.
Money CRavudOvudidiv::CalculatePig() {
    SetPigList();
    int pigs = GetJackpotCount();
    int scatters = GetScatterCount();
    const bool respin = IsRespin() && pigs != kTiers.topCount;
    if (respin) pigs = scatters = 0;
    Money pay = 0;
    m_JackpotPigCount = 0;
    if (pigs >= kPayingPigs) {
        pay = GetJackpotPayout(pigs) * TotalBet();
        m_JackpotPigCount = pigs;
        if (const auto tier = kTiers.tier(pigs, false)) {
            m_IsJackpotWin = true;
            m_WonTier = *tier;
        }
    }
    m_ScatterCount = scatters;
    m_PigCount = pigs;
    m_RespinPending = respin;
    return pay;
}

// Everything the spin wins is captured here, the tier and My Pot by the room alone, so that leaving at any
// step loses nothing and nothing is paid twice.
void CRavudOvudidiv::CalculateScore() {
    if (m_SpinSoundId != CSoundBase::kNoSound)
        core::sound().StopInstanceSound(std::exchange(m_SpinSoundId, CSoundBase::kNoSound));
    m_Window = m_IndividualReelWindow;
    m_ShownWin = m_PendingPigMoney = m_CountStep = 0;
    m_WinLines.clear();
    m_IsJackpotWin = false;
    m_LineWin = EvaluateSpin();  // traced as a respin while it is one
    m_IsSpecialMode = false;
    m_PigWin = CalculatePig();
    m_TotalWin = m_LineWin + m_PigWin;
    m_ShownWin = m_LineWin;
    ScoreWin(m_TotalWin);
    slot::WonJackpot won;
    if (m_IsJackpotWin) won = ProcessJackpotWin();
    // The bonus's total holds the tier but not My Pot, which is counted up and credited beside it.
    if (m_FreeSpinMode) m_FreeSpinWin += m_TotalWin + won.share;
    m_PendingPigMoney = 0;
    m_PigMoneyQueued = m_PigWin + won.share + won.myPot;
    m_IsBigHitMission = !m_IsJackpotWin && CheckBigHitMission(m_TotalWin);
    m_BonusSpinsAwarded = 0;
    if (m_ScatterCount >= kScatterThreshold && !m_BonusPending && !m_FreeSpinMode) {
        m_BonusPending = m_BonusTriggered = true;
        m_BonusSpinsAwarded = freeSpinsFor(m_ScatterCount);
    }
    m_BonusEndPending = m_FreeSpinMode && !m_RespinPending && m_FreeSpinLeft < 1;

    ClearEffect();
    m_CellReels->LastDisplayReel();
    if (m_LineWin == 0) m_CellReels->allIconBright();
    for (const int line : m_WinLines) DrawBettingLine(line);
    displayDirections();
}

void CRavudOvudidiv::initDirections() {
    const auto step = [this](int id, int delay, void (CRavudOvudidiv::*handler)(), bool moveOn = true) {
        return slot::DirectionStep{id, delay, [this, handler, moveOn] {
                                       (this->*handler)();
                                       if (moveOn) m_Directions.next();
                                   }};
    };
    const auto wait = [this](int id, int delay) {
        return slot::DirectionStep{id, delay, [this] { m_Directions.next(); }};
    };
    // The score's own steps, and those that follow the count-up's end, act in the frame that hands over to
    // them.
    m_Directions.setSteps({
        step(kBasePayout, 0, &CRavudOvudidiv::DisplayBasePayout),
        wait(kPiggyDelay, kPiggyDelayTicks),
        step(kPiggyPayout, 0, &CRavudOvudidiv::DisplayPiggyPayout),
        step(kPigMoney, kPigMoneyDelayTicks, &CRavudOvudidiv::CheckMultiAdjust, false),
        // Shown two seconds after a line win, the pigs come after that frame's look at their money, which
        // first sees them in the next.
        step(kLatePigMoney, kPigMoneyDelayTicks + 1, &CRavudOvudidiv::CheckMultiAdjust, false),
        step(kJackpotPopup, 0, &CRavudOvudidiv::DisplayPigMoneyEnd, false),
        step(kTotalPayout, 0, &CRavudOvudidiv::DisplayTotalPayout),
        // Counted from the total in frames, so that a big win's popup over them takes them up.
        {kCredit, 1,
         [this] {
             if (engine::Director::instance().frameCount() < m_CreditDue) return m_Directions.hold(kCredit);
             RunMoneyShow();
             m_Directions.next();
         }},
        // Looked at from the credit's own frame: a big win's popup over the wait holds the steps, and the
        // respin's first step then counts from the first frame without it.
        {kRespinWait, 0, [this] { CheckRespin(); }},
        // The respin's and the bonus's steps act through their step machines. The first step stands ten
        // frames, the one in which the wait ends among them.
        {kRespinStart, 9, [this] { ProcessRespin(); }},
        {kRespinRedPig, kRedPigTicks, [this] { ProcessRespin(); }},
        {kRespinRibbon, 50, [this] { ProcessRespin(); }},
        {kRespinPopup, 1, [this] { ProcessRespin(); }},
        {kRespinSpin, 1, [this] { ProcessRespin(); }},
        // The bonus's wait too, for the opening and the closing alike.
        {kBonusWait, 0, [this] { CheckBonusSpin(); }},
        // So too the bonus's first step, and the wait before its closing.
        {kBonusStart, 9, [this] { ProcessBonusSpin(); }},
        {kBonusScatter, 90, [this] { ProcessBonusSpin(); }},
        {kBonusScatterStop, 10, [this] { ProcessBonusSpin(); }},
        // Each at its own length while its picture shows, later without it.
        {kBonusOpening, 200, [this] { ProcessBonusSpin(); }},
        {kBonusPigs, 33, [this] { ProcessBonusSpin(); }},
        {kBonusRibbon, 55, [this] { ProcessBonusSpin(); }},
        {kBonusRun, 1, [this] { ProcessBonusSpin(); }},
        {kBonusClosing, 99, [this] { ProcessBonusSpin(); }},
        // The closing stands 301 frames, a bonus that won nothing ends a frame after its step; the normal
        // game comes back in the frame after the clearing.
        {kBonusEnd, 301, [this] { ProcessBonusSpin(); }},
        {kBonusNothingWon, 1, [this] { ProcessBonusSpin(); }},
        {kBonusEnded, 1, [this] { ProcessBonusSpin(); }},
        {kFinish, 1, [this] { FinishSpin(); }},
    });
}

// The queue of this spin's steps; a respin comes before the bonus, the bonus's end after both.
void CRavudOvudidiv::displayDirections() {
    m_Directions.clear();
    m_Directions.insert(kBasePayout);
    if (m_PigWin > 0) {
        if (m_LineWin > 0) m_Directions.insert(kPiggyDelay);
        m_Directions.insert(kPiggyPayout);
        m_Directions.insert(PigMoneyStep());
    }
    if (m_IsJackpotWin) {
        // The total, then at once the jackpot's popup, which puts the whole win in the balance as it opens.
        m_Directions.insert(kJackpotPopup);
    } else {
        m_Directions.insert(kTotalPayout);
        m_Directions.insert(kCredit);
    }
    if (m_RespinPending) {
        for (const int id :
             {kRespinWait, kRespinStart, kRespinRedPig, kRespinRibbon, kRespinPopup, kRespinSpin})
            m_Directions.insert(id);
    } else if (m_BonusPending) {
        for (const int id : {kBonusWait, kBonusStart, kBonusScatter, kBonusScatterStop, kBonusOpening,
                             kBonusPigs, kBonusRibbon, kBonusRun})
            m_Directions.insert(id);
    } else if (m_BonusEndPending) {
        m_Directions.insert(kBonusWait);
        m_Directions.insert(kBonusClosing);
        m_Directions.insert(m_FreeSpinWin > 0 ? kBonusEnd : kBonusNothingWon);
        m_Directions.insert(kBonusEnded);
    }
    m_Directions.launch(kFinish);
}

void CRavudOvudidiv::FinishSpin() {
    m_Directions.next();
    // Auto-play's delay runs from the total's showing, not from here.
    const std::int64_t shownAt = m_LastStopTime;
    EndSpin();
    m_LastStopTime = shownAt;
}

void CRavudOvudidiv::DisplayBasePayout() {
    if (m_LineWin > 0) DisplayWinMoney(m_LineWin);
    keepWinClearOfPigs();
    if (m_PigWin <= 0) DisplayPigEffectArray(m_LineWin > 0);
    if (m_PigWin > 0 && m_LineWin > 0) DisplayJackpotEffectAllDim();
}

void CRavudOvudidiv::DisplayPiggyPayout() {
    m_CellReels->StopReelAni();
    m_CellReels->allIconDim();
    ClearBettingLine();
    DisplayJackpotEffect();
    // The pigs' overlays stand in their cells' place.
    for (int cell = 0; cell < kCells; ++cell) {
        if (m_PigList[cell] != 0) m_CellReels->ClearReel(cell + 1);
    }
}

// The pig money, the tier and My Pot with it, counts up on the win display.
void CRavudOvudidiv::CheckMultiAdjust() {
    m_PendingPigMoney += std::exchange(m_PigMoneyQueued, 0);
    calCoinDesc();
    if (m_PendingPigMoney <= 0) m_Directions.finish(PigMoneyStep());
}

// The more whole total bets, the longer the count: four pigs' five total bets count for five seconds, and
// each higher pay with its tier for longer, a tier smaller than a total bet included. The step is at least a
// chip, so the count always ends.
void CRavudOvudidiv::calCoinDesc() {
    const Money bets = m_PendingPigMoney / std::max<Money>(TotalBet(), 1);
    const int frames = bets <= 0     ? 60
                       : bets < 5    ? 180
                       : bets < 12   ? 300
                       : bets < 50   ? 600
                       : bets < 1000 ? 900
                                     : 1200;
    m_CountStep = std::max<Money>(m_PendingPigMoney / frames, 1);
}

void CRavudOvudidiv::IncreaseMultiMoney() {
    if (m_PendingPigMoney <= 0) return;
    if (m_CountSoundTick % 3 == 0) PlayJackpotCoinUpSound();
    m_CountSoundTick = m_CountSoundTick % 3 + 1;
    const Money step = std::min(m_CountStep, m_PendingPigMoney);
    m_PendingPigMoney -= step;
    m_ShownWin += step;
    DisplayWinMoney(m_ShownWin);
    keepWinClearOfPigs();
    if (m_PendingPigMoney == 0) m_Directions.finish(PigMoneyStep());
}

// The pig money is counted up: its total shows, a jackpot below nine pigs counts for the tournament as the
// big win it is, with the star the top bar shows for one, and the jackpot's popup opens. The coins take the
// whole win 0.7 s after the total, under the popup.
void CRavudOvudidiv::DisplayPigMoneyEnd() {
    DisplayTotalPayout();
    if (m_JackpotPigCount != kTiers.topCount) {
        SendSpinathonBigwinInfo((m_ShownWin + m_PendingPigMoney) / m_LineBet);
        core::post("USER_SPINATHON_GET_STAR");
    }
    DisplayJackpotWin();
    m_IsBigHitMission = false;
    after(kPigWinCredit, [this] { UpdateDisplayBalance(); });
}

// A count-up cut short by the queue's time-out shows its end at once.
void CRavudOvudidiv::DisplayTotalPayout() {
    if (m_PendingPigMoney > 0) {
        m_ShownWin += std::exchange(m_PendingPigMoney, 0);
        DisplayWinMoney(m_ShownWin);
    }
    if (m_TotalWin > 0) {
        PlayPayoutSound();
        // What was counted up, a tier and My Pot with the pigs' pay: the lines and pigs alone would show
        // less than the coins take.
        DisplayWinMoney(m_ShownWin);
    }
    keepWinClearOfPigs();
    if (m_IsBigHitMission && !m_IsJackpotWin) {
        PlaySound("bigwin2.mp3");
        // The balance shows it under the popup, later for a line win than for the pigs'.
        ShareBigHitAndSettle(m_TotalWin, m_JackpotPigCount < kLeastPigs ? kBigLineWinCredit : kPigWinCredit);
    }
    // The bonus's last spin has shown its total: auto-play rests through the closing, and is as it was
    // before the bonus once that has gone.
    if (m_BonusEndPending) m_IsAuto = false;
    m_RedAppearCount = 0;
    m_LastStopTime = slot::nowMs() + (m_TotalWin > 0 ? kAfterWinMs : 0);
    m_CreditDue = engine::Director::instance().frameCount() + kCreditTicks;
}

// The hits are the cells' own reels, each of one row; the pigs count once they pay.
void CRavudOvudidiv::keepWinClearOfPigs() {
    std::vector<slot::Cell> cells;
    for (int cell = 0; cell < kCells; ++cell) {
        if ((m_PigWin > 0 && m_PigList[cell] != 0) || IsHit({cell, 0})) cells.push_back(LayoutCell(cell));
    }
    KeepWinClearOf(cells);
}

void CRavudOvudidiv::RunMoneyShow() { UpdateDisplayBalance(); }

void CRavudOvudidiv::UpdateDisplayBalance() { SettleWin(); }

}  // namespace ravudovudidiv

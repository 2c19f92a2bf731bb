// From the stop to the end of a spin: the zados' multipliers, the line pays, each multiplier counted into the
// win in turn, the credit, and what comes next.
#include <cinttypes>

#include "engine/clock.h"
#include "titles/psyche/machine.h"

namespace psyche {

using namespace engine;

namespace {

constexpr float kOnceFrame = 0.08f;
constexpr float kBorderSeconds = 0.72f;  // nine frames
constexpr float kLinesAfterBorders = 0.5f;
constexpr float kFirstStep = 0.5f;
constexpr float kBeforeMultipliers = 1.0f;
constexpr float kPerMultiplier = 1.35f;
constexpr float kBeforeBigWin = 1.0f;
constexpr float kAfterBigWin = 0.5f;
constexpr float kAfterCredit = 1.0f;
// As a multiplier counts in, the counter scales to this in so long, and then to it again in as long: it grows
// once and keeps that size.
constexpr float kPulsePeak = 1.5f;
constexpr float kPulseHalf = 0.2f;
constexpr float kCountUpStart = 0.001f;  // the multiplier's count starts with the next frame
constexpr int kLastReelHoldSeconds = 2;

}  // namespace

// The reels stopped so far; once only the last one runs while reels 1 and 3 are held for the scatters, it
// spins on until the whole-second clock is past the second it started in by two: two to three seconds.
void CPsyche::StoppedSpin() {
    if (m_SpinningReels == m_ReelsToStop && m_ReelsToStop >= 0) {
        if (m_ReelsToStop == 1 && m_IsSpecialMode && m_ScatterFixSymbols[0][0] != 0) {
            engine::logInfo("play scatter crowed sound");
            PlayInstanceSound("scatter_crowed.mp3");
            CountFeature("reel_hold");
            m_LastReelHoldUntil = static_cast<std::int64_t>(CMiscFunc::GetTimer(true)) + kLastReelHoldSeconds;
            // Foreseen, so that the reel still rests where the outcome put it.
            HoldReels(StepsToHoldUntil());
        }
        --m_ReelsToStop;
    }
    CSlotBaseExt40::StoppedSpin();
}

bool CPsyche::SetOffsetArray(Offsets& offsets, bool moved) {
    const bool goesOn = CSlotBaseExt40::SetOffsetArray(offsets, moved);
    m_SpinningReels = m_MovingReelCount;
    return goesOn;
}

bool CPsyche::IsLastReelHeld() const {
    return m_LastReelHoldUntil > 0 &&
           m_LastReelHoldUntil - static_cast<std::int64_t>(CMiscFunc::GetTimer(true)) >= 0;
}

int CPsyche::StepsToHoldUntil() const {
    constexpr std::int64_t kUsPerSecond = 1'000'000;
    const std::int64_t now = engine::Clock::now().count();
    const std::int64_t second = static_cast<std::int64_t>(CMiscFunc::GetTimer(true));
    const int every = m_IsFastSpin ? 1 : m_Motion.framesPerStep;
    int steps = 0;
    for (int frames = m_IsFastSpin ? 1 : std::max(every - m_FramePhase, 1);; frames += every, ++steps) {
        const std::int64_t at = now + frames * kUsPerSecond / engine::kFramesPerSecond;
        if (second + at / kUsPerSecond - now / kUsPerSecond > m_LastReelHoldUntil) return steps;
    }
}

// While the last reel is held the spin's steps stand, until the first step after the clock has passed the
// hold; should the clock differ from what was foreseen, the hold takes a step more or ends there.
void CPsyche::DecreaseReelSpinCount() {
    const bool held = IsLastReelHeld();
    if (held && m_HoldSteps == 0) HoldReels(1);
    if (!held && m_HoldSteps > 0) HoldReels(-m_HoldSteps);
    CountStep();
}

void CPsyche::playSpinStopSound(int reel) {
    if (!m_ReelStopped[reel]) return;
    m_ReelStopped[reel] = 0;
    PlayInstanceSound(CheckScatter(reel) ? "scatter.mp3" : "spin_stop.mp3");
}

// Reel 1 with a scatter, reel 3 with scatters on reels 1 and 3, reel 5 with them on reels 1, 3 and 5; on the
// strips, whatever held cells stand over them.
int CPsyche::CheckScatter(int reel) {
    if (reel % 2 != 0) return 0;
    const slot::Window window = m_ReelArray.window(m_ReelPos, m_RowCount);
    for (int before = 0; before <= reel; before += 2) {
        if (window.countOnReel(Scatter, before) == 0) return 0;
    }
    return 1;
}

void CPsyche::PrepareWindow() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            int& symbol = m_Window[reel][row];
            if (symbol != Zado) continue;
            const int draw = CMiscFunc::SafeRandom();
            symbol = ZadoBase + (m_FreeSpinMode ? kFreeSpinMultipliers[draw % kFreeSpinMultipliers.size()]
                                                : kBaseMultipliers[draw % kBaseMultipliers.size()]);
        }
    }
}

// The unmultiplied line pays, and with them the zados' multipliers, the hits, the jackpot and every
// multiplier's record. Only a look (`checkOnly`) gives the first paying line's pay and leaves all as it was.
Money CPsyche::CalculatePayout(bool checkOnly) {
    if (!checkOnly) PrepareWindow();
    const slot::LineWins wins =
        slot::evaluateLines(m_Window, ActiveLines(), kLineRules, LinePays{m_IsPartyMachine});
    if (checkOnly) {
        for (const slot::LineWin& win : wins) {
            if (win.pay > 0) return win.pay * m_LineBet;
        }
        return 0;
    }
    m_HitList.clear();
    m_WinLines.clear();
    // A line is lit by its run whatever it pays: a party's four jackpots before another symbol pay nothing.
    for (int index = 0; const slot::PayLine& rows : ActiveLines()) {
        const slot::Run run = readLine(slot::LineSymbols(m_Window, rows), m_IsPartyMachine);
        if (isShown(run)) RecordLine(index, run.count);
        ++index;
    }
    for (const slot::LineWin& win : wins) {
        if (win.pay > 0)
            engine::logInfo(">>===>> line : %d  icon: %d hitcount: %d award : %" PRId64, win.line + 1,
                            win.symbol, win.count, win.pay * m_LineBet);
    }
    m_IsJackpotWin = slot::hasJackpotLine(m_Window, ActiveLines(), m_IsPartyMachine, Jackpot);
    m_Award = wins.pay() * m_LineBet;
    m_AwardTotal = m_Award + wins.extra() * m_LineBet;
    m_MultiplyList.clear();
    for (const CMultiWildInfo& cell :
         slot::multiplierMoney(m_Window, ActiveLines(), wins, kLineRules, m_LineBet, slot::RowOrder::TopDown,
                               slot::Split::Added)) {
        CPsycheMultiply& record = m_MultiplyList.emplace_back(cell.m_Reel, cell.m_Row, cell.m_Multiplier);
        record.lines = cell.m_HitBetLines;
        record.amount = cell.m_TotalAward;
    }
    return m_Award;
}

void CPsyche::CalculateScore() {
    LandBonusWilds();
    m_FeatureState = FeatureState::Scoring;
    engine::logInfo("Psyche CalculateScore()");
    m_ClearAllIcons = true;
    m_WinLines.clear();
    EvaluateSpin();
    engine::logInfo("---m_Award =  %lld, m_AwardTotal =  %lld", static_cast<long long>(m_Award),
                    static_cast<long long>(m_AwardTotal));
    m_LastWin = m_AwardTotal;
    ScoreWin(m_AwardTotal);
    if (m_IsBonusMode) m_FreeSpinWin += m_AwardTotal;
    if (m_Award > 0) PlayInstanceSound("win1.mp3");
    m_IsRespinScored = m_IsSpecialMode;
    for (CSlotIcon* icon : m_FixIcons) icon->setVisible(false);
    for (CSlotIcon* marker : m_ScatterMarkers) marker->setVisible(false);
    DisplayWindow(kDimmed);
    DisplayWinMoney(m_Award);
    if (m_IsJackpotWin) DisplayJackpotWin();  // its popup at once, with the line wins in the balance
    m_IsBigHitMission = CheckBigHitMission(m_AwardTotal) && !m_IsJackpotWin;
    if (m_Award <= 0) {
        SettleWin();
        Calculate_Finish();
        return;
    }
    // Each step is a timed action of the machine layer, which goes on under a popup.
    if (m_MultiplyList.empty()) {
        DrawBettingBorderAndLine();
        m_Steps.wait(kFirstStep + kBeforeMultipliers).runsOn();
    } else {
        CountFeature("multiplier");
        ShowBettingBorder();
        m_Steps.wait(kFirstStep + kBeforeMultipliers).runsOn();
        for (std::size_t i = 0; i < m_MultiplyList.size(); ++i) {
            m_Steps.then([this, i] { runMultiIconAction(i); }).runsOn().wait(kPerMultiplier).runsOn();
        }
        m_Steps.then([this] { DrawBettingLineDelay(); }).runsOn();
    }
    if (m_IsBigHitMission) {
        // Its popup a second after the show, the win in the balance half a second into it, and the spin's
        // end a second after that, whether or not the popup is still up.
        m_Steps.wait(kBeforeBigWin)
            .runsOn()
            .then([this] {
                m_BigWinAt = slot::nowMs();
                showBigWin();
            })
            .runsOn();
        constexpr auto kBigWinToEnd = static_cast<std::int64_t>((kAfterBigWin + kAfterCredit) * 1000);
        m_Steps.until([this] { return slot::nowMs() - m_BigWinAt >= kBigWinToEnd; })
            .runsOn()
            .then([this] { Calculate_Finish(); })
            .runsOn();
        return;
    }
    m_Steps.then([this] { SettleWin(); })
        .runsOn()
        .wait(kAfterCredit)
        .runsOn()
        .then([this] { Calculate_Finish(); })
        .runsOn();
}

void CPsyche::initHitBorderIcon() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const Ref<CSlotIcon> border = createNewCSlotIcon(1000);
            border->setPosition(CellCorner({reel, row}));
            border->setVisible(false);
            m_HitBorderLayer->addChild(border);
            m_HitBorders[reel][row] = border.get();
        }
    }
}

void CPsyche::HideBettingBorders() {
    for (const auto& reel : m_HitBorders) {
        for (CSlotIcon* border : reel) {
            border->stopAllActions();
            border->setVisible(false);
        }
    }
}

void CPsyche::ShowBettingBorder() {
    for (const Cell cell : m_HitList) {
        CSlotIcon* border = m_HitBorders[cell.reel][cell.row];
        border->stopAllActions();
        border->setVisible(true);
        border->StartAnimationOnce(kOnceFrame);
        border->runAction(sequence(delay(kBorderSeconds), hide()));
    }
}

void CPsyche::DrawBettingBorderAndLine() {
    ShowBettingBorder();
    if (m_IsAuto) return;
    m_HitBorderLayer->runAction(
        sequence(delay(kBorderSeconds + kLinesAfterBorders), call([this] { DrawBettingLineDelay(); })));
}

void CPsyche::DrawBettingLineDelay() {
    // A spin started in the meantime keeps its running reels clear of the last spin's lines.
    if (m_FeatureState == FeatureState::Running) return;
    ClearBettingLine();
    m_LineColor1 = kLineColor;
    for (const int line : m_WinLines) DrawBettingLine(line);
}

// The multiplier's picture over its cell, remade only when another multiplier is shown.
void CPsyche::initMultiIcon(int multiply, int reel, int row) {
    if (!m_MultiIcon || m_MultiIconValue != multiply) {
        if (m_MultiIcon) m_MultiIcon->removeFromParent();
        const Ref<Sprite> icon = Sprite::create(Path(engine::format("psyche_multi_%d.png", multiply)));
        m_MultiLayer->addChild(icon);
        m_MultiIcon = icon.get();
        m_MultiIconValue = multiply;
    }
    m_MultiIcon->stopAllActions();
    m_MultiIcon->setAnchorPoint({0.5f, 0.5f});
    // On the cell's middle in whole points: its halves round down.
    const auto half = [](float length) { return static_cast<float>(static_cast<int>(length) / 2); };
    m_MultiIcon->setPosition(CellCorner({reel, row}) +
                             Vec2{half(m_Layout.cell.width), half(m_Layout.cell.height)});
    m_MultiIcon->setOpacity(0);
    m_MultiIcon->setVisible(true);
}

void CPsyche::runMultiIconAction(std::size_t index) {
    const CPsycheMultiply& record = m_MultiplyList.at(index);
    initMultiIcon(record.multiply, record.position.reel, record.position.row);
    m_MultiIcon->setScale(0.5f);
    m_MultiIcon->runAction(sequence(spawn(fadeIn(0.2f), scaleTo(0.2f, 1.2f)), delay(0.2f),
                                    scaleTo(0.1f, 1.2f), delay(0.3f), fadeOut(0.2f)));
    PlayInstanceSound("moneyEffect.mp3");
    ClearBettingLine();
    m_LineColor1 = kMultiplierLineColor;
    CountUpExtra(m_Award, record.amount, kCountUpStart);
    // The counter's count runs actions of its own and stops the others, so its scale runs on the title.
    const auto scale = [this](double value) { m_WinCounter->setScaleWithAlign(static_cast<float>(value)); };
    runAction(sequence(tween(kPulseHalf, m_WinCounter->scale(), kPulsePeak, scale),
                       tween(kPulseHalf, kPulsePeak, kPulsePeak, scale)));
    m_Award += record.amount;
    for (const int line : record.lines) DrawBettingLine(line);
}

// Its win in the balance half a second after it opens.
void CPsyche::showBigWin() { ShareBigHitAndSettle(m_AwardTotal, kAfterBigWin); }

bool CPsyche::check_BonusGame() {
    if (m_Window.count(Scatter) < m_FreeSpinScatter) return false;
    BeginFreeSpins(kFreeSpinAward);
    return true;
}

// Free spins first (won only in the base game), then the end of a respin or the two respin tests, then the
// end of free spins.
void CPsyche::Calculate_Finish() {
    engine::logInfo("Psyche Calculate_finish()");
    if (!m_FreeSpinMode && check_BonusGame()) {
        StartBonusMode();
        return;
    }
    if (m_IsSpecialMode) {
        EndRespin();
    } else if (RespinGame_Check1()) {
        m_FeatureState = FeatureState::Transition;
        RunTimed({{1.0f, &CPsyche::AddScatterFixIcon}, {3.0f, &CPsyche::initReelStatus}});
        return;
    } else if (RespinGame_Check2()) {
        m_FeatureState = FeatureState::Transition;
        m_PsycheFixPending = true;
        WaitForPending();
        return;
    }
    if (m_FreeSpinMode && m_FreeSpinLeft < 1) {
        EndBonusMode();
        return;
    }
    readyToRun();
}

void CPsyche::initReelStatus() { readyToRun(); }

// Auto-play's delay counts from the reels' stop, not from the end of what the spin led to.
void CPsyche::readyToRun() {
    m_FeatureState = FeatureState::Ready;
    EndSpinEarly(static_cast<int>(slot::nowMs() - m_LastStopTime));
}

void CPsyche::WaitForPending() {
    m_Steps.until([this] { return !m_StartBonusPending && !m_EndBonusPending && !m_PsycheFixPending; })
        .runsOn();
}

bool CPsyche::StartPending() {
    if (!m_StartBonusPending && !m_EndBonusPending && !m_PsycheFixPending) return false;
    if (m_IsBigHitMission || slot::nowMs() - m_LastStopTime <= m_AutoDelay) return true;
    if (std::exchange(m_StartBonusPending, false)) {
        HandOver("start bonusMode");
        StartBonusIntro();
    } else if (std::exchange(m_EndBonusPending, false)) {
        HandOver("end bonusMode");
        StartBonusOutro();
    } else if (std::exchange(m_PsycheFixPending, false)) {
        StartPsycheFix();
    }
    return true;
}

void CPsyche::HandOver(const char* log) {
    engine::logInfo("%s", log);
    m_FeatureState = FeatureState::Transition;
    CheckButtonStatus();
}

void CPsyche::StartPsycheFix() {
    engine::logInfo("fix psyche");
    m_FeatureState = FeatureState::Transition;
    AddPsycheFixIcon();
    m_Steps.wait(3.0f).runsOn().then([this] { initReelStatus(); }).runsOn();
}

void CPsyche::RunTimed(std::initializer_list<Timed> steps) {
    for (const Timed& timed : steps) {
        m_Steps.wait(timed.after).runsOn().then([this, step = timed.step] { (this->*step)(); }).runsOn();
    }
}

}  // namespace psyche

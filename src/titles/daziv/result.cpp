// From the stop to the end of a spin: the scatters' greeting as they land, the copy daziv's reel of multi
// wilds, the line pays, the multi wilds' extras counted in cell by cell, the credit and what comes next.
#include "titles/daziv/machine.h"

#include "slot/popup_wait.h"

namespace daziv {

using namespace engine;

namespace {

constexpr float kAfterStop = 0.2f;
constexpr float kCopyHighlight = 1.0f;
constexpr float kCopyEffectAt = 0.6f;
constexpr float kFirstRevealAt = 2.7f;
constexpr float kRevealStep = 0.5f;
constexpr float kLinesAt = 0.8f;
constexpr float kCellsAt = 2.0f;
constexpr float kBigWinExtra = 0.5f;
constexpr float kCreditAfterCells = 1.0f;
constexpr float kEndAfterCredit = 1.0f;
constexpr float kFinishRetry = 0.25f;
constexpr float kFreeSpinLossEnd = 0.3f;
constexpr int kSettled = 10;  // points from its cell at which a falling multi wild lands

}  // namespace

bool CDaziv::SetOffsetArray(Offsets& offsets, bool moved) {
    const bool goesOn = CSlotBaseExt40::SetOffsetArray(offsets, moved);
    m_reelsStillSpinning = goesOn ? m_MovingReelCount : 0;
    return goesOn;
}

// The greeting shows on the first reel with one scatter, the third with two and the fifth with three. The
// free spins are owed from the reel that lands the third scatter; they start at the end of the spin.
int CDaziv::Scatter_CountFunc(int reels) {
    m_scatterCount = m_Window.count(Scatter, reels);
    if ((reels == 1 && m_scatterCount == 1) || (reels == 3 && m_scatterCount == 2) ||
        (reels == kReels && m_scatterCount == kScatterThreshold))
        EnableScatterEffect(reels - 1, m_scatterCount);
    if (m_scatterCount >= kScatterThreshold) m_FreeSpinLeft = kFreeSpinAward;
    return m_scatterCount;
}

void CDaziv::EnableScatterEffect(int reel, int count) {
    const int needed = reel <= 1 ? 1 : reel == 2 ? 2 : kScatterThreshold;
    if (count < needed) return;
    for (int row = 0; row < kRows; ++row) {
        if (m_Window[reel][row] != Scatter) continue;
        CSlotIcon* icon = m_scatterIcons[reel];
        icon->setPosition(CellCorner({reel, row}));
        icon->setVisible(true);
        icon->runAction(GetScatterAction());
        PlayInstanceSound("scatter.mp3");
    }
}

void CDaziv::ClearScatterEffect() {
    for (CSlotIcon* icon : m_scatterIcons) {
        icon->stopAllActions();
        icon->setScale(1);
        icon->setOpacity(kOpaque);
        icon->setVisible(false);
    }
}

// Each reel that stopped since the last frame sounds its stop and counts the scatters so far, left to right.
void CDaziv::StoppedSpin() {
    while (m_reelStopCountdown >= 0 && m_reelStopCountdown >= m_reelsStillSpinning) {
        Scatter_CountFunc(kReels - m_reelStopCountdown);
        --m_reelStopCountdown;
        PlayInstanceSound("spin_stop.mp3");
    }
    if (m_StepsLeft != 0) return;
    if (m_SpinSoundId != CSoundBase::kNoSound)
        core::sound().StopInstanceSound(std::exchange(m_SpinSoundId, CSoundBase::kNoSound));
    m_LastStopTime = slot::nowMs() + static_cast<int>(kAfterStop * 1000);
    // The steps from the stop to the end of the spin are timed actions, which go on under a popup.
    m_Steps.timed(kAfterStop, [this] { CalculateScore_1(); });
}

// The copy daziv lights up alone.
void CDaziv::CalculateScore_1() {
    const std::vector<slot::Cell> copies = m_Window.find(CopyDaziv);
    for (const slot::Cell cell : copies) {
        all_IconDim();
        if (CSlotIcon* icon = IconAt(cell)) {
            icon->setOpacity(kOpaque);
            icon->StartAnimationOnce(kOnceFrame);
        }
    }
    ClearScatterEffect();
    if (copies.empty()) {
        CalculateScore_2();
    } else {
        m_Steps.timed(kCopyHighlight, [this] { CalculateScore_2(); });
    }
}

// Each cell of the copy daziv's reel becomes a multi wild of x2, x3 or x5; they fall from its cell into
// their own and show their multipliers from the top row down.
void CDaziv::CalculateScore_2() {
    const std::vector<slot::Cell> copies = m_Window.find(CopyDaziv);
    if (copies.empty()) {
        CalculateScore();
        return;
    }
    CountFeature("copy_daziv");
    for (const slot::Cell copy : copies) {
        for (int row = 0; row < kRows; ++row) {
            const int value = m_multiWildDraw[CMiscFunc::SafeRandom() % m_multiWildDraw.size()];
            m_Window[{copy.reel, row}] = value;
            const Ref<CSlotIcon> blank = GetIconObjectByID_2(value);
            blank->setPosition(CellCorner(copy));
            m_copyLayer->addChild(blank);
            m_copyBlankIcons[copy.reel][row] = blank.get();
        }
    }
    CopyDazivMotion1();
    CopyDazivMotion2();
    PlayInstanceSound("my_CopyDaziv2.mp3");
    m_Steps.timed(kCopyEffectAt, [this] { CopyDazivMotion3_5(); });
    m_Steps.timed(kFirstRevealAt - kCopyEffectAt, [this] { CopyDazivMotion3_3(); });
    m_Steps.timed(kRevealStep, [this] { CopyDazivMotion3_2(); });
    m_Steps.timed(kRevealStep, [this] { CopyDazivMotion3_1(); });
    m_Steps.timed(kRevealStep, [this] { CopyDazivMotion3_0(); });
    m_Steps.timed(kRevealStep, [this] { CalculateScore(); });
}

// Every 0.1 s each falling multi wild goes half of the way that is left.
void CDaziv::CopyDazivMotion1() {
    int last = -1;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            CSlotIcon* blank = m_copyBlankIcons[reel][row];
            if (!blank) continue;
            last = reel;
            const Vec2 at = blank->position();
            blank->setPosition({at.x, at.y + (CellCorner({reel, row}).y - at.y) / 2});
        }
    }
    if (last < 0) return;
    const auto settled = [&](int row) {
        return std::abs(m_copyBlankIcons[last][row]->position().y - CellCorner({last, row}).y) <= kSettled;
    };
    if (settled(0) && settled(1)) {
        for (int row = 0; row < kRows; ++row)
            m_copyBlankIcons[last][row]->setPosition(CellCorner({last, row}));
        return;
    }
    m_copyLayer->runAction(sequence(delay(kOnceFrame), call([this] { CopyDazivMotion1(); })));
}

void CDaziv::CopyDazivMotion2() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (!m_copyBlankIcons[reel][row]) continue;
            const Ref<CSlotIcon> overlay = GetIconObjectByID_2(m_Window[reel][row] + 100);
            overlay->setAnchorPoint({0.5f, 0.5f});
            overlay->setPosition(m_Layout.cellInWindow({reel, row}));
            overlay->setVisible(false);
            m_effectLayer->addChild(overlay);
            m_multiWildIcons[reel][row] = overlay.get();
        }
    }
}

void CDaziv::CopyDazivMotion3_5() {
    for (int reel = 0; reel < kReels; ++reel) {
        if (!m_copyBlankIcons[reel][0]) continue;
        const Vec2 pitch = m_Layout.pitch();
        const Ref<Animation> effect = createCCbi("illusion_wild.ccbi", "effect/");
        effect->setAnchorPoint(kAnchorBottomLeft);
        effect->setPosition(
            {reel * pitch.x + m_Layout.cell.width / 2, (kRows - 1) * pitch.y + m_Layout.cell.height / 2});
        m_effectLayer->addChild(effect);
        m_illusionEffect = effect.get();
        effect->play("illusion_wild", [this] { OnCopyDazivEffectDone(); });
        PlayInstanceSound("my_CopyDaziv.mp3");
        return;
    }
}

void CDaziv::OnCopyDazivEffectDone() {
    if (m_illusionEffect) std::exchange(m_illusionEffect, nullptr)->removeFromParent();
}

// The multipliers of one row turn over.
void CDaziv::CopyDazivMotion3(int row) {
    for (int reel = 0; reel < kReels; ++reel) {
        CSlotIcon* overlay = m_multiWildIcons[reel][row];
        if (!overlay) continue;
        overlay->setVisible(true);
        overlay->runAction(
            sequence(rotateTo(0.05f, 90), rotateTo(0.05f, 180), rotateTo(0.05f, 270), rotateTo(0.05f, 360)));
    }
    PlayInstanceSound("my_Multi.mp3");
}

// The line pays, then each multi wild's extra one cell after another, the credit, and what comes next.
void CDaziv::CalculateScore() {
    m_WinLines.clear();
    EvaluateSpin();
    const Money win = m_totalWin;
    m_LastWin = win;
    ScoreWin(win);
    if (m_IsBonusMode) m_FreeSpinWin += win;
    if (win > 0) PlayInstanceSound("win1.mp3");
    LastDisplayReel();
    DisplayWinMoney(m_lineWinTotal);
    const bool paid = win > 0 || m_IsJackpotWin;
    if (!paid) {
        if (m_FreeSpinMode) {
            m_Steps.timed(kFreeSpinLossEnd, [this] { Calculate_Finish(); });
        } else {
            ClearScatterEffect();
            Calculate_Finish();
        }
        return;
    }
    if (!m_FreeSpinMode) ClearScatterEffect();
    m_IsBigHitMission = CheckBigHitMission(win) && !m_IsJackpotWin;
    const float big = m_IsBigHitMission ? kBigWinExtra : 0;
    m_Steps.timed(kLinesAt, [this] { DelayDrawBettingLine(); });
    if (multipleCount() > 0) {
        CountFeature("multi_wild");
        m_CountUp = {.shown = m_lineWinTotal};
        m_Steps.timed(kCellsAt - kLinesAt, [this] { multiple_MoneyProcess(); });
        m_Steps.wait(kCreditAfterCells + big).runsOn();
    } else {
        m_Steps.wait(kCreditAfterCells - kLinesAt + big).runsOn();
    }
    // The end comes a second after the credit.
    m_Steps
        .then([this] {
            topPanel_MoneyProcess();
            m_Steps.until(slot::dueOrEveryAfter(kEndAfterCredit, kFinishRetry))
                .runsOn()
                .then([this] { Calculate_Finish(); })
                .runsOn();
        })
        .runsOn();
}

// The window as scored, its winning cells playing and the others dimmed (reelIconSetting). A line win that
// lights no cell, two multi wilds before a scatter, dims the whole window all the same.
void CDaziv::LastDisplayReel() {
    DisplayWindow(kDimmed);
    if (m_lineWinTotal <= 0) return;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            CSlotIcon* icon = IconAt({reel, row});
            if (icon && !IsHit({reel, row})) icon->setOpacity(kDimmed);
        }
    }
}

void CDaziv::DelayDrawBettingLine() {
    if (m_IsAuto) return;
    for (const int line : m_WinLines) DrawBettingLine(line);
}

// By the line bet: from 1.5 s a cell up to 2.3 s.
float CDaziv::CellPayoutSeconds() const {
    constexpr std::pair<Money, float> kFrom[]{{200'000, 2.3f}, {20'000, 2.1f}, {5'000, 1.9f}, {1'500, 1.7f}};
    for (const auto& [bet, seconds] : kFrom) {
        if (m_LineBet >= bet) return seconds;
    }
    return 1.5f;
}

// The next multi wild with an extra pulses, its lines are drawn red over the others, and its extra counts in.
void CDaziv::multiple_MoneyProcess() {
    StopWinAnimations();
    for (CMultiWildInfo& cell : m_cellMultiplierAmounts) {
        if (cell.m_TotalAward == 0) continue;
        CSlotIcon* overlay = m_multiWildIcons[cell.m_Reel][cell.m_Row];
        if (!overlay) continue;
        m_CountUp.pending = std::exchange(cell.m_TotalAward, 0);
        overlay->runAction(sequence(scaleBy(0.2f, 1.5f), scaleBy(0.2f, 1 / 1.5f)));
        // Every winning line fades, and those through the cell's row stand out in red.
        ClearBettingLine();
        DrawBettingLines(m_WinLines, kFadedLine);
        DrawBettingLines(m_linesByWildRow[cell.m_Row], kCellLine);
        PlayInstanceSound("moneyEffect.mp3");
        DisplayWinMoney(m_CountUp.shown);
        m_Steps.timed(CellPayoutSeconds(), [this] { multiple_MoneyProcess(); });
        return;
    }
    ClearBettingLine();
    for (const int line : m_WinLines) DrawBettingLine(line);
    m_linesByWildRow.clear();
    DisplayWinMoney(m_CountUp.shown);
}

void CDaziv::DrawBettingLines(const std::vector<int>& lines, engine::Color4 colour) {
    const engine::Color4 usual = std::exchange(m_LineColor1, colour);
    for (const int line : lines) DrawBettingLine(line);
    m_LineColor1 = usual;
}

// One step a frame, by the pending amount's leading digit.
void CDaziv::IncreaseMultiMoney() {
    if (!m_CountUp.running()) return;
    m_CountUp.tick();
    DisplayWinMoney(m_CountUp.shown);
}

// The spin's win goes to the top bar: a jackpot's popup and a big win's come first.
void CDaziv::topPanel_MoneyProcess() {
    if (m_IsJackpotWin) {
        SettleWin();
        DisplayJackpotWin();
    } else if (m_IsBigHitMission) {
        m_frameLoopPaused = true;
        popup_ShareBigHit();
    } else {
        SettleWin();
    }
}

// The big win's popup opens over a still window, and the win reaches the balance a moment after it.
void CDaziv::popup_ShareBigHit() {
    ShareBigHit(m_totalWin / m_LineBet);
    StopWinAnimations();
    after(kBigWinCreditSeconds, [this](float) { ProcessBigWinBalance(); });
}

void CDaziv::ProcessBigWinBalance() {
    SettleWin();
    m_frameLoopPaused = false;
}

// The winning symbols stand still.
void CDaziv::StopWinAnimations() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (CSlotIcon* icon = IconAt({reel, row}); icon && icon->m_IsAnimating) icon->StopAnimation();
        }
    }
}

void CDaziv::OnJackPotClose() {
    m_IsJackpotWin = false;
    CSlotBaseExt40::OnJackPotClose();
}

void CDaziv::unDisplayWinMoney() {
    if (!m_WinCounter->isVisible()) return;
    m_LastStopTime = slot::nowMs();
    hideWinCoin();
}

// Free spins, a respin, the stack's growth between free spins, or the end of the spin, once the big win's or
// the jackpot's popup has closed. Only the respin's start waits for any other popup.
void CDaziv::Calculate_Finish() {
    // While a big win's or the jackpot's popup is still open, it is looked for again every quarter second.
    if (popup_ShareBigHit_Check()) {
        m_Steps
            .until([this, due = slot::dueOrEveryAfter(kFinishRetry, kFinishRetry)] {
                return due() && !popup_ShareBigHit_Check();
            })
            .runsOn()
            .then([this] { Calculate_Finish(); })
            .runsOn();
        return;
    }
    if (check_BonusGame()) {
        AwardFreeSpins(0);  // counted as the scatters landed
    } else if (RespinGame_Check()) {
        StopWinAnimations();
        m_copyLayer->removeAllChildren();
        m_effectLayer->removeAllChildren();
        m_copyBlankIcons = {};
        m_multiWildIcons = {};
        ClearBettingLine();
        unDisplayWinMoney();
        dazivStack_Process();
        m_Steps.wait(2.0f).runsOn().then([this] { ReSpin_RunReel(); });
    } else if (m_FreeSpinMode && m_FreeSpinLeft > 0) {
        ClearBettingLine();
        unDisplayWinMoney();
        m_addedTextSprite->stopAllActions();
        constexpr float kGrowthAt = 0.7f;
        constexpr float kNextSpinAt = 2.9f;
        m_Steps.timed(kGrowthAt, [this] { stackAddMotion(); });
        m_Steps.timed(kNextSpinAt - kGrowthAt, [this] { Calculate_Finish_1(); });
    } else {
        Calculate_Finish_1();
    }
}

bool CDaziv::check_BonusGame() {
    if (m_FreeSpinMode || m_scatterCount < kScatterThreshold) return false;
    m_FreeSpinLeft = kFreeSpinAward;
    return true;
}

}  // namespace daziv

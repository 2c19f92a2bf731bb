// From the stop to the next spin: the bonus wilds show x1 or x2, a pitchout turns its row into dezoredur
// wilds, the lines pay, the bonus wilds flip and a cheerleader counts every win up by their sum, and the win
// is credited, a big win's popup first. The win is decided and captured when the lines are read; the show
// only times it.
#include "engine/texture.h"
#include "slot/popup_wait.h"
#include "titles/dezoredur/machine.h"

namespace dezoredur {

using namespace engine;

namespace {

constexpr float kPitchoutSeconds = 6.0f;
constexpr float kRunAfterThrow = 0.5f;
// The pitchout's sounds after the throw's, in seconds from it.
constexpr float kWildChange1At = 1.0f;
constexpr float kWildChange2At = 1.7f;
constexpr float kDezoredurAt = 3.5f;
constexpr float kWildChange4At = 4.2f;
constexpr float kFlipStarts = 1.0f;
constexpr float kFlipEnds = 1.0f;  // after its start
constexpr float kSecondFlipSound = 0.5f;
constexpr float kCheerleaderShows = 0.5f;
constexpr float kCountStarts = 1.5f;  // after the cheerleader
constexpr float kCheerleaderHides = 3.5f;
constexpr float kCheerleaderGoes = 4.0f;
constexpr double kPumpTarget = 1.35;
constexpr float kPumpHold = 0.3f;
constexpr float kBalanceDelay = 0.7f;
constexpr float kBeforePopup = 1.0f;
constexpr float kBeforeJackpot = 1.0f;
constexpr Vec2 kCheerleaderAt{480, 280};
constexpr Size kCheerleaderBox{400, 400};

// The pause from the result to the free-spin checks.
float extraHitDelay(bool autoPlay, bool won, bool bigWin) {
    return (autoPlay ? 1.0f : 0.5f) + (won ? 1.5f : 0) + (bigWin ? 2.5f : 0);
}

}  // namespace

void CDezorEdur::OnEnterFrame() {
    if (m_BigWinPending) return;
    CSlotBaseExt40::OnEnterFrame();
    onAllWinCoinEnterFrame();
}

// Once the last reel has settled. True when a pitchout runs, which scores the spin when it is over.
bool CDezorEdur::PreCalculate() {
    const int sum = resolveBonusWilds(m_Window, [] { return CMiscFunc::SafeRandom(); });
    m_BonusWildCount = m_Window.count(BonusWildX1) + m_Window.count(BonusWildX2);
    m_AllWinsActive = sum >= 2;
    m_AllWinsMultiplier = std::max(sum, 1);
    clean_DisplayReel2();
    m_PitchoutRow = pitchoutRow(m_Window);
    if (m_PitchoutRow < 0) return false;
    playPitchout(m_PitchoutRow);
    return true;
}

void CDezorEdur::playPitchout(int row) {
    CountFeature("pitchout");
    m_PitchoutActive = true;
    applyPitchout(m_Window, row);
    for (const int reel : {kQuarterbackReel, kRunningBackReel}) {
        if (CSlotIcon* icon = IconAt({reel, row})) icon->setVisible(false);
    }
    makePitchout(row);
    // The throw sounds at once, the rest on their times; a popup holds none of it.
    PlaySound("throwBall.mp3");
    after(kWildChange1At, [this](float) { playPitchoutEffectSount1(); });
    after(kWildChange2At, [this](float) { playPitchoutEffectSount2(); });
    after(kDezoredurAt, [this](float) { playSoundDezorEdur(); });
    after(kWildChange4At, [this](float) { playPitchoutEffectSount4(); });
    m_Steps.timed(kPitchoutSeconds, [this] { CSlotBaseExt40::StoppedSpin(); });
}

void CDezorEdur::makePitchout(int row) {
    removePitchout();
    auto thrower = CSlotIcon::create(m_Folder, "icon_dezoredur_quarter_action", QuarterAction);
    auto runner = CSlotIcon::create(m_Folder, "icon_dezoredur_dezoredurwild_action", DezoredurAction);
    m_PitchoutThrow = thrower.get();
    m_PitchoutRun = runner.get();
    FixedLayerAddIcon(m_PitchoutThrow, kQuarterbackReel, row);
    FixedLayerAddIcon(m_PitchoutRun, kRunningBackReel, row);
    m_PitchoutThrow->StartAnimationOnce();
    after(kRunAfterThrow, [this](float) { makePitchout2(); });
}

void CDezorEdur::makePitchout2() {
    if (m_PitchoutRun) m_PitchoutRun->StartAnimationOnce();
}

void CDezorEdur::FixedLayerAddIcon(CSlotIcon* icon, int reel, int row) {
    ChangeColorTranform(*icon, true);
    m_FixedLayer->addChild(Ref<CSlotIcon>(icon));
    setPositionIconReel(*icon, reel, row);
    // The dezoredur's run starts at its cell and reaches over the reels to its right.
    if (icon->m_Id == DezoredurAction) {
        icon->setAnchorPoint({0, 0.5f});
        icon->setPosition(icon->position() - Vec2{m_Layout.cell.width / 2, 0});
    }
}

void CDezorEdur::removePitchout() {
    clean_FixedSymbol();
    stopAndRemove(m_PitchoutThrow);
    stopAndRemove(m_PitchoutRun);
    removeCache(m_Folder, "icon_dezoredur_quarter_action");
    removeCache(m_Folder, "icon_dezoredur_dezoredurwild_action");
    TextureCache::instance().purge();
}

void CDezorEdur::CalculateScore() {
    clean_FixedSymbol();
    // The wilds of a pitchout along the bottom row stay in sight: the win stands over the row above them.
    m_WinCounter->setPositionY(m_WinCounterY + (m_PitchoutRow == 0 ? m_Layout.pitch().y : 0));
    m_BasePayTotal = 0;
    m_SpinWin = m_LastWin = EvaluateSpin();
    ScoreWin(m_SpinWin);  // from here on it can't be lost
    if (m_IsJackpotWin) CaptureJackpot();
    LastDisplayReel(m_Window);
    showWinBettingLine();
    if (getScatterCount() > 0) {
        for (CSlotIcon* effect : m_ScatterEffects) effect->setVisible(false);
    }
    CalculateScatterSymbol();
    if (m_BonusWildCount > 0 && m_SpinWin > 0) {
        m_Steps.timed(kFlipStarts, [this] { flipAllWinsWild(); });
        m_Steps.timed(kFlipEnds, [this] { flipAllWinsWildEnd(); });
        return;
    }
    DisplayBasePayout();
    CalculateTotalPayout();
}

// The window at rest: hits lit and moving, the others dimmed when anything won; the dezoredur wild's
// picture spans its row from the third reel on.
void CDezorEdur::LastDisplayReel(const slot::Window& window) {
    ClearReel();
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const int symbol = window[reel][row];
            const bool hit = IsHit({reel, row});
            CSlotIcon* icon = GetIconObjectByID(symbol, hit);
            if (!icon) continue;
            reelIconSetting(*icon, *m_IconLayer, {reel, row});
            SetIconAt({reel, row}, icon);
            if (symbol == DezoredurWild) {
                icon->setAnchorPoint({0, 0.5f});
                icon->setPosition(m_Layout.cellInWindow({reel, row}) - Vec2{m_Layout.cell.width / 2, 0});
                // The run's picture on the third reel stands for the whole row.
                if (reel > kRunningBackReel) {
                    icon->setVisible(false);
                    SetIconAt({reel, row}, IconAt({kRunningBackReel, row}));
                }
            }
            if (hit) {
                if (symbol >= BallWild && symbol < ScatterTurn + 1) icon->StartIncreaseAnimation();
                ChangeColorTranform(*icon, true);
                if (symbol >= Middle1 && symbol <= Low5) {
                    m_HitFrames[reel][row]->setVisible(true);
                    m_HitFrames[reel][row]->StartAnimation();
                }
            } else if (m_SpinWin != 0) {
                icon->StopAnimation();
                ChangeColorTranform(*icon, false);
            }
            int z = hit ? 10 : 0;
            // A jackpot symbol stays over its neighbours as it did while the reels ran, won or not.
            if ((hit && (symbol == BallWild || symbol == Scatter)) || symbol == Jackpot) z = 20;
            if (symbol >= BonusWild) z = 50;
            icon->setZOrder(z);
        }
    }
    clean_FixedSymbol();
}

void CDezorEdur::CalculateScatterSymbol() {
    m_ScatterBonusTriggered = !m_FreeSpinMode && getScatterCount() >= m_FreeSpinScatter;
    if (m_ScatterBonusTriggered) AwaitFreeSpins();
}

// The resolved bonus wilds turn over to show their x1 or x2.
void CDezorEdur::flipAllWinsWild() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const int symbol = m_Window[reel][row];
            if (symbol != BonusWildX1 && symbol != BonusWildX2) continue;
            if (CSlotIcon* icon = IconAt({reel, row})) icon->setVisible(false);
            if (CSlotIcon* flipped = PlaceOnCell(symbol + 2, reel, row, true)) flipped->setZOrder(50);
        }
    }
    CountFeature("all_wins_flip");
    playPompomChangeSound();
}

void CDezorEdur::playPompomChangeSound() {
    PlaySound("allWinsFlip3.mp3");
    after(kSecondFlipSound, [this](float) { PlaySound("allWinsFlip2.mp3"); });
}

void CDezorEdur::flipAllWinsWildEnd() {
    DisplayBasePayout();
    CalculateTotalPayout();
}

void CDezorEdur::DisplayBasePayout() {
    m_WinCounter->setScale(1);
    DisplayWinMoney(m_BasePayTotal);
    // Above a pitchout's bottom row it stays; elsewhere it stands where it hides the fewest winning cells.
    if (m_PitchoutRow != 0) KeepWinClearOfHits();
    if (m_BasePayTotal > 0) playWinSound();
}

void CDezorEdur::playWinSound() { PlaySound("win.mp3"); }

// With the multiplier: the cheerleader, and the counter counts on from the lines' pay to the whole win.
void CDezorEdur::CalculateTotalPayout() {
    if (m_AllWinsActive && m_SpinWin > 0) {
        CountFeature("all_wins");
        for (int reel = 0; reel < kReels; ++reel) {
            for (int row = 0; row < kRows; ++row) {
                CSlotIcon* icon = IconAt({reel, row});
                if (icon && icon->m_Id >= BonusWild) ChangeColorTranform(*icon, true);
            }
        }
        PlaySound("allWinsPumping.mp3");
        after(kCheerleaderHides, [this](float) { HideAllWinsEffect(); });
        after(kCheerleaderGoes, [this](float) { removeAllWinsEffect(); });
        m_Steps.timed(kCheerleaderShows, [this] { ShowAllWinsEffect(); });
        m_Steps.timed(kCountStarts, [this] { allWinCoin_Puming(); });
        // The count runs in the frame step, under a popup too.
        m_Steps.until([this] { return !m_AllWinsCounting; })
            .runsOn()
            .then([this] { CalculateTotalPayout(); })
            .runsOn();
        return;
    }
    DisplayTotalPayout();
    // A timed call: only the big win's and the jackpot's popups hold it, through the wait before it.
    m_Steps.then([this] { CalculateExtraHit(); }).runsOn();
}

void CDezorEdur::ShowAllWinsEffect() {
    removeAllWinsEffect();
    const std::string name = format("cheerleader_x%d", cheerleaderOf(m_AllWinsMultiplier));
    auto cheerleader = CSlotIconCcbi2::create(m_Folder, name, 222, kCheerleaderBox);
    m_Cheerleader = m_MachineLayer->addAt(cheerleader, kCheerleaderAt, kCheerleaderDepth);
    m_Cheerleader->setAnchorPoint(kAnchorCenter);
    m_Cheerleader->StartAnimation();
    PlaySound("cheerleader_shout.mp3");
}

void CDezorEdur::HideAllWinsEffect() {
    if (!m_Cheerleader) return;
    m_Cheerleader->setVisible(false);
    m_Cheerleader->StopAnimation();
    m_Cheerleader->stopAllActions();
}

void CDezorEdur::removeAllWinsEffect() {
    stopAndRemove(m_Cheerleader);
    TextureCache::instance().purge();
}

void CDezorEdur::allWinCoin_Puming() {
    m_CountUp = {.shown = m_BasePayTotal, .pending = m_SpinWin - m_BasePayTotal};
    m_Pulse.target = kPumpTarget;
    m_AllWinsCounting = true;
}

// A frame of the count by leading digit and of the counter's pulse, which holds a moment at its top.
void CDezorEdur::onAllWinCoinEnterFrame() {
    if (!m_AllWinsCounting) return;
    IncreaseMultiMoney();
    const bool atTop = m_Pulse.target > 1;
    winCoin_Pumping();
    if (atTop && !m_Pulse.running()) after(kPumpHold, [this](float) { winCoin_Pumping2(); });
    if (m_Pulse.running() || m_CountUp.running() || m_WinCounter->scale() != 1) return;
    m_AllWinsCounting = false;
    m_AllWinsActive = false;
}

// The result: the balance after a moment, or after a big win's freeze and popup; a jackpot's popup.
void CDezorEdur::DisplayTotalPayout() {
    m_FreeSpinWin += m_FreeSpinMode ? m_SpinWin : 0;
    const bool won = m_SpinWin > 0;
    m_IsBigHitMission = won && !m_IsJackpotWin && CheckBigHitMission(m_SpinWin);
    const float checksAfter = extraHitDelay(m_IsAuto, won, m_IsBigHitMission);
    if (m_IsJackpotWin || m_IsBigHitMission) {
        if (m_IsJackpotWin) {
            // The lines' own win is in the balance before the jackpot's popup opens.
            if (won) m_Steps.timed(kBalanceDelay, [this] { DelayDisplayBalance(); });
            m_Steps.timed(won ? kBeforeJackpot - kBalanceDelay : kBeforeJackpot,
                          [this] { DisplayJackpotWin(); });
        } else {
            m_BigWinPending = true;
            m_Steps.timed(kBeforePopup, [this] { popup_ShareBigHit(); });
        }
        // Timed from the result, the popup's time included: the checks are asked for then, and again every
        // second while the big win's or the jackpot's popup stands; no other popup holds them.
        m_Steps
            .until([due = slot::dueOrSecondAfter(checksAfter), this] {
                return due() && !popup_ShareBigHit_Check();
            })
            .runsOn();
        return;
    }
    // The checks' own wait keeps its time too, and they come at it under any popup.
    if (won) m_Steps.timed(kBalanceDelay, [this] { DelayDisplayBalance(); });
    m_Steps.wait(won ? checksAfter - kBalanceDelay : checksAfter).runsOn();
}

void CDezorEdur::popup_ShareBigHit() {
    removeAllWinsEffect();
    removePitchout();
    ShareBigHit(m_SpinWin / m_LineBet);
    after(slot::Room::kBigWinCreditSeconds, [this](float) { ProcessBigWinBalance(); });
}

// The balance takes the win beneath the popup, and the frame work goes on.
void CDezorEdur::ProcessBigWinBalance() {
    SettleWin();
    m_BigWinPending = false;
}

void CDezorEdur::CalculateExtraHit() {
    m_BigWinPending = false;
    SettleWin();
    // Auto-play counts its delay from the reels' stop, which the hold has long outlasted.
    EndSpin();
    m_LastStopTime = m_ReelsStoppedAt;
    if (!m_FreeSpinMode) {
        checkScatterBonusProcess();
    } else if (m_FreeSpinLeft == 0) {
        checkBonusFinish();
    }
}

}  // namespace dezoredur

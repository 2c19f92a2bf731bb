#include "titles/wildswing/machine.h"

#include "engine/director.h"

namespace wildswing {

using namespace engine;

namespace {

constexpr int kDimmed = 51;
constexpr engine::Color kDimColour{204, 204, 204};
constexpr float kLineWidth = 4;
// The won lines' own points, from the left edge to the right, in line order, as they were set for reels
// from (110, 93) whose cells stand 17 up from the reels' foot; drawn, they go with our cells' centres,
// wherever our reels stand.
// clang-format off
constexpr std::array<slot::LinePath, 27> kLinePoints{{
    {{{92, 285}, {210, 285}, {490, 285}, {760, 285}, {868, 285}, {868, 285}, {868, 285}}},
    {{{92, 365}, {185, 365}, {340, 365}, {485, 365}, {868, 365}, {868, 365}, {867, 365}}},
    {{{92, 205}, {185, 205}, {340, 205}, {485, 205}, {868, 205}, {878, 205}, {870, 205}}},
    {{{92, 370}, {185, 370}, {490, 285}, {760, 200}, {868, 200}, {868, 200}, {868, 200}}},
    {{{92, 200}, {185, 200}, {490, 285}, {760, 370}, {868, 370}, {868, 370}, {868, 370}}},
    {{{92, 280}, {185, 280}, {490, 375}, {760, 375}, {868, 375}, {868, 375}, {868, 375}}},
    {{{92, 290}, {185, 290}, {490, 195}, {760, 195}, {868, 195}, {868, 195}, {868, 195}}},
    {{{92, 375}, {185, 375}, {490, 375}, {760, 280}, {868, 280}, {868, 280}, {868, 280}}},
    {{{92, 195}, {185, 195}, {490, 195}, {760, 290}, {868, 290}, {868, 290}, {868, 290}}},
    {{{92, 275}, {185, 275}, {490, 375}, {760, 275}, {868, 275}, {868, 275}, {868, 275}}},
    {{{92, 295}, {185, 295}, {490, 195}, {760, 295}, {868, 295}, {868, 295}, {868, 295}}},
    {{{92, 365}, {185, 365}, {490, 290}, {760, 290}, {868, 290}, {868, 290}, {868, 290}}},
    {{{92, 205}, {185, 205}, {490, 280}, {760, 280}, {868, 280}, {868, 280}, {868, 280}}},
    {{{92, 380}, {185, 380}, {490, 275}, {760, 380}, {868, 380}, {868, 380}, {868, 380}}},
    {{{92, 190}, {185, 190}, {490, 295}, {760, 190}, {868, 190}, {868, 190}, {868, 190}}},
    {{{92, 260}, {185, 260}, {490, 260}, {760, 350}, {868, 350}, {868, 350}, {868, 350}}},
    {{{92, 310}, {185, 310}, {490, 310}, {760, 220}, {868, 220}, {868, 220}, {868, 220}}},
    {{{92, 380}, {185, 380}, {490, 380}, {760, 190}, {868, 190}, {868, 190}, {868, 190}}},
    {{{92, 190}, {185, 190}, {490, 190}, {760, 380}, {868, 380}, {868, 380}, {868, 380}}},
    {{{92, 380}, {185, 380}, {490, 190}, {760, 190}, {868, 190}, {868, 190}, {868, 190}}},
    {{{92, 190}, {185, 190}, {490, 380}, {760, 380}, {868, 380}, {868, 380}, {868, 380}}},
    {{{92, 300}, {185, 300}, {490, 180}, {760, 385}, {868, 385}, {868, 385}, {868, 385}}},
    {{{92, 270}, {185, 270}, {490, 385}, {760, 180}, {868, 180}, {868, 180}, {868, 180}}},
    {{{92, 380}, {185, 380}, {490, 180}, {760, 380}, {868, 380}, {868, 380}, {868, 380}}},
    {{{92, 180}, {185, 180}, {490, 380}, {760, 180}, {868, 180}, {868, 180}, {868, 180}}},
    {{{92, 375}, {185, 375}, {490, 180}, {760, 290}, {868, 290}, {868, 290}, {868, 290}}},
    {{{92, 180}, {185, 180}, {490, 385}, {760, 280}, {868, 280}, {868, 280}, {868, 280}}},
}};
// clang-format on
constexpr engine::Vec2 kLinePointsFirstCentre{110 + 91, 93 + 17 + 34};  // the first reel's row 0
constexpr int kWinShownMs = 1900;  // more of auto-play's delay after a win
// The x2 extra counts in 99 frames after the score (its ticks count from the score's own frame), and 10
// frames later the counter swells, stands a while
// and shrinks back.
constexpr int kExtraAfterFrames = 99;
constexpr int kPumpAfterFrames = 10;
constexpr double kSwollen = 1.35;
constexpr float kSwollenFor = 0.6f;
// A win's lines go out so many frames after the score, 349 with a big win that brings the wild swing, and
// come back at 198 unless the swing takes over then.
constexpr int kLinesOutAfter = 78;
constexpr int kLinesOutAfterBigSwing = 349;
constexpr int kLinesBackAfter = 198;

}  // namespace

Money CWildSwing::getPayOut(slot::Line line, int count) const { return payOf(line[0], count) * m_LineBet; }

// The 27 lines' win in chips, with what the x2 wilds add; hits and lines unless `checkOnly`.
Money CWildSwing::CalculatePayout(bool checkOnly) {
    const SpinWins wins = evaluateWindow(PlayedWindow());
    m_HitList.clear();
    if (checkOnly) return wins.lineWin > 0 ? 1 : 0;
    m_Wins = wins;
    m_WinLines.clear();
    m_IsJackpotWin = false;
    for (const LineWin& win : wins.lines) RecordWonLine(win.line);
    m_baseWin = wins.lineWin * m_LineBet;
    m_multiWin = wins.extra * m_LineBet;
    return wins.total() * m_LineBet;
}

void CWildSwing::playEffectPayout() { m_effect->playEffectPayout(); }

// A burst stopped by the next spin has gone, and shows nothing when its time runs out. One that ends after
// the extra has counted in, as a free spin's after its swing may, leaves the count where it stands.
void CWildSwing::onPayoutDone() {
    if (IsPayoutEffectShown()) DisplayWinMoney(m_shownWin);
}

void CWildSwing::stopEffectPayout() {
    if (!m_effect) return;
    m_effect->onDelayExitEffectPayout();
    m_effect->stopEffectPayout();
}

void CWildSwing::hideWinCoin() {
    CSlotBaseThreeReels::hideWinCoin();
    stopEffectPayout();
}

// Its lines are drawn a little wider than the other machines', in gold only.
void CWildSwing::makeWinLineDrawer() {
    CSlotBaseThreeReels::makeWinLineDrawer();
    m_WinLineDrawer->m_LineWidth = kLineWidth;
    m_WinLineDrawer->setAllLine_2(kLinePoints, m_Layout.cellCentre({0, 0}) - kLinePointsFirstCentre);
}

void CWildSwing::DrawBettingLine(int line) {
    if (m_WinLineDrawer) m_WinLineDrawer->showLine(line, m_LineColor1, m_LineColor1);
}

// A symbol at full colour, or faded and greyed; a seven's animation, and an x2 wild's, in all its parts.
void CWildSwing::ChangeColorTranform(engine::Node& icon, bool on) {
    icon.setOpacity(on ? kOpaque : kDimmed);
    const engine::Color colour = on ? kWhite : kDimColour;
    const auto* symbol = dynamic_cast<const CSlotIcon*>(&icon);
    const int id = symbol ? symbol->m_Id : Blank;
    if ((id >= TripleSeven && id <= GreenSeven) || (id >= 101 && id <= 103)) {
        setChildColor(icon, colour);
    } else {
        icon.setColor(colour);
    }
}

// The symbol's colour reaches every leaf below it: its animation file's nodes take it on from the symbol.
void CWildSwing::setChildColor(engine::Node& icon, engine::Color colour) { icon.setColor(colour); }

// Every symbol on the reels.
void CWildSwing::ClearColorTranform(bool on) {
    for (const auto& icon : m_IconLayer->children()) ChangeColorTranform(*icon, on);
}

// The window as the spin left it: the hits at full colour and, after a win, the others faded and greyed.
// The hits stand with the highlights, over the reels' lit frames; the others stay on the reels, beneath them.
void CWildSwing::LastDisplayReel() {
    clearDisplayReel3();
    DisplayWindow(m_ScoredWin > 0 ? kDimmed : kOpaque);
    for (const auto& icon : m_IconLayer->children()) {
        if (icon->opacity() == kDimmed)
            ChangeColorTranform(*icon, false);
        else
            icon->setColor(kWhite);
    }
    for (const Cell cell : m_HitList) {
        if (CSlotIcon* icon = IconAt(cell)) reelIconSetting(*icon, *m_scatterHighlights, cell, 0);
    }
}

// A symbol drawn again stands at full colour until the next dimming; a won one plays the framework's win
// animation, but not in the reels' drawing: the cells of a win stand still while a free spin's stacks swing
// through them, and play once the win shows.
CSlotIcon* CWildSwing::GetIconObjectByID(int id, bool animate, bool alwaysNew) {
    CSlotIcon* icon = CSlotBaseThreeReels::GetIconObjectByID(id, false, alwaysNew);
    if (!icon) return icon;
    if (!(icon->color() == kWhite)) icon->setColor(kWhite);
    if (animate && !m_drawsReels) {
        icon->m_IsAnimating = true;
        icon->StartIncreaseAnimation();
    }
    return icon;
}

void CWildSwing::changePlaylinesByMulti() {
    if (m_Mode != kBase) m_Window = withFullStacks(m_Window);
}

// The win is the player's from here on, with the x2 extra, and it is the win that is reported. The extra
// counts in 99 frames after the score, and the spin settles as its count ends, or at once without one. A
// free spin whose stack swings in (StoppedSpin) shows its win once the stack rests.
void CWildSwing::CalculateScore() {
    core::sound().StopAllEffect();
    clearDisplayReel2();  // the landed scatters' plays
    m_ScoredWin = EvaluateSpin();
    m_LastWin = m_ScoredWin;
    m_shownWin = m_baseWin;
    ScoreWin(m_ScoredWin);
    if (m_Mode == kFreeSpins) m_FreeSpinWin += m_ScoredWin;
    if (checkEnterBonusGame()) AwaitFreeSpins();
    const bool swings = std::exchange(m_swingDue, false);
    if (swings) {
        m_Steps.then([this] { playMultiHitEffectAfterSwing(); }).runsOn();  // under a popup too
    } else {
        m_Steps.then([this] { PresentWin(); }).runsOn();
    }
    if (m_multiWin > 0) {
        m_payoutTick = 1;
        m_ExtraToSettle = true;
        m_Steps.until([this] { return !m_ExtraToSettle; }).runsOn();
    } else if (swings) {
        DisplayTotalPayout();
    } else {
        m_Steps.then([this] { DisplayTotalPayout(); }).runsOn();
    }
}

// Every frame from the score, a popup or not: the extra's count 99 frames after it, and the counter's pulse
// 10 frames later.
void CWildSwing::ShowExtraWin() {
    if (m_payoutTick == 0) return;
    if (m_payoutTick == 1 + kExtraAfterFrames) {
        PlayInstanceSound("snd_hit_2x_payout.mp3");
        m_CountUp = {.shown = m_baseWin, .pending = m_multiWin};  // a step a frame from the next
    } else if (m_payoutTick == 1 + kExtraAfterFrames + kPumpAfterFrames) {
        m_Pulse = {.target = kSwollen};
        m_payoutTick = 0;
        return;
    }
    ++m_payoutTick;
}

void CWildSwing::PresentWin(bool soundsLines) {
    m_WinShownFrame = engine::Director::instance().frameCount();
    // A respin's column goes as its win is shown: the middle reel's own symbols stand in its place.
    if (m_IsSpecialMode) ClearHitIconPool();
    LastDisplayReel();
    if (m_Mode == kFreeSpins) {
        displaySmallBonusMoney(m_ScoredWin);
        displayBonusPot();
    } else {
        displaySmallWinMoney(m_ScoredWin);
    }
    if (m_ScoredWin <= 0) return;
    MarkWinShown();  // on the digits, the counter following the burst
    showWinBettingLine();
    BlinkWinLines();
    playEffectPayout();
    if (soundsLines) PlayInstanceSound("snd_hit_payline.mp3");
    m_AutoDelay += kWinShownMs;
}

// Every frame while the extra counts, a popup or not: by the leading digit, the step a tenth as large while
// that digit is 1. The last step settles the spin.
void CWildSwing::IncreaseMultiMoney() {
    if (!m_CountUp.running()) return;
    const bool ended = TickCountUp();
    m_shownWin = m_CountUp.shown;
    if (ended && std::exchange(m_ExtraToSettle, false)) DisplayTotalPayout();
}

void CWildSwing::BlinkWinLines() {
    const bool swings = !m_IsSpecialMode && isAppearWild();
    const bool big = CheckBigHitMission(m_ScoredWin);
    const auto frames = [](int count) { return static_cast<float>(count) / engine::kFramesPerSecond; };
    Ref<Action> out = sequence(delay(frames(swings && big ? kLinesOutAfterBigSwing : kLinesOutAfter)),
                               call([this] { ClearBettingLine(); }));
    if (!swings) {
        out = sequence(out, delay(frames(kLinesBackAfter - kLinesOutAfter)),
                       call([this] { showWinBettingLine(); }));
    }
    m_MachineLayer->runAction(out, kLineBlinkTag);
}

// Every frame while the counter pulses: once swollen it stands so long before it shrinks.
void CWildSwing::winCoin_Pumping() {
    if (!m_Pulse.running() || !m_WinCounter->isVisible()) return;
    const bool swelling = m_Pulse.target > 1;
    CSlotBaseThreeReels::winCoin_Pumping();
    if (swelling && !m_Pulse.running()) scheduleOnce(&CWildSwing::winCoin_Pumping2, kSwollenFor);
}

void CWildSwing::winCoin_Pumping2() { m_Pulse.target = 1; }

// The balance, a big win's popup first; then a respin, the free spins' start or their end. The payout is the
// last stop that the rest counts from, however long a big win's popup stands.
void CWildSwing::DisplayTotalPayout() {
    const Money total = m_ScoredWin;
    m_TotalPayoutFrame = engine::Director::instance().frameCount();
    m_LastStopTime = slot::nowMs();
    if (total > 0 && CheckBigHitMission(total)) {
        ShareBigHitWithSound(total);
    } else if (total > 0) {
        SettleWin();
    }
    m_Steps.then([this] {
        const bool wasRespin = m_IsSpecialMode;
        if (wasRespin) {
            ClearHitIconPool();
            sendEndPlayReelEffect();
            if (m_Mode != kFreeSpins) stopWildSwing();
        }
        m_IsSpecialMode = isAppearWild();
        if (m_IsSpecialMode && !wasRespin) {
            makeSwingEffectReel();
            ScheduleWildSwing();
        } else {
            m_IsSpecialMode = false;
        }
        bool changesMode = true;
        if (checkEnterBonusGame()) {
            if (m_IsSpecialMode) {
                m_bonusAfterRespin = true;
            } else {
                EnterFreeSpins();
            }
        } else if (m_Mode == kFreeSpins && m_FreeSpinLeft <= 0 && !m_IsSpecialMode) {
            CloseFreeSpins();
        } else {
            changesMode = false;
        }
        // A respin starts as its column begins to move, whatever auto-play's delay.
        m_Steps.then([this, changesMode] {
            if (m_IsSpecialMode) return EndSpinEarly(m_AutoDelay + 1);
            const std::int64_t paidAt = m_LastStopTime;
            EndSpin();
            if (!changesMode) m_LastStopTime = paidAt;
        });
    });
    // The respin and the free spins are decided with the payout, beneath a popup too (a big win's, or one
    // that opened while the extra counted in), so that their ticks come on their frames; only the spin's end
    // waits.
    m_Steps.runsOn();
}

// The big win's popup, and the win in the balance a while after it has opened.
void CWildSwing::ShareBigHitWithSound(Money win) {
    ShareBigHit(win / m_LineBet);
    after(kBigWinCreditSeconds, [this](float) { ProcessBigWinBalance(); });
}

void CWildSwing::ProcessBigWinBalance() { SettleWin(); }

}  // namespace wildswing

/*
 * Scores a finished spin and plays its win out over the following frames. CalculatePayout() splits
 * the win: m_BaseWin holds the line pay, and a cell record holds what the multiplier reel adds to
 * it. CalculateScore() resets that state, evaluates the spin, shows the line pay at once and
 * queues the rest on m_Steps. A multiplied win first passes through DisplayMultiple() and
 * IncreaseMultiMoney(), which count the counter up to the full amount. Both routes then reach
 * CalculateTotalPayout(), which reports the win, has the balance settled directly or after the big
 * win popup, and frees the machine.
 */
#include <cmath>

#include "engine/director.h"
#include "titles/dezidezidori7/big_win.h"
#include "titles/dezidezidori7/machine.h"
#include "ui/popup_manager.h"

namespace dezidezidori7 {

using namespace engine;

namespace {

constexpr int kHitDepth = 10;
constexpr float kMultipleAfter = 1.5f;
constexpr float kSwollenScale = 1.1f;
constexpr double kPumpTarget = 1.29;
constexpr float kShrinkAfter = 0.6f;
constexpr float kBalanceAfter = 0.7f;
constexpr float kBigWinAfter = 1;
constexpr int kMegaWinBets = 100;
// The cell records: the multiplier reel's column first, and its middle cell holds what the multiplier adds.
constexpr int kRecordReels = 5;
constexpr int kRecordRows = 4;
constexpr int kRecordMultiplier = 2;
constexpr slot::Cell kMultiplierCell{0, 1};

// How long the machine stays busy after the count, by the result.
float restAfter(Money win, bool big, bool autoPlay) {
    // A loss rests 0.5 seconds, a win 1.5 and a big win 3.5; auto-play adds half a second to each,
    // so a plain win rests 2 seconds there.
    const float rest = win <= 0 ? 0.5f : big ? 3.5f : 1.5f;
    return autoPlay ? rest + 0.5f : rest;
}

}  // namespace

std::array<int, 3> CDezideZidori7::PlayedLine() const {
    const slot::Window played = PlayedWindow();
    return {played[0][kPayRow], played[1][kPayRow], played[2][kPayRow]};
}

Money CDezideZidori7::getPayOut(slot::Line line, int count) const {
    // The first entry of the line is taken as the combination, and a pair that kPays doesn't list
    // gives 0: Bar with a count of 3 and two coins makes 60 line bets, Cherry with a count of 2
    // makes nothing.
    return payOf(line[0], count, CoinCount()) * m_LineBet;
}

Money CDezideZidori7::CalculatePayout(bool checkOnly) {
    const LineResult result = evaluateLine(PlayedLine(), CoinCount());
    const Money pay = result.pay * m_LineBet;
    // A check gives the line pay without the multiplier and returns before any member changes, so
    // it can be asked for without disturbing a score.
    if (checkOnly) return pay;
    m_HitList.clear();
    m_WinLines.clear();
    m_IsJackpotWin = false;
    Money multiplied = pay;
    const int multiplier = multiplierOf(m_BonusReel->getReelResult()[1]);
    // The multiplier counts only while its reel is enabled and its middle cell holds a multiplier
    // id. Bar, wild, Bar with two coins pays 60 line bets; with Times3 the spin returns 180, and
    // the record keeps the 120 on top of the line pay.
    if (pay > 0 && m_BonusReel->getReelEnable() && multiplier > 0) {
        multiplied = pay * multiplier;
        m_HitMultipleInfo[kMultiplierCell.reel][kMultiplierCell.row].addTotalAward(multiplied - pay);
    }
    m_BaseWin += pay;
    m_MultiplierCells.clear();
    for (int reel = 0; reel < kRecordReels; ++reel) {
        for (int row = kRecordRows - 1; row >= 0; --row) {
            if (m_HitMultipleInfo[reel][row].m_TotalAward > 0) m_MultiplierCells.push_back({reel, row});
        }
    }
    // A losing line leaves the hit list and the win lines empty, so no symbol is marked as a
    // winner and no line is drawn.
    if (pay <= 0 && result.matched < 3) return pay;
    const std::array line = PlayedLine();
    for (int reel = 0; reel < kReels; ++reel) {
        const bool cherries = result.combination == TwoCherries || result.combination == OneCherry;
        // Cherries pay wherever they stand, so they are looked for cell by cell: Bar, Cherry,
        // Seven matches one, and the hit is reel 1, not reel 0. Cherry, wild, Bar pays as two
        // cherries and marks the wild too. Other wins take all three reels.
        const bool hit = cherries ? line[reel] == Cherry || line[reel] == kWild : reel < result.matched;
        if (hit) pushBackInHitArray(reel, kPayRow);
    }
    m_WinLines.push_back(0);
    return multiplied;
}

void CDezideZidori7::createHitMultipleInfoList() {
    for (int reel = 0; reel < kRecordReels; ++reel) {
        for (int row = 0; row < kRecordRows; ++row)
            m_HitMultipleInfo[reel][row] = {reel, row, kRecordMultiplier};
    }
}

void CDezideZidori7::multipleInit() {
    m_MultiplierCells.clear();
    for (auto& reel : m_HitMultipleInfo) {
        for (CMultiWildInfo& record : reel) record.m_TotalAward = 0;
    }
}

// Each record carries its own reel and row, which are kept while everything else in it starts
// afresh.
void CDezideZidori7::clearHitMultipleInfoList() {
    for (auto& reel : m_HitMultipleInfo) {
        for (CMultiWildInfo& record : reel) record = {record.m_Reel, record.m_Row, kRecordMultiplier};
    }
}

void CDezideZidori7::CalculateScore() {
    core::sound().StopAllEffect();
    FixedIconPasteToPlayLines();
    clean_FixedSymbol();
    m_WinLines.clear();
    // The awards and m_BaseWin are added to as the spin is evaluated, so they must be zero before
    // EvaluateSpin(), or the last spin's win would be counted again.
    multipleInit();
    m_BaseWin = 0;
    clearHitMultipleInfoList();
    m_Pulse = {};
    m_CountUp = {};
    const Money total = EvaluateSpin();
    m_LastWin = total;
    // Only the part that was not captured before the score is added here: with 60 captured and a
    // total of 180, it is 120.
    CaptureWin(total - m_CapturedWin);
    LastDisplayReel();
    drawHitBettingLine();
    DisplayBasePayout();
    // The payout's times go on under a popup; outside free spins its count does too.
    const bool countsOn = !m_FreeSpinMode;
    const bool multiplied = !m_MultiplierCells.empty();
    if (multiplied) {
        m_Steps.timed(kMultipleAfter, [this] { DisplayMultiple(); });
        // The count and the pump start in the frame after the multiplier shows: in that one the counter
        // still holds the line pay, swollen to 1.1.
        m_Steps.waitFrames(1).runsOn(countsOn);
        m_Steps.until([this] { return IncreaseMultiMoney(); }).runsOn(countsOn);
        m_Steps.then([this] { DisplayMultiplePayout(); }).runsOn(countsOn);
    }
    m_Steps.then([this] { CalculateTotalPayout(); }).runsOn(countsOn || !multiplied);
}

void CDezideZidori7::LastDisplayReel() {
    ClearReel();
    std::vector<CSlotIcon*> hits;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const bool hit = IsHit({reel, row});
            CSlotIcon* icon = GetIconObjectByID(m_Window[reel][row], hit);
            // An id that yields no symbol, as a blank may, leaves its cell empty.
            if (!icon) continue;
            reelIconSetting(*icon, *m_IconLayer, {reel, row}, 0);
            if (hit) {
                // Afresh, so that the loop the pool started does not run beside this one.
                icon->StopAnimation();
                icon->StartIncreaseAnimation();
                ChangeColorTranform(*icon, true);
                hits.push_back(icon);
            } else if (m_LastWin > 0) {
                icon->StopAnimation();
                ChangeColorTranform(*icon, false);
            } else {
                ChangeColorTranform(*icon, true);
            }
        }
    }
    for (CSlotIcon* icon : hits) icon->setZOrder(kHitDepth);
}

void CDezideZidori7::ChangeColorTranform(CSlotIcon& icon, bool bright) {
    BonusReel::ChangeColorTranform(icon, bright);
}

void CDezideZidori7::ClearColorTranform(bool bright) {
    for (const Ref<Node>& child : m_IconLayer->children()) {
        // Children of the layer that are not symbols are passed over.
        if (auto* icon = dynamic_cast<CSlotIcon*>(child.get())) ChangeColorTranform(*icon, bright);
    }
}

void CDezideZidori7::DisplayBasePayout() {
    // This is the line pay alone, even when a multiplier is still to come. A zero goes through as
    // well, since it puts the glows out.
    setWinScore(m_BaseWin, false);
    DisplayWinMoney(m_BaseWin);
    if (m_BaseWin > 0) playWinSound();
}

void CDezideZidori7::playWinSound() { PlayInstanceSound("win.mp3"); }

void CDezideZidori7::setWinScore(Money amount, bool wildSpin) {
    const bool on = amount > 0;
    // The blink is stopped before the visibility is set, so that a running one can't change it
    // afterwards or go on beside the new one.
    m_PayLineGlow->stopAllActions();
    m_PayLineGlow->setVisible(on);
    if (on) m_PayLineGlow->runAction(repeatForever(blink(1, 2)));
    setReelFrameEffect(on, wildSpin);
}

void CDezideZidori7::setReelFrameEffect(bool on, bool wildSpin) {
    const auto light = [](Sprite* glow, bool lit) {
        glow->stopAllActions();
        glow->setVisible(lit);
        if (lit) glow->runAction(repeatForever(blink(1, 2)));
    };
    for (int reel = 0; reel < kReels; ++reel) light(m_ReelGlows[reel], on);
    // A win goes before the wild spin: the wild form lights only with an amount of zero, and with
    // wildSpin false as well everything goes dark.
    const bool wildForm = !on && wildSpin;
    light(m_ReelGlows[kReels], wildForm);
    for (Sprite* glow : m_WildSpinGlows) light(glow, wildForm);
}

void CDezideZidori7::DisplayMultiple() {
    if (m_MultiplierCells.empty()) return;
    const Cell cell = m_MultiplierCells.front();
    m_MultiplierCells.erase(m_MultiplierCells.begin());
    const Money money = m_HitMultipleInfo[cell.reel][cell.row].m_TotalAward;
    ClearBettingLine();
    std::array<BonusReel::IconRow, 1> icons{};
    m_BonusReel->getReelIconArr(icons);
    if (CSlotIcon* icon = icons[0][1]) icon->StartAnimation();
    // The count starts from the line pay already on the counter and adds the multiplier's share:
    // 60 shown and 120 pending end at 180.
    m_CountUp = {.shown = m_BaseWin, .pending = money};
    setPumpingEffect();
}

void CDezideZidori7::setPumpingEffect() {
    PlayInstanceSound("multiplyPumping.mp3");
    m_WinCounter->setScaleWithAlign(kSwollenScale);
    m_Pulse.target = kPumpTarget;
}

void CDezideZidori7::DisplayMultiplePayout() { drawHitBettingLine(); }

void CDezideZidori7::drawHitBettingLine() {
    for (const int line : m_WinLines) DrawBettingLine(line);
}

// One frame of the count; true once it is over and the counter has shrunk back.
bool CDezideZidori7::IncreaseMultiMoney() {
    if (m_CountUp.running()) {
        m_CountUp.tick();
        DisplayWinMoney(m_CountUp.shown);
        setWinScore(m_CountUp.shown, true);
    }
    // The counter stands at its peak a while before it shrinks back.
    const bool growing = m_Pulse.target > 1;
    winCoin_Pumping();
    if (growing && !m_Pulse.running()) after(kShrinkAfter, [this] { winCoin_Pumping2(); });
    // The pulse also rests at its peak, so the scale must be back at 1 as well before the count's
    // step may end.
    return !m_Pulse.running() && m_WinCounter->scale() == 1 && !m_CountUp.running();
}

// The report, the balance and a big win's popup, then the machine rests a moment. The rest is kept from here
// whatever popup stands meanwhile, the big win's own included.
void CDezideZidori7::CalculateTotalPayout() {
    DisplayTotalPayout();
    // DisplayTotalPayout() has to run first: it decides m_IsBigHitMission for this win, and it
    // queues the balance or popup step ahead of the rest.
    const float rest = restAfter(m_LastWin, m_IsBigHitMission, m_IsAuto);
    const std::uint64_t restEnds =
        Director::instance().frameCount() + static_cast<std::uint64_t>(std::lround(rest * kFramesPerSecond));
    if (m_IsBigHitMission) {
        // The end is a fixed frame, so the second before the popup counts towards the rest instead
        // of lengthening it.
        m_Steps.until([restEnds] { return Director::instance().frameCount() >= restEnds; }).runsOn();
        m_Steps.then([this] { CalculateExtraHit(); }).runsOn();
    } else {
        // The balance step queued just before has already used 0.7 seconds of a win's rest: 0.7
        // and then 0.8 make the 1.5. A loss queues no such step and waits its whole rest.
        m_Steps.wait(m_LastWin > 0 ? rest - kBalanceAfter : rest).runsOn();
        m_Steps.then([this] { CalculateExtraHit(); }).runsOn();
    }
}

void CDezideZidori7::CalculateExtraHit() { EndSpinEarly(m_AutoDelay); }

void CDezideZidori7::DisplayTotalPayout() {
    const Money total = m_LastWin;
    ReportWin();
    m_IsBigHitMission = total > 0 && CheckBigHitMission(total);
    if (m_IsBigHitMission) {
        // Stays set until ProcessBigWinBalance() has settled the win.
        m_IsFramePaused = true;
        m_Steps.timed(kBigWinAfter, [this] { popup_ShareBigHit(); });
    } else if (total > 0) {
        m_Steps.timed(kBalanceAfter, [this] { DelayDisplayBalance(); });
    }
}

void CDezideZidori7::DelayDisplayBalance() { SettleWin(); }

// The balance has the win while the popup still stands.
void CDezideZidori7::popup_ShareBigHit() {
    if (!CheckBigHitMission(m_LastWin)) return;
    ShareBigHit(m_LastWin / m_LineBet);
    after(slot::Room::kBigWinCreditSeconds, [this] { ProcessBigWinBalance(); });
}

void CDezideZidori7::ProcessBigWinBalance() {
    SettleWin();
    m_IsFramePaused = false;
}

// The popup counted the win in the counter's place.
void CDezideZidori7::OnBigWinClose() {
    CSlotBaseThreeReels::OnBigWinClose();
    m_WinCounter->setVisible(true);
}

void CDezideZidori7::DisplayBigHit(Money multiple) {
    m_BigWinMultiple = multiple;
    // The multiple comes in line bets and the threshold is in total bets: where the total bet is
    // two line bets, a multiple of 200 just reaches the 100.
    const Money totalBets = multiple * m_LineBet / TotalBet();
    // The popup counts the win where the reels' counter stands: one number at a time.
    m_WinCounter->setVisible(false);
    ui::popupManager().ShowPopup(CTripleBigWinPopup::create(m_Folder, multiple, m_LineBet, m_GameSubType,
                                                            true, true, totalBets >= kMegaWinBets),
                                 PopupKind::BigWin);
}

}  // namespace dezidezidori7

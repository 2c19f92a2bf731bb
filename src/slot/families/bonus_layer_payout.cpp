// How a bonus-layer machine shows a win: the line pays, then each multiplying cell's share counted in, then
// the credit, a big win's or a jackpot's popup, and the bonus steps.
#include "slot/families/bonus_layer.h"
#include "slot/popup_wait.h"

using namespace engine;

namespace {

constexpr float kBeforePopup = 1;
constexpr float kBeforeCredit = 0.7f;

}  // namespace

void CSlotBaseBonusLayer::createHitMultipleInfoList() {
    for (int reel = 0; reel < m_Window.reels(); ++reel) {
        for (int row = 0; row < m_Window.rows(); ++row) {
            CMultiWildInfo& record = m_HitMultipleInfo[reel][row];
            record.init();
            record.m_Reel = reel;
            record.m_Row = row;
        }
    }
}

void CSlotBaseBonusLayer::clearHitMultipleInfoList() {
    for (auto& reel : m_HitMultipleInfo) {
        for (CMultiWildInfo& record : reel) record.init();
    }
}

void CSlotBaseBonusLayer::multipleInit() {
    m_MultiplierCells.clear();
    m_MultiplierCellCount = 0;
    m_NextCell = 0;  // each spin shows its own cells from the first
    m_BaseWin = m_ShownWin = 0;
}

int CSlotBaseBonusLayer::traceMultipleWildPayout() { return static_cast<int>(m_MultiplierCells.size()); }

void CSlotBaseBonusLayer::DisplayBasePayout() {
    m_WinCounter->setScaleWithAlign(1);
    DisplayWinMoney(m_BaseWin);
    KeepWinClearOfHits();
    if (m_BaseWin > 0) playWinSound();
}

void CSlotBaseBonusLayer::playWinSound() { PlayInstanceSound("win.mp3"); }

void CSlotBaseBonusLayer::DisplayMultipleOneShot() {
    m_NextCell = 0;
    ShowMultiplierCells(m_MultiplierCells.size());
}

void CSlotBaseBonusLayer::DisplayMultiple() {
    if (m_NextCell >= m_MultiplierCells.size()) m_NextCell = 0;
    ShowMultiplierCells(1);
}

void CSlotBaseBonusLayer::ShowMultiplierCells(std::size_t count) {
    if (m_NextCell == 0) CountFeature("multiplier");
    ClearBettingLine();
    pumpingIconReset();
    Money sum = 0;
    Actions steps;
    // A single cell with no wait before its pulse pulses now, not in the first frame of an action.
    const bool pulsesNow = count == 1 && !m_Pump.once && m_Pump.afterPop <= 0;
    for (; count > 0 && m_NextCell < m_MultiplierCells.size(); --count) {
        const CMultiWildInfo& info = m_MultiplierCells[m_NextCell++];
        const Cell cell{info.m_Reel, info.m_Row};
        sum += info.m_TotalAward;
        OnMultiplierCellShown(info);
        for (const int line : info.getHitBetLines()) DrawMultiHitBettingLine(line);
        m_Covered.emplace_back(IconAt(cell));
        const std::string picture = MultiplierPicture(m_Window[cell]);
        Ref<CSlotIcon> replacement;
        if (!picture.empty()) {
            replacement = CSlotIcon::create(m_Folder, picture, m_Window[cell]);
            MultiLayerAddClip(replacement.get(), cell);
            replacement->setVisible(false);
        }
        m_Replacements.push_back(replacement);
        if (m_Pump.once || pulsesNow) continue;
        if (m_Pump.pops) steps.push_back(call([this] { multiplePoping(); }));
        if (m_Pump.afterPop > 0) steps.push_back(delay(m_Pump.afterPop));
        steps.push_back(call([this] { setPumpingEffect(); }));
        steps.push_back(delay(m_Pump.afterPump));
    }
    if (m_Pump.once) {
        steps.push_back(delay(m_Pump.afterPop));
        steps.push_back(call([this] { setPumpingEffect(); }));
    }
    m_PumpsDue = m_Pump.once ? 1 : static_cast<int>(m_Replacements.size());
    if (!steps.empty()) runAction(sequence(std::move(steps)));
    m_MultiLayer->setZOrder(kRaisedLayer);
    m_CountUp = {.shown = m_ShownWin, .pending = sum};
    if (pulsesNow) {
        if (m_Pump.pops) multiplePoping();
        setPumpingEffect();
    }
    CountMultiplierCells();
}

void CSlotBaseBonusLayer::CountMultiplierCells() {
    const bool runsOn = CountsRunOn();
    m_Steps.until([this] { return CountMultiplierFrame(); })
        .runsOn(runsOn)
        .then([this] { DisplayMultiplePayout(); })
        .runsOn(runsOn);
}

void CSlotBaseBonusLayer::multiplePoping() {
    if (m_ShowCursor >= m_Replacements.size()) return;
    CSlotIcon* covered = m_Covered[m_ShowCursor].get();
    if (CSlotIcon* replacement = m_Replacements[m_ShowCursor].get()) {
        if (covered) covered->setVisible(false);
        replacement->setVisible(true);
        replacement->StartAnimationOnce();
    } else if (covered) {
        covered->StartAnimationOnce();
    }
    ++m_ShowCursor;
}

void CSlotBaseBonusLayer::setPumpingEffect() {
    PlayInstanceSound(m_PumpingSound);
    if (m_Pump.startScale > 0) m_WinCounter->setScaleWithAlign(m_Pump.startScale);
    m_Pulse.target = m_Pump.peak;
    m_IsPumping = true;
    --m_PumpsDue;
}

bool CSlotBaseBonusLayer::IncreaseMultiMoney() {
    if (!m_IsPumping) return false;
    if (m_CountUp.running()) {
        m_CountUp.tick();
        DisplayWinMoney(m_ShownWin = m_CountUp.shown);
    }
    const bool growing = m_Pulse.target > 1;
    winCoin_Pumping();
    if (growing && !m_Pulse.running()) after(m_Pump.hold, [this] { winCoin_Pumping2(); });
    return m_PumpsDue <= 0 && !m_Pulse.running() && m_WinCounter->scale() == 1 && !m_CountUp.running();
}

void CSlotBaseBonusLayer::DisplayMultiplePayout() {
    m_IsPumping = false;
    m_MultiLayer->setZOrder(kMultiLayer);
    if (m_NextCell < m_MultiplierCells.size()) {
        const bool runsOn = WaitsRunOn();
        m_Steps.wait(m_ResultTimes.betweenCells).runsOn(runsOn).then([this] {
            m_ShowsCellByCell ? DisplayMultiple() : DisplayMultipleOneShot();
        });
        m_Steps.runsOn(runsOn);
        return;
    }
    drawHitBettingLine();
    CalculateTotalPayout();
}

// The pictures go with the spin that showed them.
void CSlotBaseBonusLayer::pumpingIconReset() {
    for (const auto& covered : m_Covered) {
        if (covered) covered->setVisible(true);
    }
    for (const auto& replacement : m_Replacements) {
        if (replacement) replacement->removeFromParent();
    }
    m_Covered.clear();
    m_Replacements.clear();
    m_MultiGrid = {};
    m_ShowCursor = 0;
}

void CSlotBaseBonusLayer::DrawMultiHitBettingLine(int line) {
    if (!m_MultiLineColors) return DrawBettingLine(line);
    if (!m_IsWinLineDrawer || !m_WinLineDrawer) return;
    m_WinLineDrawer->showLine(line, (*m_MultiLineColors)[0], (*m_MultiLineColors)[1]);
    showLineNumber(line);
}

void CSlotBaseBonusLayer::drawHitBettingLine() { showWinBettingLine(); }

void CSlotBaseBonusLayer::CalculateTotalPayout() {
    DisplayTotalPayout();
    const ResultTimes& times = m_ResultTimes;
    float before = m_TotalWin == 0 ? times.afterNoWin : times.afterWin;
    const bool popup = popup_ShareBigHit_Check();
    const bool popupWait = popup && !(m_TotalWin == 0 && times.noWinBesidePopup);
    if (popupWait) before = times.afterPopup;
    if (m_IsAuto && (!popupWait || times.autoPlayExtraAfterPopup)) before += times.autoPlayExtra;
    // Where the payout runs on, the hand-over still waits for the popup to close.
    const bool runsOn = WaitsRunOn();
    // A member whose jackpot's popup pays the jackpot alone credits the other lines' win on the same timer.
    const bool creditsOwnWin = !popup || (m_IsJackpotWin && m_Title.quirks.lineWinAfterJackpot);
    if (m_TotalWin > 0 && creditsOwnWin) after(kBeforeCredit, [this] { DelayDisplayBalance(); });
    if (!popup) {
        m_Steps.wait(before)
            .runsOn(runsOn)
            .then([this] { CalculateExtraHit(); })
            .runsOn(m_UnderPopup.handOver);
        return;
    }
    m_Steps.wait(kBeforePopup).runsOn(runsOn).then([this] {
        m_IsJackpotWin ? DisplayJackpotWin() : popup_ShareBigHit();
    });
    m_Steps.runsOn(runsOn);
    // The wait runs from here, the popup's time included, and is looked at again every second while the big
    // win's or the jackpot's popup stands; no other popup holds it, and the hand-over goes on as without one.
    m_Steps
        .until([due = slot::dueOrSecondAfter(before), this] { return due() && !popup_ShareBigHit_Check(); })
        .runsOn();
    m_Steps.then([this] { CalculateExtraHit(); }).runsOn(m_UnderPopup.handOver);
}

void CSlotBaseBonusLayer::DisplayTotalPayout() {
    m_IsBigHitMission = m_TotalWin > 0 && !m_IsJackpotWin && CheckBigHitMission(m_TotalWin);
}

void CSlotBaseBonusLayer::popup_ShareBigHit() {
    if (!CheckBigHitMission(m_TotalWin)) return;
    ShareBigHit(m_TotalWin / m_LineBet);
    after(kBigWinCreditSeconds, [this] { ProcessBigWinBalance(); });
}

// The steps wait while a popup is open, so this comes once a big win's or a jackpot's has closed.
void CSlotBaseBonusLayer::CalculateExtraHit() {
    if (!m_FreeSpinMode) checkScatterBonusProcess();
    if (m_FreeSpinMode) m_FreeSpinLeft > 0 ? BonusSpinStep() : checkBonusFinish();
    m_Steps.then([this] { UnLockReel(); }).runsOn(m_UnderPopup.handOver);
}

void CSlotBaseBonusLayer::UnLockReel() {
    const std::int64_t stoppedAt = m_LastStopTime;
    EndSpin();
    m_LastStopTime = stoppedAt;
}

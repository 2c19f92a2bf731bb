// The presentation of a spin's result as a queue of timed steps: the spiders' changes, the final window
// with its lines, the count-up of what the spider wilds' multipliers add, the credit, the bonus's entry and
// exit, and last the step that frees the machine.
#include "titles/zozirodiveve/machine.h"

#include "core/misc_func.h"
#include "engine/sprite_frame.h"

namespace zozirodiveve {

using namespace engine;

namespace {

constexpr float kPumpStep = 0.05f;
constexpr float kPumpScale = 1.25f;
constexpr int kCountGapMs = 10;
constexpr int kFreeAfterCountMs = 500;
constexpr float kMoneyBgSeconds = 1.8f;
constexpr float kMoneyBgScale = 1.7f;
constexpr int kWildShotPauses = 7;
constexpr int kWinPauses = 3;

// What only the spiders and the bonus show, let go of at the end of every spin.
constexpr const char* kTransientFrames[]{"icon_ccbi/bonus_in.png", "icon_ccbi/bonus_web.png",
                                         "icon_ccbi/center.png", "bonus/congratulations.png", "Hold_B.png"};
constexpr struct {
    const char* format;
    int first;
    int last;
} kNumberedFrames[]{{"icon_ccbi/CIcon_low_%d.png", 1, 4},
                    {"icon_ccbi/icon_web_shoot_%.2d.png", 1, 4},
                    {"icon_ccbi/payout_%d.png", 14, 26},
                    {"icon_ccbi/side_%.2d.png", 1, 4}};
constexpr const char* kTransientSheets[]{
    "icon_lowchange",       "icon_scatter2", "icon_spider_shoot_01", "icon_spider_shoot_02",
    "icon_spider_shoot_03", "icon_web_hold", "icon_web_release",     "payout"};

}  // namespace

void CZoziroDiveve::initDirections() {
    const auto step = [this](Direction id, int delay, void (CZoziroDiveve::*handler)()) {
        return slot::DirectionStep{id, delay, [this, handler] { (this->*handler)(); }};
    };
    // In the order in which the handlers are looked at each frame.
    m_Directions.setSteps({
        step(kApplyKingHold, 60, &CZoziroDiveve::onApplyKingHold),
        step(kContinueBonusGame, 60, &CZoziroDiveve::onContinueBonusGame),
        step(kWinProc, 1, &CZoziroDiveve::onWinProcDirection),
        step(kLastDisplay, 1, &CZoziroDiveve::onLastDisplay),
        step(kScatterIntroBefore, 10, &CZoziroDiveve::onScatterIntroBefore),
        step(kScatterIntro, 120, &CZoziroDiveve::onScatterIntro),
        step(kScatterCongraturation, 50, &CZoziroDiveve::onScatterCongraturation),
        step(kAppearBonusResult, 120, &CZoziroDiveve::onAppearBonusResult),
        step(kProcEndDirections, 5, &CZoziroDiveve::onProcEndDirections),
        step(kRunMoneyShow, 5, &CZoziroDiveve::onRunMoneyShow),
        step(kAddBonusPot, 1, &CZoziroDiveve::onAddBonusPot),
        step(kAppearMagicSpider, 10, &CZoziroDiveve::onAppearMagicSpider),
        step(kAttackMagicSpider, 100, &CZoziroDiveve::onAttackMagicSpider),
        step(kDelayBuffer, 30, &CZoziroDiveve::onDelayBuffer),
        step(kChangeSPWild, 10, &CZoziroDiveve::onChangeSPWild),
        step(kProcMultiMoney, 50, &CZoziroDiveve::onProcMultiMoney),
        step(kApplyFixSymbol, 10, &CZoziroDiveve::onApplyFixSymbol),
    });
}

void CZoziroDiveve::displayDirections() {
    copyPlayLinesSymbols(false);
    refreshDisplayReel(m_Window);
    const auto insert = [this](std::initializer_list<Direction> steps) {
        for (const Direction id : steps) m_Directions.insert(id);
    };
    const auto pauses = [this](int count) {
        for (int i = 0; i < count; ++i) m_Directions.insert(kDelayBuffer);
    };
    if (m_LogicController.isAppearMSpider() || m_LogicController.isAttacktedSpSpider())
        checkSpiderDirection();
    const bool won = m_LogicController.isWinStatus();
    const bool multiplied = m_SpinWin > m_LineWin;
    const bool intro = m_LogicController.isScatterIntroStatus();
    if (!InFreeSpins()) {
        if (won) {
            insert({kWinProc});
            if (multiplied) insert({kProcMultiMoney});
            insert({kRunMoneyShow});
        } else {
            insert({kLastDisplay});
        }
        if (intro) {
            if (won) pauses(kWinPauses);
            insert({kScatterIntroBefore, kScatterIntro});
        }
    } else {
        m_HoldLayer->removeAllChildren();
        if (won) {
            insert({kWinProc});
            if (multiplied) insert({kProcMultiMoney});
            insert({kRunMoneyShow, kAddBonusPot, kDelayBuffer});
        } else {
            insert({kLastDisplay});
        }
        if (m_FreeSpinLeft < 1) {
            m_IsAuto = false;
            insert({kDelayBuffer, kScatterCongraturation, kDelayBuffer});
        }
    }
    if (won && !intro) pauses(kWinPauses);
    m_Directions.launch(kProcEndDirections);
}

void CZoziroDiveve::checkSpiderDirection() {
    if (m_LogicController.isAttacktedMSpider())
        for (const Direction id : {kAppearMagicSpider, kAttackMagicSpider, kDelayBuffer, kDelayBuffer})
            m_Directions.insert(id);
    if (m_LogicController.isAttacktedSpSpider()) {
        m_Directions.insert(kChangeSPWild);
        for (int i = 0; i < kWildShotPauses; ++i) m_Directions.insert(kDelayBuffer);
    }
}

// Every cell as it stands, none lit; the hits are kept for the final window.
void CZoziroDiveve::refreshDisplayReel(const slot::Window& window) {
    m_Window = window;
    const std::vector<slot::Cell> hits = std::exchange(m_HitList, {});
    DisplayWindow();
    m_HitList = hits;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) m_CellIcons[reel][row] = IconAt({reel, row});
    }
}

// The final window: the hits animate, and the rest dims when the spin won. Scatters and the magic spider
// never light up.
void CZoziroDiveve::lastDisplayReel(const slot::Window& window) {
    m_EffectLayer->removeAllChildren();
    std::erase_if(m_HitList, [&](slot::Cell cell) {
        const int symbol = window[cell.reel][cell.row];
        return symbol == Scatter || symbol == MagicSpider;
    });
    m_WildInWin = std::ranges::any_of(m_HitList, [&](slot::Cell cell) { return window[cell] == Wild; });
    m_Window = window;
    DisplayWindow(m_LogicController.isWinStatus() ? kDimmed : kOpaque);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) m_CellIcons[reel][row] = IconAt({reel, row});
    }
}

void CZoziroDiveve::onWinProcDirection() {
    lastDisplayReel(m_Window);
    if (m_WildInWin) playSoundWildPayline();
    for (const int line : m_WinLines) DrawBettingLine(line);
    playSoundWin();
    DisplayWinMoney(m_LineWin);
    if (m_SpinWin <= m_LineWin) shareBigHitWithSound(m_SpinWin);
    m_Directions.next();
}

void CZoziroDiveve::onLastDisplay() {
    lastDisplayReel(m_Window);
    m_Directions.next();
}

// A win that no big-win popup credits is credited here; a jackpot's popup has done so already.
void CZoziroDiveve::onRunMoneyShow() {
    if (m_SpinWin > 0 && !m_IsBigHitMission) SettleWin();
    m_Directions.next();
}

void CZoziroDiveve::onProcMultiMoney() {
    playMoneyBg();
    m_CountLeft += std::exchange(m_MultiExtra, 0);
    m_PumpTarget = kPumpScale;
}

// Each frame while the extra is counted: it goes on by its leading power of ten.
void CZoziroDiveve::onIncreaseMultiMoney() {
    if (m_CountLeft <= 0) return;
    const std::int64_t now = slot::nowMs();
    if (now - m_LastCountTime <= kCountGapMs) return;
    if (std::exchange(m_CoinPumpSoundPending, false)) playSoundCoinPumping();
    const Money step = countUpStep(m_CountLeft);
    m_ShownWin += step;
    m_CountLeft -= step;
    DisplayWinMoney(m_ShownWin);
    m_LastCountTime = now;
    if (m_CountLeft > 0) return;
    // The bonus's lock stays: lifted here, it would let auto-play, which plays the free spins, be switched
    // off between a count and the bonus's end.
    stopMoneyBg();
    m_LastStopTime = now - kFreeAfterCountMs;
    DisplayWinMoney(m_ShownWin);
    shareBigHitWithSound(m_SpinWin);
    m_Directions.finish(kProcMultiMoney);
}

void CZoziroDiveve::onWinCoin_Pumping() {
    if (m_PumpTarget == 0 || !m_WinCounter->isVisible()) return;
    const float scale = m_WinCounter->scaleX() + kPumpStep;
    if (scale > m_PumpTarget) {
        m_WinCounter->setScale(m_PumpTarget);
        m_PumpTarget = 0;
    } else {
        m_WinCounter->setScale(scale);
    }
}

void CZoziroDiveve::playMoneyBg() {
    if (!m_PayoutIcon) {
        m_PayoutIcon = m_PayoutLayer->addChild(GetIconObjectByIDForce(1000));
        m_PayoutIcon->setScale(kMoneyBgScale);
    }
    m_PayoutIcon->setVisible(true);
    m_PayoutIcon->StartAnimationOnce();
    after(kMoneyBgSeconds, [this] { stopMoneyBg(); });
}

void CZoziroDiveve::stopMoneyBg() {
    if (!m_PayoutIcon) return;
    m_PayoutIcon->StopAnimation();
    std::exchange(m_PayoutIcon, nullptr)->removeFromParent();
}

void CZoziroDiveve::shareBigHitWithSound(Money amount) {
    if (!m_IsBigHitMission || m_IsJackpotWin) return;
    ShareBigHit(amount / m_LineBet);
    after(kBigWinCreditSeconds, [this] { processBigWinBalance(); });
}

// The last step: the machine is free again.
void CZoziroDiveve::onProcEndDirections() {
    // A bonus end that the queue's time-out passed by still ends the bonus.
    if (InFreeSpins() && m_FreeSpinLeft < 1) onAppearBonusResult();
    if (!InFreeSpins() && !m_LogicController.isWinStatus()) stopInSprite(*m_IconLayer);
    m_LogicController.setRunLock(false);
    m_SpiderChanged = false;
    stopInSprite(*m_IconLayer2);
    // The scatters that were lit over their cells stand on the reels again.
    for (const slot::Cell cell : m_Window.find(Scatter)) {
        if (CSlotIcon* icon = IconAt(cell)) icon->setVisible(true);
    }
    for (Node* layer : {m_EffectLayer, m_HoldLayer}) {
        stopInSprite(*layer);
        layer->removeAllChildren();
    }
    m_ShootIcon = nullptr;
    m_WildSpiderPlant = m_MagicSpiderPlant = {};
    dropTransientArt();
    m_ScoreShown = true;
    m_Directions.next();
    FinishSpin();
}

void CZoziroDiveve::dropTransientArt() {
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    for (const char* name : kTransientFrames) frames.removeFrame(Path(name));
    for (const auto& [format, first, last] : kNumberedFrames) {
        for (int number = first; number <= last; ++number)
            frames.removeFrame(Path(engine::format(format, number)));
    }
    for (const char* name : kTransientSheets) frames.removeSheet(Path(std::string(name) + ".plist"));
    CMiscFunc::PurgeMemoryLite();
}

}  // namespace zozirodiveve

// The presentation of a spin's result as a queue of timed steps: the lit win, what the wilds, the jackpot
// symbols and the all-wins multiplier add, counted up, the jackpot, the free spins' intro and end, and last
// the step that frees the machine.
#include "titles/dudovuzirarur/machine.h"

#include "core/misc_func.h"
#include "engine/sprite_frame.h"

namespace dudovuzirarur {

namespace {

constexpr float kPumpScale = 1.25f;
constexpr float kPumpStep = 0.05f;
constexpr int kPumpHoldFrames = 17;
constexpr int kFreeAfterCountMs = 500;

}  // namespace

void CDudovuziRarur::initDirections() {
    const auto step = [this](Direction id, int delay, void (CDudovuziRarur::*handler)()) {
        return slot::DirectionStep{id, delay,
                                   handler ? std::function<void()>([this, handler] { (this->*handler)(); })
                                           : std::function<void()>()};
    };
    // In the order in which the handlers are looked at each frame.
    m_Directions.setSteps({
        step(kWinproc, 1, &CDudovuziRarur::onWinprocDirection),
        step(kShowPayoutResult, 30, &CDudovuziRarur::showPayoutResult),
        step(kProcMultiMoney, 50, &CDudovuziRarur::onProcMultiMoney),
        step(kProcAllwinMultiMoney, 50, &CDudovuziRarur::onProcAllwinMultiMoney),
        step(kRunMoneyShow, 10, &CDudovuziRarur::onRunMoneyShow),
        step(kShowJackpotPopup, 10, &CDudovuziRarur::onShowJackpotPopup),
        step(kAddJackpotMoney, 10, &CDudovuziRarur::onAddJackpotMoney),
        step(kScatterDisplayReel, 50, &CDudovuziRarur::onScatterDisplayReel),
        step(kScatterIntroBefore, 60, &CDudovuziRarur::onScatterIntroBefore),
        step(kScatterIntroExtra, 10, &CDudovuziRarur::onScatterIntroExtra),
        step(kScatterIntroExtraBefore, 100, &CDudovuziRarur::onScatterIntroExtraBefore),
        step(kScatterIntro, 10, &CDudovuziRarur::onScatterIntro),
        step(kAppearBonusResult, 200, &CDudovuziRarur::onAppearBonusResult),
        step(kAddBonusPot, 1, &CDudovuziRarur::onAddBonusPot),
        step(kScatterCongratulation, 30, &CDudovuziRarur::onScatterCongratulation),
        step(kDelayBuffer, 30, &CDudovuziRarur::onDelayBuffer),
        step(kHalfDelayBuffer, 15, &CDudovuziRarur::onHalfDelayBuffer),
        step(kBonusEndSpin, 1, &CDudovuziRarur::onBonusEndSpin),
        step(kJustEndScatter, 30, &CDudovuziRarur::onJustEndScatter),
        step(kProcUnderJackpotMultiMoney, 50, &CDudovuziRarur::onProcUnderJackpotMultiMoney),
        step(kUnused, 60, nullptr),
    });
}

void CDudovuziRarur::displayDirections() {
    m_Reels->allStopInSprite();
    m_LogicController.setRunLock(true);
    const CBurstingLogicController& awards = m_LogicController;
    const Money running = awards.getRunningAward();
    const Money under = awards.getUnderJackpotAward();
    const Money normal = awards.getNormalTotalAward();
    const Money origin = awards.getOriginNormalAward();
    const bool won = awards.isWinStatus();
    const auto insert = [this](std::initializer_list<Direction> steps) {
        for (const Direction id : steps) m_Directions.insert(id);
    };
    if (!m_FreeSpinMode) {
        if (won) {
            insert({kWinproc});
            if (normal != running + under) {
                m_MultiShown = running;
                m_MultiRemaining = normal - running - under;
                m_ShareBigHitAfterCount = under <= 0;
                insert({kProcMultiMoney});
            }
            if (under != 0) insert({kHalfDelayBuffer, kProcUnderJackpotMultiMoney});
            if (m_IsJackpotWin) insert({kDelayBuffer, kDelayBuffer, kShowJackpotPopup, kAddJackpotMoney});
            insert({kRunMoneyShow, kDelayBuffer, kDelayBuffer, kHalfDelayBuffer});
        }
        if (awards.isScatterIntroStatus()) {
            BeginFreeSpins(0, AutoPlay::AsItWas);  // counted with the scatters
            if (won) insert({kDelayBuffer, kDelayBuffer, kDelayBuffer});
            insert({kScatterDisplayReel, kDelayBuffer, kDelayBuffer, kScatterIntroBefore, kScatterIntro});
        }
    } else {
        displayLeftSpinRes();
        if (won) {
            insert({kWinproc});
            if (origin != running) {
                m_MultiShown = running;
                m_MultiRemaining = origin - running;
                insert({kProcMultiMoney});
            }
            if (under != 0) insert({kProcUnderJackpotMultiMoney});
            if (m_AllWinsMultiplier >= 2 && (running != 0 || under != 0)) insert({kProcAllwinMultiMoney});
            if (m_IsJackpotWin) insert({kDelayBuffer, kDelayBuffer, kShowJackpotPopup, kAddJackpotMoney});
            insert({kRunMoneyShow, kAddBonusPot});
        }
        insert({kHalfDelayBuffer, kBonusEndSpin, kDelayBuffer});
        if (awards.isScatterIntroStatus())
            insert({kScatterDisplayReel, kDelayBuffer, kScatterIntroExtraBefore, kScatterIntroExtra});
        if (m_FreeSpinLeft <= 0) {
            m_IsAuto = false;
            insert({kDelayBuffer, m_FreeSpinWin == 0 ? kJustEndScatter : kScatterCongratulation});
        }
    }
    m_Directions.launch(kShowPayoutResult);
}

void CDudovuziRarur::onWinprocDirection() {
    playSoundHitPayline();
    m_Reels->LastDisplayReel();
    const Money running = m_LogicController.getRunningAward();
    const Money under = m_LogicController.getUnderJackpotAward();
    m_WinCounter->setScale(1);
    DisplayWinMoney(running == 0 && under > 0 ? under : running);
    if (m_LogicController.getTotalAward() == running) shareBigHitWithSound(m_LogicController.getTotalAward());
    m_Directions.next();
}

void CDudovuziRarur::onProcMultiMoney() {
    playMoneyBg();
    m_PumpTarget = kPumpScale;
    m_MultiMoneyCounting = true;
}

void CDudovuziRarur::onRunMoneyShow() {
    if (m_LogicController.getTotalAward() != 0 && !m_IsBigHitMission) {
        stopSoundHitPayline();
        SettleWin();
        if (!m_FreeSpinMode)
            m_TotalText->SetText(CMiscFunc::MakePriceString(m_LogicController.getTotalAward()));
    }
    m_Directions.next();
}

void CDudovuziRarur::onProcUnderJackpotMultiMoney() {
    if (!m_FreeSpinMode) m_ShareBigHitAfterCount = true;
    playMoneyBg();
    m_PumpTarget = kPumpScale;
    m_WinPumping = true;
    DisplayWinMoney(m_LogicController.getOriginNormalAward() + m_LogicController.getUnderJackpotAward());
}

void CDudovuziRarur::onProcAllwinMultiMoney() {
    playMoneyBg();
    m_ShareBigHitAfterCount = true;
    const Money shown = m_LogicController.getOriginNormalAward() + m_LogicController.getUnderJackpotAward();
    m_MultiShown = shown;
    m_MultiRemaining = std::max<Money>(m_LogicController.getNormalTotalAward() - shown, 0);
    m_PumpTarget = kPumpScale;
    m_MultiMoneyCounting = true;
    showAllwinPumping();
}

void CDudovuziRarur::onScatterDisplayReel() {
    playSoundBonusStartVoc();
    m_HitList = m_ScatterCells;
    m_Reels->LastDisplayReel();
    m_Directions.next();
}

void CDudovuziRarur::onScatterIntro() { startScatter(); }

void CDudovuziRarur::onScatterIntroExtra() {
    after(0.5f, [this] { onScatterExtraEndCallback(); });
}

void CDudovuziRarur::onBonusEndSpin() { showOffFire(); }

void CDudovuziRarur::onJustEndScatter() {
    showJackpotList(true);
    after(1.5f, [this] { endScatter(); });
}

void CDudovuziRarur::onAddBonusPot() {
    m_TotalText->SetText(CMiscFunc::MakePriceString(m_FreeSpinWin));
    m_Directions.next();
}

// The last step: the machine is free again, and the pictures that nothing shows any more are let go of.
void CDudovuziRarur::showPayoutResult() {
    m_Reels->applyBeforeReelArray();
    m_LogicController.setRunLock(false);
    m_LogicController.setRandChance(kNoChance);
    m_IsChanceSpin = false;
    core::sound().StopAllInstanceSound();
    if (m_WonTier != net::kNoJackpotTier) dropJackpotArt();
    CMiscFunc::PurgeMemoryLite();
    m_ScoreShown = true;
    m_Directions.next();
    FinishSpin();
}

// The jackpot's bursts and explosion, done with once its popup has gone; the last step frees their pictures.
void CDudovuziRarur::dropJackpotArt() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    const auto drop = [&](const std::string& picture) {
        frames.removeFrame(Path("jackpot_ccbi/" + picture));
    };
    for (const char* burst : {"5", "6", "7", "8", "burst", "bursts", "jackpot", "max"})
        drop(std::string("Burst_jackpot_") + burst + ".png");
    for (int frame = 1; frame <= 7; ++frame) drop(engine::format("explosion_Render_1_%05d.png", frame));
    for (const int times : {2, 3, 4}) drop(engine::format("x%d_70.png", times));
}

// Each frame while the count runs: a pulse, and the remainder counted on by its leading power of ten.
void CDudovuziRarur::onIncreaseMultiMoney() {
    if (m_MultiRemaining <= 0) {
        m_MultiRemaining = 0;
        m_MultiMoneyCounting = false;
        m_Directions.finish(m_Directions.current());
        return;
    }
    onWinCoin_Pumping();
    const Money step = countUpStep(m_MultiRemaining);
    m_MultiShown += step;
    m_MultiRemaining -= step;
    DisplayWinMoney(m_MultiShown);
    if (!m_FreeSpinMode) m_TotalText->SetText(CMiscFunc::MakePriceString(m_MultiShown));
    if (m_MultiRemaining != 0) return;
    // m_Busy stays: it holds the buttons through a series of free spins won, which only their end lifts.
    m_MultiMoneyCounting = false;
    m_WinCounter->setScale(1);
    m_LastStopTime = slot::nowMs() - kFreeAfterCountMs;
    DisplayWinMoney(m_MultiShown);
    if (m_ShareBigHitAfterCount) shareBigHitWithSound(m_LogicController.getTotalAward());
    m_Directions.next();
}

void CDudovuziRarur::onWinCoin_Pumping() {
    if (m_PumpTarget == 0 || !m_WinCounter->isVisible()) return;
    const float scale = m_WinCounter->scaleX() + kPumpStep;
    if (scale >= m_PumpTarget) {
        m_WinCounter->setScale(m_PumpTarget);
        m_PumpTarget = 0;
    } else {
        m_WinCounter->setScale(scale);
    }
}

// A pulse, held for 17 frames.
void CDudovuziRarur::onWinPumping() {
    onWinCoin_Pumping();
    if (m_PumpTarget != 0 && m_WinCounter->isVisible()) return;
    if (++m_PumpFrames < kPumpHoldFrames) return;
    m_PumpFrames = 0;
    m_WinPumping = false;
    m_WinCounter->setScale(1);
    m_PumpTarget = 0;
    if (m_ShareBigHitAfterCount) shareBigHitWithSound(m_LogicController.getTotalAward());
    m_Directions.next();
}

// The big win reaches the balance a moment after its popup opens, whether or not the popup is still up.
void CDudovuziRarur::shareBigHitWithSound(Money win) {
    if (!m_IsBigHitMission || m_IsJackpotWin) return;
    ShareBigHit(win / m_LineBet);
    after(kBigWinCreditSeconds, [this] { processBigWinBalance(); });
}

}  // namespace dudovuzirarur

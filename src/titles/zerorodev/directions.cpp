// The presentation of a spin's result as a queue of timed steps: the lit win and its count-up, the egg
// money and the tier counted up, the jackpot or big-win popup, the credit, the free-spin round's steps, and
// last the step that frees the machine.
#include "titles/zerorodev/machine.h"

#include "core/misc_func.h"
#include "engine/sprite_frame.h"

namespace zerorodev {

using namespace engine;

namespace {

constexpr float kMoneyBgSeconds = 1.8f;
constexpr float kMoneyBgScale = 2;

}  // namespace

void CZerorOdev::initDirections() {
    const auto step = [this](Direction id, int delay, void (CZerorOdev::*handler)()) {
        return slot::DirectionStep{id, delay,
                                   handler ? std::function<void()>([this, handler] { (this->*handler)(); })
                                           : std::function<void()>()};
    };
    // In the order in which the handlers are looked at each frame.
    m_Directions.setSteps({
        step(kJackpotProc, 1, &CZerorOdev::onJackpotProcDirection),
        step(kWinProc, 1, &CZerorOdev::onWinProcDirection),
        step(kLastDisplay, 1, &CZerorOdev::onLastDisplay),
        step(kScatterIntroBefore, 70, &CZerorOdev::onScatterIntroBefore),
        step(kScatterIntro, 30, &CZerorOdev::onScatterIntro),
        step(kScatterCongraturation, 30, &CZerorOdev::onScatterCongraturation),
        step(kScatterJustEnd, 30, &CZerorOdev::onScatterJustEnd),
        step(kShowPayoutResult, 10, &CZerorOdev::showPayoutResult),
        step(kRunMoneyShow, 10, &CZerorOdev::onRunMoneyShow),
        step(kAddBonusPot, 1, &CZerorOdev::onAddBonusPot),
        step(kShowBigWin, 10, &CZerorOdev::onShowBigWin),
        step(kShowJackpotPopup, 10, &CZerorOdev::onShowJackpotPopup),
        step(kDelayBuffer, 30, &CZerorOdev::onDelayBuffer),
        step(kScatterDisplayReel, 10, &CZerorOdev::onScatterDisplayReel),
        step(kUnusedLong, 50, nullptr),
        step(kUnusedShort, 25, nullptr),
    });
}

void CZerorOdev::displayDirections() {
    m_LogicController.setRunLock(true);
    const bool won = m_LogicController.isWinStatus();
    const auto insert = [this](std::initializer_list<Direction> steps) {
        for (const Direction id : steps) m_Directions.insert(id);
    };
    const auto presentWin = [&] {
        insert({kWinProc});
        if (m_LogicController.getJackpotAward() != 0) {
            if (m_LogicController.getRunningAward() != 0 && !m_IsJackpotWin) insert({kDelayBuffer});
            insert({kJackpotProc});
        }
        if (m_IsJackpotWin) insert({kDelayBuffer, kDelayBuffer, kShowJackpotPopup});
        if (m_IsBigHitMission && !m_IsJackpotWin) insert({kShowBigWin});
        insert({kRunMoneyShow});
    };
    if (InFreeSpins()) {
        if (won) {
            presentWin();
            insert({kAddBonusPot, kDelayBuffer});
        } else {
            insert({kLastDisplay});
        }
        if (m_FreeSpinLeft <= 0) {
            m_IsAuto = false;
            insert(
                {kDelayBuffer, m_FreeSpinWin == 0 ? kScatterJustEnd : kScatterCongraturation, kDelayBuffer});
        }
    } else {
        if (won) presentWin();
        if (m_LogicController.isScatterIntroStatus()) {
            BeginFreeSpins(0, AutoPlay::AsItWas);  // counted with the scatters
            if (won) insert({kDelayBuffer, kDelayBuffer, kDelayBuffer});
            insert({kScatterDisplayReel, kDelayBuffer, kDelayBuffer, kScatterIntroBefore, kScatterIntro});
        }
    }
    // A win, in the round as in the base game, is left on show a while before the machine is free.
    if (won && !m_LogicController.isScatterIntroStatus()) insert({kDelayBuffer, kDelayBuffer, kDelayBuffer});
    m_Directions.launch(kShowPayoutResult);
}

// A window that won nothing stays as it landed.
void CZerorOdev::lastDisplayReel(const std::vector<slot::Cell>& lit) {
    if (m_ScoreWin > 0) spLastDisplayReel(lit);
}

// Lit on the hit layer, the rest dimmed; in the round the fixed cells show the fixed egg. The spin that won
// the round is still shown as it landed, with the scatters that won it.
void CZerorOdev::spLastDisplayReel(const std::vector<slot::Cell>& lit) {
    m_HitList = lit;
    m_DrawsUnlitDimmed = true;
    DisplayWindow();
    m_DrawsUnlitDimmed = false;
    if (m_LogicController.isInScatterStatus()) showFixedEggs(&lit);
}

// Every symbol of the window in its dimmed picture, none of them moving.
void CZerorOdev::dimWindow() {
    m_HitList.clear();
    m_DrawsUnlitDimmed = true;
    DisplayWindow();
    m_DrawsUnlitDimmed = false;
}

// The fixed eggs over their cells: with a win on show those among its cells play and the others are drawn
// dimmed with the rest of the window; otherwise all stand still.
void CZerorOdev::showFixedEggs(const std::vector<slot::Cell>* lit) {
    m_FixedEggLayer->setVisible(true);
    std::array<int, 3> pictures{};
    for (std::size_t index = 0; index < kFixedEggReels.size(); ++index) {
        const slot::Cell cell{kFixedEggReels[index], kFixedEggRow};
        // The symbol drawn beneath would show through the egg's edge.
        if (CSlotIcon* beneath = IconAt(cell); beneath && lit) beneath->setOpacity(0);
        const bool shown = lit && std::ranges::find(*lit, cell) != lit->end();
        pictures[index] = !lit ? kFixedEgg : shown ? kLitFixedEgg : kDimmedFixedEgg;
    }
    drawFixedEggs(pictures);
}

void CZerorOdev::drawFixedEggs(const std::array<int, 3>& pictures) {
    m_FixedEggLayer->removeAllChildren();
    for (std::size_t index = 0; index < kFixedEggReels.size(); ++index) {
        const Ref<CSlotIcon> egg = CreateNewIconById(pictures[index]);
        if (!egg) continue;
        egg->setAnchorPoint(kAnchorCenter);
        m_FixedEggLayer->addAt(egg, m_Layout.cellCentre({kFixedEggReels[index], kFixedEggRow}));
        if (pictures[index] == kLitFixedEgg) AnimateIcon(*egg);
    }
}

void CZerorOdev::onWinProcDirection() {
    lastDisplayReel(m_HitList);
    for (const int line : m_WinLines) DrawBettingLine(line);
    const Money lines = m_LogicController.getRunningAward();
    if (lines == 0) {
        m_Directions.next();
        return;
    }
    m_MultiShown = 0;
    m_MultiRemaining = lines;
    m_MultiMoneyCounting = true;
    if (!m_LogicController.isInScatterStatus()) m_BonusWinText->SetText("0");
    DisplayWinMoney(0);
    playSoundWin();
}

void CZerorOdev::onJackpotProcDirection() {
    playSoundJackpotDisplay();
    ClearBettingLine();
    spLastDisplayReel(m_EggCells);
    showHideJackpotEff(true, m_JackpotCount);
    m_MultiShown = m_LogicController.getRunningAward();
    m_MultiRemaining = m_LogicController.getTotalAward() - m_MultiShown;
    m_JackpotCountStep = eggCountStep(m_MultiRemaining, m_JackpotCount >= kHoldingEggs);
    m_JackpotMoneyCounting = true;
    if (m_IsJackpotWin) {
        after(0.2f, [this] { playSoundMultipot(); });
        if (!m_LogicController.isInScatterStatus())
            PlayOn(m_EffectPlayer, 1999, "jackpot.ccbi", Box("jackpotEffect"));
    }
    after(0.1f, [this] { playSoundMultipotPayout(); });
}

// The lit symbols, and in the round the lit fixed eggs, stand still.
void CZerorOdev::stopLitIcons() {
    StopReel();
    for (const auto& child : m_FixedEggLayer->children()) {
        if (auto* egg = dynamic_cast<CSlotIcon*>(child.get())) egg->StopAnimation();
    }
}

void CZerorOdev::onShowBigWin() {
    stopLitIcons();
    if (!InFreeSpins()) PlayOn(m_EffectPlayer, 2000, "bigwin.ccbi", Box("jackpotEffect"));
    ShareBigHit(m_LogicController.getTotalAward() / m_LineBet);
    m_Directions.next();
}

void CZerorOdev::onLastDisplay() {
    lastDisplayReel(m_HitList);
    m_Directions.next();
}

void CZerorOdev::onRunMoneyShow() {
    if (m_LogicController.getTotalAward() != 0 && !m_IsBigHitMission) SettleWin();
    if (m_LogicController.isInScatterStatus())
        m_BonusWinText->SetText(CMiscFunc::MakePriceString(m_FreeSpinWin));
    m_Directions.next();
}

// The last step: the machine is free again.
void CZerorOdev::showPayoutResult() {
    m_LogicController.setRunLock(false);
    for (const auto& child : m_OverlayLayer->children()) {
        if (auto* icon = dynamic_cast<CSlotIcon*>(child.get())) icon->StopAnimation();
    }
    m_OverlayLayer->removeAllChildren();
    dropSpinArt();
    m_ScoreShown = true;
    m_Directions.next();
    FinishSpin();
}

// What the free spins' intro, the appearing symbols and the win's effects loaded goes as the spin ends; what
// is still on show keeps its pictures. Our art keeps the appearing symbols' sheets with the jackpot's.
void CZerorOdev::dropSpinArt() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    for (const char* picture : {"jackpot_ccbi/opening_text_01.png", "jackpot_ccbi/opening_text_02.png",
                                "jackpot_ccbi/opening_text_03.png", "jackpot_ccbi/num_opening_7.png",
                                "jackpot_ccbi/num_opening_10.png", "jackpot_ccbi/num_opening_15.png",
                                "jackpot_ccbi/CIcon_low_4.png", "bonus/congratulations.png"})
        frames.removeFrame(Path(picture));
    for (const char* sheet : {"icon_zerorodev_jackpot_appear", "icon_zerorodev_scatter_appear"})
        removeCache(Path("jackpot_ccbi"), sheet);
    for (const char* sheet : {"payouteffect", "reelbonusdel", "reeldelay"}) removeCache(m_Folder, sheet);
    CMiscFunc::PurgeMemoryLite();
}

void CZerorOdev::removeCache(const std::string& folder, const char* sheet) {
    engine::SpriteFrameCache::instance().removeSheet(folder + "/" + sheet + ".plist");
}

// Each frame while the line win counts: what is left, by its leading power of ten.
void CZerorOdev::increaseMultiMoney() {
    if (m_MultiRemaining != 0) {
        const Money step = countUpStep(m_MultiRemaining);
        m_MultiShown += step;
        m_MultiRemaining -= step;
        DisplayWinMoney(m_MultiShown);
        if (!m_LogicController.isInScatterStatus())
            m_BonusWinText->SetText(CMiscFunc::MakePriceString(m_MultiShown));
    }
    if (m_MultiRemaining != 0) return;
    m_MultiMoneyCounting = false;
    playSoundPayoutEff();
    playMoneyBg();
    m_Directions.finish(kWinProc);
}

// Each frame while the egg money and the tier count, in even steps.
void CZerorOdev::increaseJackpotMoney() {
    if (m_MultiRemaining != 0) {
        const Money step = std::min(m_JackpotCountStep, m_MultiRemaining);
        m_MultiShown += step;
        m_MultiRemaining -= step;
        DisplayWinMoney(m_MultiShown);
        if (m_JackpotAmountText)
            m_JackpotAmountText->SetText("$" + CMiscFunc::MakePriceString(m_MultiRemaining));
        if (!m_LogicController.isInScatterStatus())
            m_BonusWinText->SetText(CMiscFunc::MakePriceString(m_MultiShown));
    }
    if (m_MultiRemaining != 0) return;
    m_JackpotMoneyCounting = false;
    playSoundPayoutEff();
    playMoneyBg();
    playSoundMultipotPayoutEnd();
    if (m_IsJackpotWin) hideJackpotAmount();
    m_Directions.finish(kJackpotProc);
}

// Played once behind the counter, and gone a moment later unless the next count has replaced it by then.
void CZerorOdev::playMoneyBg() {
    stopMoneyBg();
    m_MoneyBg = m_MachineLayer->addAt(CSlotIcon::create(m_Folder, "payouteffect", 0), Box("moneyBg"),
                                      kMoneyBackground);
    m_MoneyBg->setAnchorPoint(kAnchorCenter);
    m_MoneyBg->setScale(kMoneyBgScale);
    m_MoneyBg->StartAnimationOnce();
    after(kMoneyBgSeconds, [this, shown = m_MoneyBg] {
        if (m_MoneyBg == shown) stopMoneyBg();
    });
}

void CZerorOdev::playSoundBG() { PlayBackgroundMusic("BGM_reel_spin.mp3"); }

void CZerorOdev::playSoundBonusBG() { PlayBackgroundMusic("BGM_bonus_reel.mp3"); }

void CZerorOdev::playSoundBonusEnd() {
    core::sound().StopBackGroundMusic();
    playSound("BGM_bonus_result.mp3");
}

// The pot's own loop plays over silent music.
void CZerorOdev::playSoundMultipot() {
    core::sound().SetBackGroundVolume(0);
    m_PotLoopSoundId = PlayInstanceSound("snd_ui_pot.mp3", true);
}

void CZerorOdev::playSoundMultipotPayout() {
    m_PotSoundId = PlayInstanceSound("snd_hit_pot_payout.mp3", true);
}

void CZerorOdev::playSoundMultipotPayoutEnd() {
    if (m_PotSoundId != CSoundBase::kNoSound)
        core::sound().StopInstanceSound(std::exchange(m_PotSoundId, CSoundBase::kNoSound));
    playSound("snd_hit_pot_payout_end.mp3");
}

void CZerorOdev::stopMoneyBg() {
    if (!m_MoneyBg) return;
    m_MoneyBg->StopAnimation();
    std::exchange(m_MoneyBg, nullptr)->removeFromParent();
}

}  // namespace zerorodev

// The bonus: the scatters' show, the opening and the ice-fishing pick, the bonus screen with its free spins,
// all-wins multiple and pot, and the closing with its congratulation. Its timelines count frames.
#include "hud/super_free_spin.h"
#include "titles/zodedozavovavad/machine.h"

namespace zodedozavovavad {

using namespace engine;

namespace {

// Frames of the opening and re-entry timelines, each from the one before. A timeline's count is 2 in the
// frame that starts it, or 1 where it was started after its own step in that frame.
constexpr int kOpeningShows = 85 - 2;
constexpr int kFishingStarts = 305;
constexpr int kResultShows = 120;  // from the end of the fishing
constexpr int kNumbersShow = 120;
constexpr int kResultHides = 60;
constexpr int kReelsReady = 20;
constexpr int kReelsStill = 90;
constexpr int kBonusStarts = 30;
// Of the closing.
constexpr int kAutoPlayBack = 186 - 2;
constexpr int kScreenHides = 60;
constexpr int kScreenHidesWithoutPot = 6;
constexpr int kCongratulationShows = 30;
constexpr int kCongratulationHides = 284;
constexpr int kNormalShows = 52;
constexpr int kNormalShowsWithoutPot = 12;
constexpr int kReelsReturn = 60;
constexpr int kNormalStarts = 60;

// Seconds of the opening's and the congratulation's own life.
constexpr float kIntroSound = 0.3f;
constexpr float kOpeningHides = 3.0f;
constexpr float kOpeningGoes = 3.8f;
constexpr float kCongratulationGoes = 5.0f;
constexpr float kCongratulationRemoved = 5.8f;
constexpr float kMemoryClearDelay = 0.5f;
// The pot's total stands under the congratulation's ribbon while it is whole, and goes with it.
constexpr engine::Vec2 kTotalFoot{480, 96};
constexpr float kTotalHolds = 4.2f;
constexpr float kTotalFades = 0.5f;
// The bonus pot's plate is 210 wide; its digits stand right of the caption.
constexpr float kPotPlateHalfWidth = 105;
constexpr engine::Vec2 kPotNumberShift{28, -12};
constexpr float kPotNumberWidth = 136;
// Its digits stand 2 points closer than their pictures, and 2 more after a comma.
constexpr int kPotDigitGap = -2;

// On the cabinet: the opening, the re-entry and the congratulation over the pick's result, its numbers and
// the all-wins effect, which stand with the console's digits. The pot stands on the machine itself, over the
// whole cabinet and beneath the win counter.
enum Depth { kResultDepth = slot::kTextDepth, kTitleDepth = slot::kWinEffectDepth };
constexpr int kPotDepth = 8;
// The opening's, the re-entry's and the congratulation's symbol id.
constexpr int kTitleId = 222;

void emptyTextureCache() { CMiscFunc::PurgeMemoryLite(); }

}  // namespace

// At the end of the triggering spin's show.
void CZodedOzavovavad::checkScatterBonusProcess() {
    LockControls(true);
    HoldAutoPlay(AutoPlay::Off);
    m_RetriggerCount = 0;
    m_BonusPotTotal = 0;
    scatterBonus_Process();
}

void CZodedOzavovavad::checkScatterAddBonusProcess() {
    ++m_RetriggerCount;
    scatterAddBonus_Process();
}

void CZodedOzavovavad::scatterBonus_Process() {
    ShowTriggerScatters();
    DisplayBonusOpening(false);
}

void CZodedOzavovavad::scatterAddBonus_Process() {
    ShowTriggerScatters();
    DisplayBonusReEnter();
}

// The scatters lit over the dimmed reels.
void CZodedOzavovavad::ShowTriggerScatters() {
    CountFeature("bonus_trigger");
    StopReel();
    ClearBettingLine();
    hideWinCoin();
    ClearReel();
    clean_DirectedReelLayer();
    allIconDim();
    m_HitList = m_Window.find(Scatter);
    // Symbols are handed out bright, so what the scatters leave unlit is dimmed again once drawn.
    LastDisplayReel(m_Window);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            CSlotIcon* icon = IconAt({reel, row});
            if (icon && !IsHit({reel, row})) ChangeColorTranform(*icon, false);
        }
    }
    CSlotUtils::PlayInstantSound(Path("sound/snd_change_scatter.mp3"));
}

// Like every timeline of the bonus, a count of the machine's frames that goes on under a popup.
void CZodedOzavovavad::DisplayBonusOpening(bool reEnter) {
    m_Steps.waitFrames(kOpeningShows + std::exchange(m_IsTimelineLate, false)).runsOn().then([this, reEnter] {
        reEnter ? showBonusReEntering() : showBonusOpening();
        reEnter ? hideBonusUI() : hideNormalUI();
        if (m_IceFishing) m_IceFishing->setVisible(true);
        if (m_SuperFreeSpinBadge) m_SuperFreeSpinBadge->setVisible(false);
    });
    m_Steps.runsOn();
    m_Steps.waitFrames(kFishingStarts).runsOn().then([this] {
        if (m_OpeningIcon) m_OpeningIcon->setVisible(false);
        startBonusIceFishing();
    });
    m_Steps.runsOn();
    // Without its pick game the bonus goes on: the outcome was drawn at the trigger.
    m_Steps.until([this] { return !m_IsWaitingForFishing || !m_IceFishing; }).runsOn();
    m_Steps.waitFrames(kResultShows).runsOn().then([this] {
        showBonusUI();
        showBonusIceFishingResult();
    });
    m_Steps.runsOn();
    m_Steps.waitFrames(kNumbersShow).runsOn().then([this] { showBonusIceFishingResultNum(); }).runsOn();
    m_Steps.waitFrames(kResultHides).runsOn().then([this] { hideBonusIceFishingResultNum(); }).runsOn();
    m_Steps.waitFrames(kReelsReady).runsOn().then([this, reEnter] {
        bonusReelReady(reEnter);
        if (reEnter && m_FreeSpinLeft == 0) {
            // The closing's step comes before the re-entry's in the frame.
            m_IsTimelineLate = true;
            checkBonusFinish();
            m_IsTimelineLate = false;
            return;
        }
        m_Steps.waitFrames(kReelsStill).runsOn().then([this] { StopReel(); }).runsOn();
        m_Steps.waitFrames(kBonusStarts).runsOn().then([this] { bonusModeStart(); }).runsOn();
    });
    m_Steps.runsOn();
}

// The opening's, the re-entry's or the congratulation's animation, in place of the one before.
CSlotIconCcbi2* CZodedOzavovavad::ShowBonusTitle(const char* name) {
    if (m_OpeningIcon) m_OpeningIcon->removeFromParent();
    m_OpeningIcon = AddAnimation(m_Folder, name, slot::kScreen.center() - Vec2{0, 40}, kTitleDepth, kTitleId);
    m_OpeningIcon->setVisible(true);
    m_OpeningIcon->StartIncreaseAnimation();
    return m_OpeningIcon;
}

void CZodedOzavovavad::showBonusOpening() { ShowTimedOpening(false); }

void CZodedOzavovavad::showBonusReEntering() { ShowTimedOpening(true); }

void CZodedOzavovavad::ShowTimedOpening(bool reEnter) {
    Ref<CSlotIconCcbi2> opening(ShowBonusTitle(reEnter ? "opening_02" : "opening"));
    after(kIntroSound, [this](float) { playBonusOpeningSound(); });
    after(kOpeningHides, [this, opening, reEnter](float) {
        reEnter ? hideBonusReEntering(*opening) : hideBonusOpening(*opening);
    });
    after(kOpeningGoes, [this, opening, reEnter](float) {
        reEnter ? removeBonusReEnter(*opening) : removeBonusOpening(*opening);
    });
    CMiscFunc::PurgeMemoryLite();
}

// Each of these takes the animation that its own opening showed, which a later one may have replaced.
void CZodedOzavovavad::hideBonusOpening(CSlotIconCcbi2& opening) {
    opening.setVisible(false);
    opening.stopAllActions();
}

void CZodedOzavovavad::removeBonusOpening(CSlotIconCcbi2& opening) {
    if (m_OpeningIcon == &opening) m_OpeningIcon = nullptr;
    opening.removeFromParent();
    emptyTextureCache();
}

void CZodedOzavovavad::playBonusOpeningSound() {
    CSlotUtils::StopBackGroundMusic();
    CSlotUtils::ChangeBackGroundMusic(Path("sound/BGM_bonus_intro.mp3"), true);
}

void CZodedOzavovavad::startBonusIceFishing() {
    if (!m_IceFishing) return;
    m_IceFishing->setVisible(true);
    m_IceFishing->showFishingGame();
    m_IsWaitingForFishing = true;
    CSlotUtils::ChangeBackGroundMusic(Path("sound/BGM_bonus_reel_1.mp3"), true);
}

void CZodedOzavovavad::OnFinishIceFishingGame(Object*) {
    if (m_Phase != Phase::Pending || !m_IsWaitingForFishing) return;
    m_IsWaitingForFishing = false;
}

void CZodedOzavovavad::OnChangeAutoSelectMode(Object*) {
    if (m_IceFishing) m_IsAutoSelect = m_IceFishing->m_IsAutoSelectMode;
}

void CZodedOzavovavad::makeBonusIceFishingResult() {
    if (m_StartIcon) m_StartIcon->removeFromParent();
    m_StartIcon = AddAnimation(m_Folder, "start", slot::kScreen.center(), kResultDepth);
}

void CZodedOzavovavad::showBonusIceFishingResult() {
    if (!m_StartIcon) makeBonusIceFishingResult();
    if (m_IceFishing) {
        m_IceFishing->stopAndHideObjects();
        m_IceFishing->setVisible(false);
    }
    m_StartIcon->setVisible(true);
    m_StartIcon->StartIncreaseAnimation();
    CSlotUtils::PlayInstantSound(Path("sound/snd_free_spin_start.mp3"));
    CSlotUtils::ChangeBackGroundMusic(Path("sound/BGM_bonus_reel_2.mp3"), true);
}

void CZodedOzavovavad::makeBonusIceFishingResultNum() {
    const Vec2 centre = slot::kScreen.center();
    const std::array<std::pair<std::string, Vec2>, 2> numbers{
        std::pair{format("freespin_multiple_%d", m_FreeSpinLeft), centre + Vec2{-128, -30}},
        std::pair{format("allwins_multiple_%d", m_AllWinsMultiple), centre + Vec2{128, -30}}};
    for (int i = 0; i < 2; ++i) {
        if (m_ResultNumbers[i]) m_ResultNumbers[i]->removeFromParent();
        m_ResultNumbers[i] = AddAnimation(m_Folder, numbers[i].first, numbers[i].second, kResultDepth);
    }
}

void CZodedOzavovavad::showBonusIceFishingResultNum() {
    makeBonusIceFishingResultNum();
    for (CSlotIconCcbi2* number : m_ResultNumbers) {
        number->setVisible(true);
        number->StartIncreaseAnimation();
    }
}

void CZodedOzavovavad::hideBonusIceFishingResultNum() {
    if (m_StartIcon) m_StartIcon->setVisible(false);
    for (CSlotIconCcbi2* number : m_ResultNumbers) {
        if (number) number->setVisible(false);
    }
}

// The "start" picture goes, and the pick game with it.
void CZodedOzavovavad::removeBonusIceFishingResult() {
    if (m_StartIcon) std::exchange(m_StartIcon, nullptr)->removeFromParent();
    removeBonusIceFishingGame();
}

void CZodedOzavovavad::removeBonusIceFishingResultNum() {
    for (CSlotIconCcbi2*& number : m_ResultNumbers) {
        if (number) std::exchange(number, nullptr)->removeFromParent();
    }
}

// The bonus screen with the display strips, before its first spin.
void CZodedOzavovavad::bonusReelReady(bool reEnter) {
    removeBonusIceFishingResult();
    removeBonusIceFishingResultNum();
    if (reEnter) {
        DisplayEnterBonusMode();
    } else {
        AwardFreeSpins(std::exchange(m_FreeSpinLeft, 0), AutoPlay::AsItWas);
    }
    setBonusUI();
    showBonusSpinLeft();
    showBonusAllWins();
    makeBonusPot();
    displaySampleReel();
}

void CZodedOzavovavad::bonusModeStart() {
    allIconBright();
    showBonusSpinLeft();
    showBonusAllWins();
    m_Phase = Phase::Bonus;
    BeginFreeSpins(0, AutoPlay::On);  // awarded with the opening
    LockControls(false);
}

// After each bonus spin's show.
void CZodedOzavovavad::checkBonusFinish() {
    if (!m_FreeSpinMode || m_FreeSpinLeft > 0) return;
    LockControls(true);
    m_Phase = Phase::Closing;
    DisplayBonusClosing();
}

void CZodedOzavovavad::DisplayBonusClosing() {
    m_Steps.waitFrames(kAutoPlayBack + std::exchange(m_IsTimelineLate, false)).runsOn().then([this] {
        RestoreAutoPlay();
        m_Steps.waitFrames(m_IsPotUsed ? kScreenHides : kScreenHidesWithoutPot).runsOn();
    });
    m_Steps.runsOn();
    m_Steps.then([this] {
        hideBonusUI();
        if (m_BonusPotTotal == 0) {
            m_Steps.waitFrames(kNormalShowsWithoutPot).runsOn();
            return;
        }
        m_Steps.waitFrames(kCongratulationShows).runsOn().then([this] { showCongratulation(); }).runsOn();
        m_Steps.waitFrames(kCongratulationHides).runsOn().then([this] { hideCongratulation(); });
        m_Steps.runsOn();
        m_Steps.waitFrames(kNormalShows).runsOn();
    });
    m_Steps.runsOn();
    m_Steps.then([this] {
        removeCongratulation();
        showNormalUI();
        CSlotUtils::ChangeBackGroundMusic(Path("sound/BGM_reel_spin.mp3"), true);
    });
    m_Steps.runsOn();
    m_Steps.waitFrames(kReelsReturn).runsOn().then([this] { returnNormalUI(); }).runsOn();
    m_Steps.waitFrames(kNormalStarts).runsOn().then([this] { normalModeStart(); }).runsOn();
}

void CZodedOzavovavad::showCongratulation() {
    CountFeature("congratulation");
    // Not the opening's: neither its music nor its shorter life.
    Ref<CSlotIconCcbi2> closing(ShowBonusTitle("closing"));
    after(kCongratulationGoes, [closing](float) { closing->setVisible(false); });
    after(kCongratulationRemoved, [this, closing](float) {
        if (m_OpeningIcon == closing.get()) removeCongratulation();
    });
    ShowCardTotal(m_BonusPotTotal, kTotalFoot, kTotalHolds, kTotalFades, kTitleDepth + 1);
    CMiscFunc::PurgeMemoryLite();
    CSlotUtils::StopBackGroundMusic();
    CSlotUtils::PlayInstantSound(Path("sound/BGM_bonus_result.mp3"));
}

void CZodedOzavovavad::hideCongratulation() {
    if (!m_OpeningIcon) return;
    m_OpeningIcon->setVisible(false);
    m_OpeningIcon->stopAllActions();
}

// The congratulation, while it still stands.
void CZodedOzavovavad::removeCongratulation() {
    if (!m_OpeningIcon) return;
    std::exchange(m_OpeningIcon, nullptr)->removeFromParent();
    emptyTextureCache();
}

void CZodedOzavovavad::normalModeStart() {
    m_SpinWin = m_LastWin = 0;
    m_BonusPotTotal = 0;
    m_AllWinsMultiple = 0;
    m_IsAllWinsActive = false;
    m_Phase = Phase::Base;
    EndFreeSpins(AutoPlay::AsItWas);
    LockControls(false);
    CheckButtonStatus();
}

// The pick game

void CZodedOzavovavad::makeBonusIceFishingGame() {
    removeBonusIceFishingGame();
    const auto game = CZodedOzavovavadIceFishing::create();
    if (!game) return;
    // In the back of the cabinet over the penguin layer, which rises over it once a multiplier has counted
    // in.
    m_IceFishing = m_BgBack->addChild(game, kPenguinLayerDepth);
    m_IceFishing->setVisible(false);
    m_IsAutoSelect ? m_IceFishing->changeAutoSelectMode() : m_IceFishing->changeNormalSelectMode();
}

void CZodedOzavovavad::removeBonusIceFishingGame() {
    if (!m_IceFishing) return;
    m_IsWaitingForFishing = false;
    m_IceFishing->Dispose();
    std::exchange(m_IceFishing, nullptr)->removeFromParent();
}

// Labels

void CZodedOzavovavad::showBonusSpinLeft() {
    if (!m_FreeSpinMode && m_Phase == Phase::Base) return;
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, m_FreeSpinLeft == 1);
    m_FreeSpinPanel->SetFreeSpin(m_FreeSpinLeft);
}

void CZodedOzavovavad::showBonusAllWins() {
    m_AllWinsImage->setVisible(true);
    m_AllWinsNumber->setVisible(true);
    m_AllWinsNumber->MakeMoneySprite(m_AllWinsMultiple);
}

void CZodedOzavovavad::createBonusAllWinsEffect() {
    if (m_AllWinsEffect) m_AllWinsEffect->removeFromParent();
    m_AllWinsEffect = AddAnimation(m_Folder, format("num_allwins_eff_%d", m_AllWinsMultiple),
                                   m_AllWinsImage->position(), kResultDepth);
    m_AllWinsEffect->setVisible(true);
    m_AllWinsEffect->StartIncreaseAnimation();
}

void CZodedOzavovavad::removeBonusAllWinsEffect() {
    if (m_AllWinsEffect) {
        m_AllWinsEffect->StopAnimation();
        std::exchange(m_AllWinsEffect, nullptr)->removeFromParent();
    }
    if (m_FreeSpinMode) showBonusAllWins();
}

void CZodedOzavovavad::makeBonusPot() {
    if (m_BonusPot) return;
    // On the frame, left of the title's name, as the all-wins multiple stands right of it: on the console,
    // 180 in from its right end, it would stand over the free spins' counter.
    const Vec2 at{m_Layout.window.x + kPotPlateHalfWidth, m_Layout.window.maxY() + 22};
    m_BonusPotPlate = addAt(Sprite::create(Path("bonus/bonuspot_bg.png")), at, kPotDepth);
    m_BonusPot = AddNumber(*this, "bonus/bonuspot_num", at + kPotNumberShift, kPotDepth);
    m_BonusPot->setNormalGap(kPotDigitGap);
    m_BonusPot->setCommaGap(kPotDigitGap);
    ShowBonusPot(0);
    m_BonusPotPlate->setVisible(false);
    m_BonusPot->setVisible(false);
}

// Right of the plate's caption, drawn smaller where it would reach the plate's end.
void CZodedOzavovavad::ShowBonusPot(Money amount) {
    m_BonusPot->MakeMoneySprite(amount);
    const float width = static_cast<float>(m_BonusPot->rowWidth());
    m_BonusPot->setScaleWithAlign(width > kPotNumberWidth ? kPotNumberWidth / width : 1);
}

void CZodedOzavovavad::removeBonusPot() {
    if (m_BonusPot) std::exchange(m_BonusPot, nullptr)->removeFromParent();
    if (m_BonusPotPlate) std::exchange(m_BonusPotPlate, nullptr)->removeFromParent();
    removeCache(m_Folder + "/bonus", "bonuspot_num");
    emptyTextureCache();
}

void CZodedOzavovavad::removeCache(const std::string& folder, const std::string& name) {
    SpriteFrameCache::instance().removeSheet(format("%s/%s.plist", folder.c_str(), name.c_str()));
}

// Only for show: each spin's win is credited with the spin.
void CZodedOzavovavad::BonusPotAdd() {
    m_BonusPotTotal += m_SpinWin;
    makeBonusPot();
    ShowBonusPot(m_BonusPotTotal);
    m_BonusPotPlate->setVisible(true);
    m_BonusPot->setVisible(true);
    if (m_SpinWin > 0) m_IsPotUsed = true;
    endBonusPotAdd();
}

// The pot holds nothing to pay: the spin's win reached the balance with the spin, so nothing is left pending.
void CZodedOzavovavad::endBonusPotAdd() {}

// Screens

void CZodedOzavovavad::showBonusUI() {
    setBonusUI();
    unHideUI();
    unHideReel();
    showReelBG();
    m_PayTableButton->setVisible(true);
    after(kMemoryClearDelay, [this](float) { OnDelayMemoryClear(); });
}

void CZodedOzavovavad::showNormalUI() {
    DisplayBonusEnd();
    setNormalUI();
    unHideUI();
    unHideReel();
    showReelBG();
    m_PayTableButton->setVisible(true);
    after(kMemoryClearDelay, [this](float) { OnDelayMemoryClear(); });
}

void CZodedOzavovavad::hideNormalUI() {
    ClearReel();
    hideUI();
    hideReel();
    m_ReelBg->setVisible(false);
    m_BgFront->setVisible(false);
    m_BgMenu->setVisible(false);
}

void CZodedOzavovavad::hideBonusUI() {
    StopReel();
    ClearBettingLine();
    ClearReel();
    hideWinCoin();
    m_PayTableButton->setVisible(false);
    m_FreeSpinPanel->setVisible(false);
    m_AllWinsImage->setVisible(false);
    m_AllWinsNumber->setVisible(false);
    removeBonusPot();
    m_ReelBg->setVisible(false);
    m_BgFront->setVisible(false);
    m_BgMenu->setVisible(false);
    hideUI();
    hideReel();
}

void CZodedOzavovavad::returnNormalUI() {
    after(kMemoryClearDelay, [this](float) { OnDelayMemoryClear(); });
    displaySampleReel();
    m_FreeSpinPanel->setVisible(false);
    m_AllWinsImage->setVisible(false);
    m_AllWinsNumber->setVisible(false);
}

}  // namespace zodedozavovavad

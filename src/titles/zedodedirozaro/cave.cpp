// The cave bonus: three scatters or more shake the symbols off the reels and lead into the cave, where in
// each of three rounds fifteen tiles turn over, reel after reel, into treasures and empties with their
// multipliers.
#include "engine/sprite_frame.h"
#include "engine/texture.h"
#include "titles/zedodedirozaro/machine.h"

namespace zedodedirozaro {

using namespace engine;

namespace {

// From the scatters' greeting on.
constexpr float kBeforeShake = 1.6f;
constexpr float kBeforeDrop = 0.5f;
constexpr float kBeforeCave = 1;
constexpr float kBeforeIconsGo = 0.5f;
constexpr float kBeforeIntoCave = 2.5f;
constexpr float kIntoCave = 1;
constexpr float kBeforeReady = 0.3f;
constexpr float kBeforeStart = 0.2f;
constexpr float kBeforeFlips = 0.2f;
// From one round's end to the next round's flips.
constexpr float kNextIntoCave = 2.1f;
constexpr float kNextReady = 1.3f;
constexpr float kReadyToFlips = 0.4f;
// From the last round's end.
constexpr float kBeforeEndAfterWin = 1.5f;
constexpr float kBeforeEnd = 1;
constexpr float kBeforeFinish = 2.1f;
constexpr float kBeforeNormalUI = 1.3f;  // from the cave's going
// The reels turn over this long apart.
constexpr float kCongratulationsFirstScale = 0.607f;
constexpr float kCongratulationsFade = 0.5f;
constexpr float kCongratulationsGrowth = 0.5f;
constexpr float kCongratulationsStand = 2;
constexpr float kCongratulationsFlight = 0.5f;
constexpr Vec2 kCongratulationsGone{389, 832};  // out of the window, behind the frame

constexpr float kFirstFlip = 0.01f;
constexpr float kFlipApart = 0.3f;
constexpr float kFlipSoundLength = 0.15f;

constexpr const char* kNormalSheets[]{"icon_zedodedirozaro_jackpot",  "icon_zedodedirozaro_scatter",
                                      "icon_zedodedirozaro_grail",    "icon_zedodedirozaro_headpiece",
                                      "icon_zedodedirozaro_idol",     "icon_zedodedirozaro_mask",
                                      "icon_zedodedirozaro_scatter2", "icon_zedodedirozaro_wild"};
constexpr const char* kBonusSheets[]{"bonusIcon1_x1_hit", "bonusIcon1_x2_hit", "bonusIcon1_x4_hit",
                                     "bonusx1_back_1",    "bonusx2_back_2",    "bonusx4_back_4",
                                     "bonusIcon1_x1",     "bonusIcon1_x2",     "bonusIcon1_x4",
                                     "bonusIcon2_x1",     "bonusIcon2_x2",     "bonusIcon2_x4"};

}  // namespace

// Entering

void CZedodediRozaro::scatterBonus_Process() {
    m_CaveWin = 0;
    hideWinCoin();
    StopReel();
    allIconDim();
    ClearBettingLine();
    m_HitList = m_Window.find(Scatter);
    LastDisplayReel(true);
    bonusModeEffect();
    setBonusUI();
    CaveAfter(kBeforeShake, [this] { hideNormalUI(); });
    CaveAfter(kBeforeDrop, [this] { dropIcons(); });
    CaveAfter(kBeforeCave, [this] { showBonusCave(); });
    CaveAfter(kBeforeIconsGo, [this] { removeNormalIcons(); });
    CaveAfter(kBeforeIntoCave, [this] { BonusIntoCave(); });
    CaveAfter(kIntoCave, [this] { showBonusUI(); });
    CaveAfter(kBeforeReady, [this] { bonusReelReady(); });
    CaveAfter(kBeforeStart, [this] {
        bonusModeStart();
        OnDelayMemoryClear();
    });
    FlipsAfter(kBeforeFlips);
}

// The cave's steps keep their time under a popup; only the flips' start and end wait for it to close.
void CZedodediRozaro::CaveAfter(float seconds, std::function<void()> step) {
    m_Steps.wait(seconds).runsOn().then(std::move(step)).runsOn();
}

void CZedodediRozaro::FlipsAfter(float seconds) {
    m_Steps.wait(seconds).runsOn().then([this] { startFlipIcons(); });
}

void CZedodediRozaro::hideNormalUI() {
    shakeIcons();
    createBonusUI();
    showBonusSpinLeft();
    DisplayEnterBonusMode();
}

void CZedodediRozaro::setBonusUI() { setCaveLook(true); }

// Into the cave: its tiles stand ready to be drawn.
void CZedodediRozaro::showBonusUI() { StopReel(); }

void CZedodediRozaro::setCaveLook(bool bonus) {
    m_BgFront->setImage(Path(bonus ? "bg_front_bonus.png" : "bg_front.png"));
    m_BgMenu->setImage(Path(bonus ? "bg_menu_bonus.png" : "bg_menu.png"));
    for (Node* button : {static_cast<Node*>(m_AutoButton), static_cast<Node*>(m_SpinButton)})
        button->setVisible(!bonus);
}

void CZedodediRozaro::removeNormalIcons() { removeIcons(kNormalSheets); }

// The cells' symbols stop, leave the reels and are forgotten, so that their sheets go with them.
void CZedodediRozaro::removeIcons(std::span<const char* const> sheets) {
    for (CSlotIcon* icon : CellIcons()) icon->StopAnimation();
    ClearReel();
    ClearIconPool();
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) SetIconAt({reel, row}, nullptr);
    }
    for (const char* sheet : sheets) removeCache(sheet);
    TextureCache::instance().purge();
}

void CZedodediRozaro::removeCache(const std::string& name) const {
    SpriteFrameCache::instance().removeSheet(Path(name + ".plist"));
}

// A round

void CZedodediRozaro::bonusReelReady() {
    if (m_CaveLight) m_CaveLight->setVisible(false);
    CalculateFlipResult();
}

void CZedodediRozaro::CalculateFlipResult() {
    CopyReelArray(kBonusStrips);
    Stops stops{};
    if (const auto scripted = TakeScriptedStops(m_ReelArray)) {
        stops = *scripted;
    } else {
        for (int reel = 0; reel < kReels; ++reel) stops[reel] = CMiscFunc::SafeRandom() % kStripLength;
    }
    m_ReelPos = stops;
    CalculateReelFlipResult(stops);
    CopyReelArray(m_CaveStrips);
    attachFlipIcons(stops);
}

void CZedodediRozaro::CalculateReelFlipResult(const Stops& stops) {
    const int treasureStart = CMiscFunc::SafeRandom() % 20;
    const int emptyStart = CMiscFunc::SafeRandom() % 20;
    m_CaveStrips = caveStrips(stops, treasureStart, emptyStart);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const int tile = kBonusStrips[reel][slot::wrap(stops[reel] + row, kStripLength)];
            m_LoopCounts[reel][row] = CMiscFunc::SafeRandom() % 2 * 2 + (tile == Treasure ? 4 : 3);
        }
    }
}

void CZedodediRozaro::attachFlipIcons(const Stops& stops) {
    ClearReel();
    m_Window = WindowAt(stops);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            auto* icon = dynamic_cast<CSlotIconFlip*>(GetIconObjectByID(m_Window[reel][row] + 200, false));
            m_CellIcons[reel][row] = icon;
            if (!icon) continue;
            icon->setLoopCount(m_LoopCounts[reel][row]);
            icon->setVisible(true);
            icon->setOpacity(kOpaque);
            icon->setColor(kWhite);
            reelIconSetting(*icon, *m_IconLayer, {reel, row});
        }
    }
}

void CZedodediRozaro::startFlipIcons() {
    RunFlipReel();
    m_FlipsEnded = 0;
    void (CZedodediRozaro::*starts[])(){&CZedodediRozaro::startReelFlip1, &CZedodediRozaro::startReelFlip2,
                                        &CZedodediRozaro::startReelFlip3, &CZedodediRozaro::startReelFlip4,
                                        &CZedodediRozaro::startReelFlip5};
    for (int reel = 0; reel < kReels; ++reel) {
        after(kFirstFlip + kFlipApart * static_cast<float>(reel),
              [this, start = starts[reel]] { (this->*start)(); });
    }
    m_Steps.until([this] { return m_FlipsEnded >= kCells; }).then([this] { reelFlipEnd(); });
}

bool CZedodediRozaro::RunFlipReel() {
    if (m_FreeSpinLeft < 0 || (m_FreeSpinMode && m_FreeSpinLeft == 0)) return false;
    m_HitList.clear();
    m_FixedLayer->setVisible(true);
    allIconBright();
    if (m_FreeSpinMode) {
        m_FreeSpinLeft = std::max(m_FreeSpinLeft - 1, 0);
        showBonusSpinLeft();
    }
    return true;
}

void CZedodediRozaro::startReelFlip(int reel) {
    for (CSlotIconFlip* icon : m_CellIcons[reel]) {
        if (icon) {
            icon->StartAnimation([this](Node*) { iconFlipEnd(); });
        } else {
            iconFlipEnd();
        }
    }
}

void CZedodediRozaro::iconFlipEnd() {
    if (++m_FlipsEnded == kCells) m_LoopCounts = {};
}

void CZedodediRozaro::iconFlipSound() {
    if (m_IsFlipSoundPlaying) return;
    PlayInstanceSound("bonusReelFlip.mp3");
    m_IsFlipSoundPlaying = true;
    scheduleOnce(&CZedodediRozaro::iconFlipSoundEnd, kFlipSoundLength);
}

// The tiles as they ended give way to the window's, and the round is scored as a spin is.
void CZedodediRozaro::reelFlipEnd() {
    for (auto& reel : m_CellIcons) {
        for (CSlotIconFlip*& icon : reel) {
            if (icon) icon->setVisible(false);
            icon = nullptr;
        }
    }
    CalculateScore();
}

// After a round that leaves some.
void CZedodediRozaro::BonusSpinStep() {
    if (m_FreeSpinLeft < 1 || m_FreeSpinLeft >= kBonusRounds) return;
    changeBonusReel();
}

void CZedodediRozaro::changeBonusReel() {
    shakeIcons();
    CaveAfter(kBeforeDrop, [this] { dropIcons(); });
    CaveAfter(kNextIntoCave, [this] { BonusIntoCave(); });
    CaveAfter(kNextReady, [this] { bonusReelReady(); });
    FlipsAfter(kReadyToFlips);
}

// Leaving

void CZedodediRozaro::checkBonusFinish() {
    if (m_FreeSpinLeft != 0 || m_IsSpecialMode || !m_FreeSpinMode) return;
    CaveAfter(m_TotalWin > 0 ? kBeforeEndAfterWin : kBeforeEnd, [this] { changeBonusReelEnd(); });
    CaveAfter(kBeforeFinish, [this] {
        BonusIntoCave();
        bonusModeFinish();
    });
}

// Behind the congratulations, the cave goes and the reels take the opening strips again; the normal layout
// follows once the congratulations have flown off.
void CZedodediRozaro::returnNormalUI() {
    if (m_DarkCave) m_DarkCave->setVisible(false);
    if (m_CaveLight) m_CaveLight->setVisible(false);
    removeBonusIcons();
    displaySampleReel(false);
    CaveAfter(kBeforeNormalUI, [this] { CSlotBaseBonusLayer::returnNormalUI(); });
}

// The normal layout returns with the reels, once the congratulations have flown off, and what the rounds won
// stays in the win counter until the next spin.
void CZedodediRozaro::setNormalUI() {
    removeBonusResult();
    CSlotBaseBonusLayer::setNormalUI();
    removeBonusUI();
    setCaveLook(false);
    ShowFeatureTotal(m_CaveWin);
}

void CZedodediRozaro::hideBonusUI() {
    CSlotBaseBonusLayer::hideBonusUI();
    createBonusResult();
}

// The congratulations fade in small, grow to their size, stand a while and fly off the top.
void CZedodediRozaro::createBonusResult() {
    ShowCongratulationsTotal(m_CaveWin);
    m_Congratulations->stopAllActions();
    m_Congratulations->setPosition(kCongratulationsAt);
    m_Congratulations->setScale(kCongratulationsFirstScale);
    m_Congratulations->runAction(sequence(fadeIn(kCongratulationsFade), scaleTo(kCongratulationsGrowth, 1),
                                          delay(kCongratulationsStand),
                                          moveTo(kCongratulationsFlight, kCongratulationsGone)));
}

// The picture stays for the next bonus; what it no longer needs goes.
void CZedodediRozaro::removeBonusResult() {
    m_Congratulations->stopAllActions();
    m_Congratulations->setVisible(false);
    TextureCache::instance().purge();
}

void CZedodediRozaro::changeBonusReelEnd() {
    shakeIcons();
    CaveAfter(kBeforeDrop, [this] { dropIcons(); });
}

void CZedodediRozaro::removeBonusIcons() { removeIcons(kBonusSheets); }

std::vector<CSlotIcon*> CZedodediRozaro::CellIcons() const {
    std::vector<CSlotIcon*> icons;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (CSlotIcon* icon = IconAt({reel, row})) icons.push_back(icon);
        }
    }
    return icons;
}

}  // namespace zedodedirozaro

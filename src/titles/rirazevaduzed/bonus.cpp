// Free spins: three scatters win them, and they last until three of them have won. Before each, a bonus
// dolphin swims onto the first reel and stands there as a fixed dolphin for that spin, so that one more
// dolphin on the last reel starts the golden dolphins.
#include "hud/super_free_spin.h"
#include "titles/rirazevaduzed/machine.h"

namespace rirazevaduzed {

using namespace engine;

namespace {

constexpr float kCelebration = 2.1f;
constexpr float kShowSeconds = 5;
constexpr float kOutroRest = 1;  // after the outro, before the machine plays on
constexpr float kDiveSeconds = 0.5f;
constexpr float kDolphinDive = 300;
constexpr float kTitleDive = 420;
constexpr float kSubtitleDive = 540;
constexpr float kTitleFadeIn = 0.001f;
constexpr float kTitleDelay = 0.1f;
constexpr float kTitleFade = 0.5f;
constexpr float kFirstBonusDolphin = 2;
constexpr float kPulseSeconds = 0.5f;
constexpr float kTotalUnderTitle = 40;  // from the ending title's foot to the top of what the free spins won
// The free spins' dolphin and titles stand over the reels, beneath the texts, the dolphins' effect and the
// lines.
constexpr int kShowDepth = slot::kReelsDepth + 1;

// Up and down twice over, twice.
Ref<Action> bob() {
    const auto wave = [] { return sequence(moveBy(0.5f, {0, 10}), moveBy(0.5f, {0, -10})); };
    return repeat(sequence(wave(), wave()), 2);
}

std::string countFrame(int count) { return format("num_freespin_%02d.png", std::clamp(count, 0, 99)); }

}  // namespace

void CRirazeVaduzed::BuildBonus() {
    m_BonusDolphin = m_MachineLayer->addAt(Sprite::create(Path("bonus/bonus_dolphin.png")), {}, kShowDepth);
    m_BonusDolphin->setVisible(false);
    if (m_FreeSpinPanel) {
        m_FreeSpinPanel->SetChangeTextImage(m_Folder, true);
        m_FreeSpinPanel->m_Number->setVisible(false);
        m_CountDigits = m_FreeSpinPanel->m_Background->addAt(
            Sprite::createWithFrame(Path("num_freespin.plist"), countFrame(3)),
            m_Layout.box("freeSpinNumber").center());
    }
}

// Above the top of the screen, where each picture starts its dive.
static Vec2 startPlace(const Sprite& sprite) {
    return {slot::kScreen.width / 2, slot::kScreen.height + sprite.contentSize().height / 2};
}

// A title fades in at its start place, dives after its wait, bobs, and fades out.
static void diveTitle(Sprite& title, float wait, float depth) {
    title.stopAllActions();
    title.setPosition(startPlace(title));
    title.setVisible(true);
    title.runAction(sequence(fadeIn(kTitleFadeIn), delay(wait), moveBy(kDiveSeconds, {0, -depth}), bob(),
                             fadeOut(kTitleFade), hide()));
}

void CRirazeVaduzed::scatterIconPlay() {
    m_HitList = m_Window.find(Scatter);
    RedisplayReel();
    PlayBackgroundMusic("bgm_bonus.mp3");
    // The celebration, the intro and the set-up keep their times under a popup.
    m_Steps.timed(kCelebration, [this] { showBonusIntro(); });
}

void CRirazeVaduzed::showBonusIntro() {
    if (!m_OpeningTitle) {
        for (auto [sprite, file] : {std::pair{&m_OpeningTitle, "bonus/bonus_opening_bonus.png"},
                                    std::pair{&m_OpeningSubtitle, "bonus/bonus_opening_infinite.png"},
                                    std::pair{&m_EndingTitle, "bonus/bonus_ending.png"}}) {
            *sprite = m_MachineLayer->addAt(Sprite::create(Path(file)), {}, kShowDepth);
            (*sprite)->setVisible(false);
        }
        m_ShowBackdrop = m_MachineLayer->addAt(Sprite::create(Path("bonus/bonus_backdrop.png")),
                                               slot::kScreen.center(), slot::kFrameDepth);
        m_ShowBackdrop->setVisible(false);
    }
    PlayInstanceSound("bonus_start.mp3");
    ClearBettingLine();
    hideWinCoin();
    toggleVisible();
    if (m_SuperFreeSpinBadge) m_SuperFreeSpinBadge->setVisible(false);
    m_BonusDolphin->stopAllActions();
    m_BonusDolphin->setPosition(startPlace(*m_BonusDolphin));
    m_BonusDolphin->setVisible(true);
    m_BonusDolphin->runAction(sequence(moveBy(kDiveSeconds, {0, -kDolphinDive}), bob(),
                                       moveBy(kDiveSeconds, {0, kDolphinDive}), hide()));
    diveTitle(*m_OpeningTitle, kTitleDelay, kTitleDive);
    diveTitle(*m_OpeningSubtitle, 2 * kTitleDelay, kSubtitleDive);
    m_Steps.timed(kShowSeconds, [this] {
        toggleVisible();
        StartBonusMode();
    });
}

// The reels and the cabinet's frame and controls hide or show together; while they hide, a sea of its own
// fills the screen behind the show.
void CRirazeVaduzed::toggleVisible() {
    const bool visible = !m_IconLayer->isVisible();
    for (Node* node : std::initializer_list<Node*>{
             m_IconLayer, m_IconLayer2, m_FixLayer, m_BgFront, m_BgMenu, m_SpinButton, m_AutoButton,
             m_PayTableButton, m_JackpotText, m_LineBetText, m_TotalBetText, m_BetTouchArea}) {
        if (node) node->setVisible(visible);
    }
    if (m_ShowBackdrop) m_ShowBackdrop->setVisible(!visible);
}

// The first bonus dolphin comes 2 s after the set-up, and the free spins may start m_AddDelay after the
// set-up too, never before it.
void CRirazeVaduzed::StartBonusMode() {
    initBonusMode();
    updateBonusCount();
    m_Steps.timed(kFirstBonusDolphin, [this] { addBonusDolphin(); })
        .wait(std::max(m_AddDelay - kFirstBonusDolphin, 0.0f))
        .runsOn()
        .then([this] { setSchedulerOn(); })
        .runsOn();
}

void CRirazeVaduzed::initBonusMode() {
    m_HitList.clear();
    CopyReelArray(kShowcaseStrips);
    m_ShowsShowcase = true;
    m_ReelPos = {};
    RedisplayReel();
    m_FreeSpinLeft = 0;
    m_FreeSpinWin = 0;
    AwardFreeSpins(kFreeSpins);
    CheckButtonStatus();
}

// The count pulses, and its caption is for one spin or several.
void CRirazeVaduzed::updateBonusCount() {
    if (!m_FreeSpinPanel || !m_CountDigits) return;
    m_CountDigits->setFrame(countFrame(m_FreeSpinLeft));
    m_CountDigits->stopAllActions();
    m_CountDigits->setScale(1);
    m_CountDigits->runAction(sequence(scaleTo(kPulseSeconds, 2), scaleTo(kPulseSeconds, 1)));
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, m_FreeSpinLeft >= 2);
}

// The next free spin's dolphin, on a row of the first reel drawn freely. The reel runs beneath it, and the
// spin's score holds a dolphin in its cell.
void CRirazeVaduzed::addBonusDolphin() {
    m_HitList.clear();
    hideAllLinesAndNumber();
    hideWinCoin();
    m_DimReels = true;
    addDolphin(0, CMiscFunc::GetRandomIntUnder(kRows));
}

void CRirazeVaduzed::showBonusOutro() {
    core::sound().StopBackGroundMusic();
    PlayInstanceSound("bonus_end.mp3");
    ClearBettingLine();
    hideWinCoin();
    toggleVisible();
    m_BonusDolphin->stopAllActions();
    m_BonusDolphin->setPosition(startPlace(*m_BonusDolphin));
    m_BonusDolphin->setVisible(true);
    m_BonusDolphin->runAction(sequence(moveBy(kDiveSeconds, {0, -kDolphinDive}), bob(),
                                       moveBy(kDiveSeconds, {0, kDolphinDive}), hide()));
    diveTitle(*m_EndingTitle, kTitleDelay, kTitleDive);
    // What the free spins won stands under the title where it comes to rest, and fades with it.
    const Vec2 titleRest = startPlace(*m_EndingTitle) - Vec2{0, kTitleDive};
    const float titleShown =
        kTitleFadeIn + kTitleDelay + kDiveSeconds + static_cast<float>(bob()->duration());
    ShowCardTotal(m_FreeSpinWin,
                  {titleRest.x, titleRest.y - m_EndingTitle->contentSize().height / 2 - kTotalUnderTitle},
                  titleShown, kTitleFade);
    // Timed from the outro's start, under a popup too: the machine plays on 6 s after it began.
    m_Steps
        .timed(kShowSeconds,
               [this] {
                   endBonusMode();
                   toggleVisible();
                   CheckButtonStatus();
                   ShowFeatureTotal(std::exchange(m_FreeSpinWin, 0));
                   KeepWinClearOfHits();  // back at its place over the showcase, wherever the last win stood
               })
        .wait(kOutroRest)
        .runsOn()
        .then([this] { setSchedulerOn(); })
        .runsOn();
}

void CRirazeVaduzed::endBonusMode() {
    PlayBackgroundMusic("bgm.mp3");
    m_HitList.clear();
    CopyReelArray(kShowcaseStrips);
    m_ShowsShowcase = true;
    m_ReelPos = {};
    RedisplayReel();
    ShowEventBadge();
    RestoreAutoPlay();
    m_InBonus = false;
    CMiscFunc::PurgeMemoryLite();
    CSlotBase::DisplayBonusEnd();
}

}  // namespace rirazevaduzed

// Five free spins on the bonus strips, whose reels 2 to 4 bring coloured wilds of their own colour each spin:
// entered in five stages around the opening, and left in four with the series' total.
#include "titles/duvoruvuzorez/machine.h"

#include "core/notification_center.h"
#include "core/resource_manager.h"
#include "engine/color_layer.h"
#include "engine/director.h"
#include "slot/utils.h"

namespace duvoruvuzorez {

using namespace engine;

namespace {

constexpr int kScatterStage = 100;
// A stage that the one before it starts counts that frame as its first, so it acts a frame short of its
// count after it: the opening 100 frames on, the bonus reels 50, the free spins 100 and the way back 30.
constexpr int kBeforeOpening = 99;
constexpr int kBeforeExpand = 49;
constexpr int kBeforeBonusRun = 99;
constexpr int kBeforeExit = 100;
constexpr int kClosing = 50;
constexpr int kTotalShown = 254;
constexpr int kBeforeNormal = 29;
constexpr int kBlackOpacity = 170;
// On the cabinet: the dark layer and the opening over the jackpot's marks, which they cover as they come
// after them; the ending picture and its total over both, beneath the drawn lines.
constexpr int kDarkDepth = 9;
constexpr int kEndingDepth = 10;
constexpr int kReelFrameDepth = 3;

}  // namespace

void CDuvoruvuzOrezBonusIn::play() {
    m_Node = addChild(slot::loadAnimation("bonus_opening.ccbi",
                                          ResourceManager::applyResourcePath("duvoruvuzorez/UI_CCBI/"),
                                          slot::kAnimationResolution));
    m_Node->setAnchorPoint(kAnchorBottomLeft);
    m_Node->setPosition({0, 0});  // whatever place the file gives its root
    m_Node->play([this] { onEndPlay(); });
}

void CDuvoruvuzOrezBonusIn::onEndPlay() { scheduleOnce(&CDuvoruvuzOrezBonusIn::onDelayExit, 0.3f); }

// The last picture goes as the notice leaves, not when the machine hears of it.
void CDuvoruvuzOrezBonusIn::onDelayExit() {
    if (m_Node) {
        m_Node->setVisible(false);
        m_Node->stopAllActions();
        m_Node->removeAllChildren();
        std::exchange(m_Node, nullptr)->removeFromParent();
    }
    unschedule(&CDuvoruvuzOrezBonusIn::onEndPlay);
    core::post(kDoneNotice);
}

// Called when the spin that won the free spins has been settled. The settlement is the frame's last step, so
// the scatters' stage counts, and darkens the reels, from the next frame on. The stages of the entry and of
// the exit keep their frames under a popup.
void CDuvoruvuzOrez::BonusEnterFirst_PlayScatter() {
    m_IsBonusEntering = true;
    auto counter = std::make_shared<int>(0);
    m_Steps.waitFrames(1).runsOn();
    m_Steps
        .until([this, counter] {
            Dim(kScatterStage, ++*counter, *m_IconLayer);
            return *counter >= kScatterStage;
        })
        .runsOn();
    m_Steps
        .then([this] {
            if (m_WinCounter->isVisible()) {
                StopReel();
                hideWinCoin();
                Dim(kScatterStage, kScatterStage, *m_HitLayer);
            }
            m_HitList.clear();
            ClearBettingLine();
            // The spin's result pictures stand on the hit layer: the lit scatter, which moves as it plays,
            // takes the place of its cell's picture rather than showing over it.
            for (const slot::Cell cell : m_Window.find(Scatter)) {
                const Vec2 centre = m_Layout.cellInWindow(cell);
                for (const Ref<Node>& picture : m_HitLayer->children()) {
                    if ((picture->position() + picture->contentSize().center() - centre).length() < 1)
                        picture->removeFromParent();
                }
                drawOnHitLayer(Scatter, cell, true);
            }
            AwardFreeSpins(kFreeSpins);
            m_IsAuto = false;  // until the stages are over
            // The counter opens reading "FREE SPINS" for its five, where its first caption is for one.
            displayBonusSpinLeft(m_FreeSpinLeft);
            if (m_FreeSpinPanel) m_FreeSpinPanel->SetFreeSpin(kFreeSpins);
            PlayInstanceSound("snd_scatter_change.mp3");
            core::sound().PlayBackGroundMusic(Path("Sound/BGM_bonus_reel.mp3"), true);
        })
        .runsOn();
    m_Steps.waitFrames(kBeforeOpening).runsOn().then([this] { BonusEnterSecond_PlayOpening(); }).runsOn();
    // The opening's notice brings the third stage.
    m_Steps.until([this] { return !m_BonusIn; }).runsOn();
    m_Steps.waitFrames(kBeforeExpand).runsOn().then([this] { BonusEnterFourth_ExpandBonusReel(); }).runsOn();
    m_Steps.waitFrames(kBeforeBonusRun).runsOn().then([this] { BonusEnterFifth_RunBonusMode(); }).runsOn();
}

void CDuvoruvuzOrez::BonusEnterSecond_PlayOpening() {
    makeBlackLayer();
    createBonusIn();
    m_BonusIn->play();
    m_BonusIn->setVisible(true);
    PlayInstanceSound("snd_bonus_intro.mp3");
}

void CDuvoruvuzOrez::BonusEnterThird_PrepareBonusRun() {
    if (!m_BonusIn) return;
    removeBonusIn();
    m_HitLayer->removeAllChildren();
    removeBlackLayer();
    m_FreeSpinLeft = kFreeSpins;
    setUIbyType(1);
    DisplayFakeReel(FreeSpinEntry);
    ClearColorTranform(*m_IconLayer, true);
}

void CDuvoruvuzOrez::BonusEnterFourth_ExpandBonusReel() {
    ClearColorTranform(*m_IconLayer, true);
    DisplayFakeReel(BonusReelOpening);
    createExpandReel();
    PlayInstanceSound("snd_wild_trans_appear.mp3");
}

void CDuvoruvuzOrez::BonusEnterFifth_RunBonusMode() {
    m_IsBonusEntering = false;
    m_IsAuto = true;
}

// Called when the last free spin has been settled, or when the close of a big win's popup over it is heard.
// The settlement is the frame's last step, so the stage counts its frames from the next one; a notice is
// heard before the frame's steps, which count the frame it came in as the stage's first.
void CDuvoruvuzOrez::BonusOutFirst_Prepare(bool heard) {
    m_IsBonusLeaving = true;
    const std::uint64_t first = Director::instance().frameCount() + (heard ? 0 : 1);
    m_Steps
        .until(
            [first] { return Director::instance().frameCount() + 1 - first >= std::uint64_t{kBeforeExit}; })
        .runsOn()
        .then([this] {
            ClearBettingLine();
            hideWinCoin();
            StopReel();
            m_HitLayer->removeAllChildren();
            m_DisplayGrid = {kReels, kRows};
            DisplayFakeReel(StartAndEnd);
            createBonusOut();
            makeBlackLayer();
            if (m_FreeSpinWin > 0) {
                BonusOutSecond_PlayClosing();
            } else {
                m_Steps.waitFrames(kBeforeNormal)
                    .runsOn()
                    .then([this] { BonusOutFourth_RunNormalMode(); })
                    .runsOn();
            }
        })
        .runsOn();
}

void CDuvoruvuzOrez::BonusOutSecond_PlayClosing() {
    auto counter = std::make_shared<int>(0);
    m_Steps
        .until([this, counter] {
            ++*counter;
            if (m_BonusOut) m_BonusOut->setOpacity(*counter * 4 + 51);
            return *counter >= kClosing;
        })
        .runsOn();
    m_Steps
        .then([this] {
            DisplayLastWinMoney(m_FreeSpinWin);
            m_LastWinMoney->setOpacity(0);
            core::sound().StopBackGroundMusic();
            PlayInstanceSound("snd_bonus_result.mp3");
            BonusOutThird_DisplayLastWinMoney();
        })
        .runsOn();
}

void CDuvoruvuzOrez::BonusOutThird_DisplayLastWinMoney() {
    auto counter = std::make_shared<int>(0);
    m_Steps
        .until([this, counter] {
            ++*counter;
            if (m_LastWinMoney) m_LastWinMoney->setOpacity(*counter);
            return *counter >= kTotalShown;
        })
        .runsOn();
    m_Steps
        .then([this] {
            removeBlackLayer();
            ClearColorTranform(*m_IconLayer, true);
        })
        .runsOn();
    m_Steps.waitFrames(kBeforeNormal).runsOn().then([this] { BonusOutFourth_RunNormalMode(); }).runsOn();
}

// Also takes the dark layer away after a series that won nothing, which skipped the total, and with it the
// dimming a last coloured wild that won nothing left on the reels, which would stay black until the next
// spin.
void CDuvoruvuzOrez::BonusOutFourth_RunNormalMode() {
    m_IsBonusLeaving = false;
    m_IsFreeSpinTriggered = false;
    m_FreeSpinLeft = 0;
    ClearBettingLine();
    if (m_LastWinMoney) std::exchange(m_LastWinMoney, nullptr)->removeFromParent();
    removeBonusOut();
    removeBlackLayer();
    ClearColorTranform(*m_IconLayer, true);
    DisplayBonusEnd();
    removeExpandReel();
    setUIbyType(0);
    CheckButtonStatus();
    m_LastStopTime = slot::nowMs();
    LazyPlayBackGroundMusic();
}

void CDuvoruvuzOrez::setUIbyType(int mode) {
    if (mode != 1) EndFreeSpins(AutoPlay::AsItWas);  // auto-play came back after the last
    m_FreeSpinWin = 0;
    if (m_FreeSpinMode) displayBonusSpinLeft(m_FreeSpinLeft);
}

void CDuvoruvuzOrez::displayBonusSpinLeft(int count) {
    if (!m_FreeSpinPanel) return;
    if (!m_FreeSpinMode) {
        if (m_FreeSpinPanel->isVisible() && !m_IsFreeSpinTriggered) m_FreeSpinPanel->setVisible(false);
        return;
    }
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, count != 1);
    m_FreeSpinPanel->SetFreeSpin(count);
}

void CDuvoruvuzOrez::DisplayFakeReel(Showcase screen) {
    m_HitLayer->removeAllChildren();
    m_HitList.clear();
    UpdateReelArray_Fake(screen);
    m_ReelPos = {};
    RedisplayReel();
}

void CDuvoruvuzOrez::createBonusIn() {
    if (m_BonusIn) return;
    m_BonusIn = m_MachineLayer->addAt(CDuvoruvuzOrezBonusIn::create(),
                                      Vec2{slot::kScreen.width / 2, slot::kScreen.height / 2}, kDarkDepth);
}

void CDuvoruvuzOrez::removeBonusIn() {
    if (m_BonusIn) std::exchange(m_BonusIn, nullptr)->removeFromParent();
    CMiscFunc::PurgeMemoryLite();
}

void CDuvoruvuzOrez::createExpandReel() {
    if (m_ExpandReel) return;
    removeNormalReel();
    const Ref<Animation> frame = createCCbi("reel_bonus.ccbi", "UI_CCBI/");
    if (!frame) return;
    m_ExpandReel =
        m_BgBack->addAt(frame, m_Layout.box("reelFrame").center() - m_BgBack->position(), kReelFrameDepth);
    frame->play(Animation::kDefaultTimeline);
}

void CDuvoruvuzOrez::removeExpandReel() {
    if (m_ExpandReel) {
        m_ExpandReel->stopAllActions();
        std::exchange(m_ExpandReel, nullptr)->removeFromParent();
    }
    CMiscFunc::PurgeMemoryLite();
    createNomalReel();
}

void CDuvoruvuzOrez::createNomalReel() {
    if (m_NormalReel || m_ExpandReel) return;
    const Ref<Animation> frame = createCCbi("reel_normal.ccbi", "UI_CCBI/");
    if (!frame) return;
    m_NormalReel =
        m_BgBack->addAt(frame, m_Layout.box("reelFrame").center() - m_BgBack->position(), kReelFrameDepth);
    frame->play(Animation::kDefaultTimeline);
}

void CDuvoruvuzOrez::removeNormalReel() {
    if (!m_NormalReel) return;
    m_NormalReel->stopAllActions();
    std::exchange(m_NormalReel, nullptr)->removeFromParent();
    CMiscFunc::PurgeMemoryLite();
}

void CDuvoruvuzOrez::createBonusOut() {
    if (m_BonusOut) return;
    m_BonusOut = m_MachineLayer->addAt(Sprite::create(Path("bonus_ending_popup.png")),
                                       m_Layout.box("bonusEnding").center(), kEndingDepth);
    m_BonusOut->setOpacity(0);
}

void CDuvoruvuzOrez::removeBonusOut() {
    if (m_BonusOut) std::exchange(m_BonusOut, nullptr)->removeFromParent();
}

void CDuvoruvuzOrez::DisplayLastWinMoney(Money amount) {
    if (!m_LastWinMoney) {
        m_LastWinMoney =
            AddNumber(*m_MachineLayer, "Num_bonusend", m_Layout.box("bonusTotal").center(), kEndingDepth);
        m_LastWinMoney->SetAlign(CVMMoneyObject::kCenter);
    }
    m_LastWinMoney->MakeMoneySprite(amount);
}

void CDuvoruvuzOrez::makeBlackLayer() {
    if (m_BlackLayer) return;
    m_BlackLayer = m_MachineLayer->addAt(ColorLayer::create({0, 0, 0, kBlackOpacity}), {}, kDarkDepth);
    m_BlackLayer->setTag(kBlackLayerTag);
}

void CDuvoruvuzOrez::removeBlackLayer() {
    if (m_BlackLayer) std::exchange(m_BlackLayer, nullptr)->removeFromParent();
}

}  // namespace duvoruvuzorez

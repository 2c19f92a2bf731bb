// Four free spins on their own strips, around a black hole that stands still in the middle of the reels:
// entered in four stages with an intro, and left in four with the bonus's total.
#include "titles/blackhole/machine.h"

#include "core/notification_center.h"
#include "core/resource_manager.h"
#include "slot/utils.h"

namespace blackhole {

using namespace engine;

namespace {

constexpr int kEntryStage = 100;
constexpr int kExitStage = 100;
constexpr int kTotalShown = 200;
// The symbols that are not scatters go dark while the scatters show.
constexpr double kDarkened = 0.3;
constexpr float kBonusBlackHoleScale = 4;
// On the back of the cabinet, beneath the reels.
constexpr int kBonusBlackHoleDepth = 3;
constexpr int kOverReels = slot::kTextDepth;
constexpr int kTotalDepth = slot::kOverCabinetDepth - 1;
constexpr int kIntroDepth = slot::kWinPlateDepth;

}  // namespace

Ref<ZUzirodedoBonusIn> ZUzirodedoBonusIn::create() {
    auto intro = make<ZUzirodedoBonusIn>();
    return intro->init() ? intro : nullptr;
}

ZUzirodedoBonusIn::~ZUzirodedoBonusIn() {
    unscheduleAll();
    removeAllChildren();
    TextureCache::instance().purge();
    CMiscFunc::PurgeMemoryLite();
}

void ZUzirodedoBonusIn::play() {
    if (m_Node) removeChild(std::exchange(m_Node, nullptr));
    m_IsPlaying = true;
    m_Node = addChild(slot::loadAnimation("bonus_in.ccbi",
                                          ResourceManager::applyResourcePath("blackhole/icon_ccbi/"),
                                          slot::kAnimationResolution));
    if (m_Node) {
        m_Node->setAnchorPoint(kAnchorBottomLeft);
        m_Node->setPosition({0, 0});
        m_Node->play(Animation::kDefaultTimeline, [this] { onEndPlay(); });
    }
    scheduleOnce(&ZUzirodedoBonusIn::onTimeOut, kTimeOut);
}

void ZUzirodedoBonusIn::onEndPlay() {
    unschedule(&ZUzirodedoBonusIn::onTimeOut);
    scheduleOnce(&ZUzirodedoBonusIn::onDelayExit, kEndDelay);
}

void ZUzirodedoBonusIn::onTimeOut() {
    unschedule(&ZUzirodedoBonusIn::onDelayExit);
    onDelayExit();
}

// The intro is over: its node goes, and the bonus is told.
void ZUzirodedoBonusIn::onDelayExit() {
    if (!std::exchange(m_IsPlaying, false)) return;  // told once a play
    if (m_Node) {
        m_Node->setVisible(false);
        if (m_Node->runningActionCount() > 0) m_Node->stopAllActions();
        m_Node->removeAllChildren();
        removeChild(std::exchange(m_Node, nullptr));
    }
    unschedule(&ZUzirodedoBonusIn::onEndPlay);
    core::post(kDoneNotice);
}

// Called when the spin that won the bonus has shown its result.
void ZUzirodedo::BonusEnterFirst_PlayScatter(int counted) {
    m_IsBonusStage = true;
    m_IsBonusInDone = false;
    m_Steps.waitFrames(std::max(kBeforeScatters - counted, 0)).then([this] {
        // Those of a bonus won with a big win showed before its popup, unless a popup held them back.
        if (std::exchange(m_ScattersDueIn, 0) != kScattersShown) ShowBonusScatters();
        AwardFreeSpins(kBonusSpinCount);
        m_IsAuto = false;  // until the stages are over
        displayBonusSpinLeft(m_FreeSpinLeft);
    });
    m_Steps.waitFrames(kEntryStage - std::max(counted - kBeforeScatters, 0)).then([this] {
        BonusEnterSecond_PlayOpening();
    });
    // The intro's end brings the third stage, by its notice, and starts the last stage's count then, under a
    // popup as well; the count itself stands still while a popup is open.
    m_Steps
        .until([this, left = -1]() mutable {
            if (left < 0) {
                if (m_IsBonusInDone) left = kEntryStage;
                return false;
            }
            if (!CheckPopupList() && m_IsLogin) --left;
            return left <= 0;
        })
        .runsOn()
        .then([this] { BonusEnterFourth_RunBonusMode(); });
}

void ZUzirodedo::ShowBonusScatters() {
    ClearHitStatus(false);
    ClearBettingLine();
    StopReel();
    hideWinCoin();
    for (const slot::Cell cell : m_Window.find(Scatter)) {
        PlayOnEffectLayer(GetIconObjectByIDforScene(Scatter), CellCorner(cell), kAppearFrame);
        if (CSlotIcon* icon = IconAt(cell)) icon->setVisible(false);
    }
    // Tinted as a result greys what it leaves unlit: the low symbols keep their opacity.
    for (const auto& child : m_IconLayer->children()) {
        auto* icon = dynamic_cast<CSlotIcon*>(child.get());
        if (icon && icon->isVisible() && icon->m_Id != Scatter) ChangeColorTranform(icon, kDarkened, false);
    }
    playScatterHitSound();
    playBonusSound();
}

// The frames that no popup held count for the bonus's stages; the big win's popup comes on its time anyway.
void ZUzirodedo::CommonEnterFrame() {
    if (m_IsBigWinDue) ++m_CountedBeforePopup;
    if (m_ScattersDueIn <= 0 || --m_ScattersDueIn > 0) return;
    ShowBonusScatters();
    m_ScattersDueIn = kScattersShown;
}

// The intro lives until it tells of its end; without one the bonus is set up at once.
void ZUzirodedo::BonusEnterSecond_PlayOpening() {
    m_BonusIn = m_MachineLayer->addAt(ZUzirodedoBonusIn::create(), slot::kScreen.center(), kIntroDepth);
    if (m_BonusIn) {
        m_BonusIn->play();
        m_BonusIn->setVisible(true);
    }
    playLogo2BlackholeWilSound();
    playEnterBonusPopupSound();
    if (!m_BonusIn) core::post(ZUzirodedoBonusIn::kDoneNotice);
}

void ZUzirodedo::BonusEnterThird_PrepareBonusRun() {
    if (m_BonusIn) std::exchange(m_BonusIn, nullptr)->removeFromParent();
    m_IsBonusInDone = true;
    CMiscFunc::PurgeMemoryLite();
    m_EffectLayer->removeAllChildren();
    if (!m_ScatterBlackhole) m_ScatterBlackhole = GetIconObjectByIDforScene(999);
    if (m_ScatterBlackhole && !m_ScatterBlackhole->parent()) {
        m_ScatterBlackhole->setAnchorPoint({0.5f, 0.5f});
        m_ScatterBlackhole->setScale(kBonusBlackHoleScale);
        m_BgBack->addAt(m_ScatterBlackhole, m_Layout.cellCentre(kBonusBlackHole) - m_BgBack->position(),
                        kBonusBlackHoleDepth);
        m_ScatterBlackhole->StartIncreaseAnimation();
    }
    m_FreeSpinLeft = kBonusSpinCount;
    m_LastStopTime = slot::nowMs();
    displayBonusSpinLeft(m_FreeSpinLeft);
    DisplayFakeReel();
}

void ZUzirodedo::BonusEnterFourth_RunBonusMode() {
    setUIbyType(1);
    m_IsAuto = true;
    m_IsBonusStage = false;
}

// Called when the last free spin has shown its result, which stands for the first stage; the second closes
// it.
void ZUzirodedo::BonusOutFirst_Prepare(int counted) {
    m_IsBonusStage = true;
    m_IsAuto = false;
    m_Steps.waitFrames(std::max(kExitStage - counted, 0)).waitFrames(kExitStage).then([this] {
        BonusOutSecond_PlayClosing();
    });
}

void ZUzirodedo::BonusOutSecond_PlayClosing() {
    StopReel();
    ClearBettingLine();
    if (m_FreeSpinWin > 0) {
        m_Steps.waitFrames(kExitStage).then([this] { BonusOutThird_DisplayLastWinMoney(); });
    } else {
        m_Steps.waitFrames(kTotalShown).then([this] { BonusOutFourth_RunNormalMode(); });
    }
}

void ZUzirodedo::BonusOutThird_DisplayLastWinMoney() {
    if (!m_BonusOutSprite) {
        m_BonusOutSprite = m_MachineLayer->addAt(Sprite::create(Path("bonus_out.png")),
                                                 m_Layout.box("bonusOut").origin(), kOverReels);
        m_BonusOutSprite->setAnchorPoint(kAnchorBottomLeft);
    }
    hideWinCoin();
    playBonusEndSound();
    m_WinCounter->setScaleWithAlign(1);
    DisplayLastWinMoney(m_FreeSpinWin);
    m_Steps.waitFrames(kTotalShown).then([this] { BonusOutFourth_RunNormalMode(); });
}

void ZUzirodedo::DisplayLastWinMoney(Money amount) {
    if (amount <= 0) return;
    hideWinCoin();
    if (m_LastWinMoney) return;
    m_LastWinMoney =
        AddNumber(*m_MachineLayer, "payout_num", m_Layout.box("bonusTotal").center(), kTotalDepth);
    m_LastWinMoney->SetAlign(CVMMoneyObject::kCenter);
    m_LastWinMoney->MakeMoneySprite(amount);
}

void ZUzirodedo::BonusOutFourth_RunNormalMode() {
    for (Node* node : {static_cast<Node*>(std::exchange(m_BonusOutSprite, nullptr)),
                       static_cast<Node*>(std::exchange(m_LastWinMoney, nullptr))}) {
        if (node) node->removeFromParent();
    }
    if (m_ScatterBlackhole) m_ScatterBlackhole->removeFromParent();
    m_HitList.clear();
    DisplayBonusEnd();
    setUIbyType(0);
    DisplayFakeReel();
    m_IsBonusStage = false;
    m_LastStopTime = slot::nowMs();
    LazyPlayBackGroundMusic();
}

void ZUzirodedo::setUIbyType(int mode) {
    if (mode != 1) EndFreeSpins();  // they began at the scatters
    m_FreeSpinWin = 0;
    if (mode == 1) displayBonusSpinLeft(m_FreeSpinLeft);
}

void ZUzirodedo::displayBonusSpinLeft(int spins) {
    if (!m_FreeSpinPanel) return;
    if (!m_FreeSpinMode) return m_FreeSpinPanel->setVisible(false);
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, spins != 1);
    m_FreeSpinPanel->SetFreeSpin(spins);
}

void ZUzirodedo::LazyPlayBackGroundMusic() { m_FreeSpinMode ? playBonusSound() : playNormalSound(); }

}  // namespace blackhole

#include "popups/win/jackpot.h"

#include "core/slot_info_manager.h"
#include "popups/counter.h"
#include "popups/share/share_box.h"
#include "popups/win/coin_fountain.h"
#include "ui/ui.h"

using namespace engine;
using namespace popups;

namespace {

constexpr const char* kTune = "sound/Common_Jackpot.mp3";
constexpr int kJackpotCountSeconds = 12;
constexpr int kMyPotCountSeconds = 3;
constexpr Vec2 kCelebrationAt{-90, 0};  // from the middle of the screen
constexpr int kCounterZ = 150;

}  // namespace

// Its pictures are freed once the children that show them have gone.
JackpotPopupBase::~JackpotPopupBase() { CommonUtils::removeAllchildren(this); }

void JackpotPopupBase::addShareFlow(SharePlan plan) {
    plan.kind = ShareKind::Win;
    plan.story = [this](const ShareInfo& info) { return ShareToTimeline(info); };
    plan.onFailed = {this, &JackpotPopupBase::OnReceiveFail_ShareType};
    plan.reply = {this, &JackpotPopupBase::OnReceive_ShareType};
    m_share = addChild(ShareFlow::create(std::move(plan)));
}

// A cut-short answer leaves the flow to give up and hide its busy indicator.
void JackpotPopupBase::OnReceive_ShareType(CPacketData& packet) {
    if (std::optional<ShareInfo> info = ShareFlow::read(packet)) m_share->share(std::move(*info));
}

Story JackpotPopupBase::ShareToTimeline(const ShareInfo& info) const {
    return winStory("jackpot", m_jackpot + m_myPot, m_gameType, info);
}

void JackpotPopupBase::publishStory() const {
    const CUserInfo& user = *CUserInfo::sharedInstance();
    if (user.m_IsSingleLogin) return;
    const std::string game =
        user.m_GameKind == core::kSlotGame
            ? CSlotInfoManager::sharedInstance()->GetSlotSystemNameByType(user.m_GameType) + " slot"
            : "VideoPoker";
    CIOSModule::OnFBOpenGraphJackpot(m_jackpot, "mobile " + game);
}

void JackpotPopupBase::OnClose() {
    core::post("USER_CLOSE_JACKPOT", parent());
    CPopupBase::OnClose();
}

bool CJackPotPopup::init(Money jackpot, Money myPot, int gameType) {
    m_jackpot = jackpot;
    m_myPot = myPot;
    m_gameType = gameType;
    OnJackPotPopup();
    addShareFlow({.onShared = {this, &CJackPotPopup::OpenMypotPage}});
    return true;
}

// A press and the post's answer both come before the frame's actions: the page is built among them, so that
// its count runs from the next frame.
void CJackPotPopup::OpenMypotPage() {
    m_toMyPot = true;
    runAction(call(this, &CJackPotPopup::ShowMypotPopup));
}

// The tune takes over as the popup is built, even if it has to wait for another to close.
void CJackPotPopup::OnJackPotPopup() {
    m_earlierMusic = core::sound().GetBGMPath();
    core::sound().PlayBackGroundMusic(kTune, false);
    m_firstPage = addChild(Node::create());
    m_coins = m_firstPage->addChild(CoinFountain::create());
    MakeCoinEffect();
    Node* stage = m_firstPage->addAt(Node::create(), winSize().center());
    CCustomAniNode* celebration = stage->addAt(
        CCustomAniNode::create("common/popup/jackpot/ccbi/", "jackpot_popup.ccbi"), kCelebrationAt);
    celebration->runAnimationForSequenceNamed();

    // On the celebration, over its pictures, in the middle of the stage.
    m_counter =
        addCounter(celebration, "common/popup/jackpot/jackpotPopup_num", Vec2{0, -80} - kCelebrationAt);
    m_counter->setZOrder(kCounterZ);
    m_counter->SetAnimationEndCallback({this, &CJackPotPopup::OnMoneyAnimationEnd});
    m_shareBox =
        stage->addAt(ShareBox::create(true, {this, &CJackPotPopup::OnClickShareCheckBox}), {230, -225});
    m_ok = ui::addButton(stage, "common/popup/jackpot/btn_ok.png", {0, -225},
                         {this, &CJackPotPopup::OnOkBtnClick});
    m_ok->setVisible(false);
    scheduleOnce(&CJackPotPopup::OnStartMoneyAnimation, 1);
}

void CJackPotPopup::MakeCoinEffect() {
    // Each frame on the fountain itself, whose frames go on while another popup stands over this one.
    if (m_coins->MakeCoinEffect([this] { return MakeCoinRandomPoint(); }))
        m_coins->schedule("coins", 0, [this](float) { OnEnterFrame(); });
}

Vec2 CJackPotPopup::MakeCoinRandomPoint() const { return CoinFountain::spawnPoint(); }

void CJackPotPopup::OnEnterFrame() { m_coins->OnEnterFrame(); }

void CJackPotPopup::OnStartMoneyAnimation() {
    m_counter->StartIncreaseAnimationWithEase(0, m_jackpot, kJackpotCountSeconds, true);
}

void CJackPotPopup::OnMoneyAnimationEnd() {
    publishStory();
    m_ok->setVisible(true);
    m_shareBox->offer();
}

// Each press that goes through brings the machine's music back from its start; one played with none before it
// leaves the tune to end by itself.
void CJackPotPopup::OnOkBtnClick() {
    if (m_toMyPot || m_share->isUnderWay()) return;
    core::sound().PlayBackGroundMusic(m_earlierMusic, true);
    core::sound().PlayInstanceSound(ui::kClickSound);
    m_shareBox->isTicked() ? m_share->start() : OpenMypotPage();
}

void CJackPotPopup::ShowMypotPopup() {
    if (m_myPot == 0) return ClosePopup();
    m_coins = nullptr;
    m_firstPage->removeFromParent();
    Sprite* page =
        ui::addImage(this, "common/popup/jackpot/mypot/mypot_bg.png", winSize().center() + Vec2{0, 30});
    addCounter(page, "common/popup/jackpot/mypot/mypot_num", ui::bottomOf(page, 160))
        ->StartIncreaseAnimationWithEase(0, m_myPot, kMyPotCountSeconds, false);
    ui::addButton(page, "common/popup/jackpot/mypot/btn_withdraw_now.png", ui::bottomOf(page, 66),
                  {this, &CJackPotPopup::OnClickWithdrawBtn});
}

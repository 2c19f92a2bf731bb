// The reward for allowing notifications.
#include "app/lobby/common.h"
#include "app/lobby/lobby_scene.h"
#include "ui/notice_popup.h"

using namespace engine;
using namespace app::lobby;

namespace {

// The notices below spell this amount out, so their texts have to change with it.
constexpr Money kReward = 500'000;
constexpr const char* kRewardTaken = "pushCoinOn";

Ref<CNoticePopup> makeNotice(LobbySceneNew* lobby, const char* text, const char* button,
                             const char* closeButton = "") {
    auto notice = CNoticePopup::create("common/common/cm_notice.png", text, button, {}, closeButton);
    notice->SetResultDelegate(lobby);
    notice->SetPopupDelegate(lobby);
    return notice;
}

}  // namespace

// With notifications on, the server is asked and successPushonPopup takes the reply; otherwise the
// player is asked first.
void LobbySceneNew::callBackPushonPopup() {
    if (CIOSModule::GetNotificationStat()) {
        ui::network().GetPushOnReward({this, &LobbySceneNew::successPushonPopup});
        return;
    }
    ui::popupManager().ShowPopup(
        makeNotice(this, "  REALLY?\n You've not turned on your notification yet\nfor 500,000 Chips!\n",
                   "common/popup/pushOn/btn_checknow.png", ui::kCloseButton),
        PopupKind::PushOnQuestion);
}

// Adds no coins itself; callBackPushonEndEvent does that once the player has answered the notice.
void LobbySceneNew::successPushonPopup(CPacketData& reply) {
    // Below 1 there is no notice, and the pending flag keeps its value.
    if (reply.ReadInt() < 1) return;
    ui::popupManager().ShowPopupTop(
        makeNotice(this, "   GOOD JOB!\n Here are your 500,000 Chips!", ui::kOkButton),
        PopupKind::PushOnReward);
    UserDefaults::instance().setBool(kPushOnPending, false);
}

void LobbySceneNew::OnReceivePopupResult(CPopupBase* popup, int result) {
    if (result == CPopupBaseWithResult::kResultNo) {
        UserDefaults::instance().setBool(kPushOnPending, false);
        player().m_PushOnRewardStatus = 0;
        return;
    }
    // Every kind but the question goes on to the payment, so another popup that reports here needs
    // its own case before this line.
    if (popup->GetKind() != PopupKind::PushOnQuestion) return callBackPushonEndEvent();

    const bool rewardWaits =
        !UserDefaults::instance().getBool(kRewardTaken) && player().m_PushOnRewardStatus != 0;
    if (rewardWaits && player().m_TutorialMode == 0 && !CIOSModule::GetNotificationStat()) {
        CIOSModule::SetNotificationStat(true);
        // Starts the check afresh: if the switch took effect the reward is requested, if not the
        // question comes back.
        callBackPushonPopup();
    }
}

void LobbySceneNew::callBackPushonEndEvent() {
    CUserInfo& user = player();
    UserDefaults::instance().setBool(kRewardTaken, true);
    user.m_PushOnRewardStatus = 0;
    // Both balances rise by the same amount, which keeps the difference between them.
    user.m_Coin = user.m_Coin + kReward;
    user.m_ServerCoin = user.m_ServerCoin + kReward;
    m_topBar->setCoinUpdate(user.m_Coin);
}

// Which popups greet the player. They are shown in the order in which they are decided on here.
#include "app/lobby/common.h"
#include "app/lobby/lobby_scene.h"
#include "app/lobby/middle_layer.h"
#include "core/coupons.h"
#include "core/free_spins.h"
#include "popups/machine/vip_entry.h"

using namespace engine;
using namespace app::lobby;
using enum PopupKind;

namespace {

// Comes to 1,209,600 seconds. An absence of exactly that length still counts as recent.
constexpr int kLongAbsenceSeconds = 14 * 24 * 60 * 60;
constexpr int kSpinathonRewardsTab = 1;
constexpr int kGiftBoxCollectTab = 2;

// Ties an offer type to its popup and to the once-per-sign-in flag that keeps later lobby updates
// from queueing it again.
struct Offer {
    app::OfferType type;
    core::LobbyOnce once;
    // False holds the offer back from a player who has been away for more than 14 days.
    bool evenAfterLongAbsence;
    PopupKind popup;
};

constexpr Offer kOffers[] = {
    {app::kSeasonOffer, core::kOnceSeasonOffer, true, SeasonOffer},
    {app::kSpecialOffer, core::kOnceSpecialOffer, false, SpecialOffer},
    {app::kFirstPurchaseOffer, core::kOnceFirstPurchaseOffer, false, FirstPurchaseOffer},
    {app::kPushedOffer, core::kOncePushedOffer, false, PushOffer},
    {app::kRetentionOffer, core::kOnceRetentionOffer, true, RetensionOffer},
};

bool wasHereRecently() { return player().m_ElapsedLoginTime <= kLongAbsenceSeconds; }

// True once in each sign-in.
bool firstTime(core::LobbyOnce what) { return std::exchange(player().m_LobbyOnce[what], false); }

// Compares whole event names, so any other event, or none at all, does not count as quiet.
bool partyIsQuiet() {
    const std::string& event = party().m_PartyEvent;
    return event == "USER_POPUP_JACKPOTPARTY_REMAIN" || event == "USER_CLOSE_JACKPOTPARTY" ||
           event == "USER_CLOSE_JACKPOTPARTY_END";
}

}  // namespace

// A new user cannot touch the lobby until followUp handles the welcome. With no welcome back bonus
// there is no popup whose closing would ask for the lobby data, so it is requested here.
void LobbySceneNew::initPopupCheckInput() {
    if (player().m_IsNewUser) {
        m_popupQueue.append({Welcome});
        CommonUtils::setTouchControl(this, false);
    } else if (player().m_WelcomeBackBonus < 1) {
        updateLobbyInfo();
    } else {
        m_popupQueue.append({wasHereRecently() ? WelcomeBack1W : WelcomeBack2W});
    }
    sendUserInfoForFriend(player().m_IsNewUser);
}

// Runs every 0.1 seconds. A popup that the queue skips gets the same follow-up as one that closes;
// without it, a skipped welcome would leave touches switched off and the tutorial unstarted.
void LobbySceneNew::showPopupQueue() {
    if (const auto skipped = m_popupQueue.offerHead()) followUp(*skipped);
}

// Put at the front, so that it comes before the greetings already waiting.
void LobbySceneNew::callBackIsSuccess(bool collected) {
    m_popupQueue.prepend({collected ? RetensionSpinathon : HotSlot});
}

void LobbySceneNew::callBackRetensionClose() { m_popupQueue.prepend({HotSlot}); }

// Also hears of popups that did not come from the queue, such as the VIP entry opened from a
// button. The tag tells entering the room apart from merely closing the door.
void LobbySceneNew::OnClosePopup(CPopupBase* popup) {
    const auto* door = dynamic_cast<CVipEnteryPopup*>(popup);
    if (door && door->getCurrentTag() == VIPENTRYTAG_ENTER) setLobbyVipEnter();
    m_popupQueue.remove(popup->GetKind());
    followUp(popup->GetKind());
}

// Shared by popups that close and popups that are skipped, so anything that must happen after a
// greeting belongs here rather than in OnClosePopup.
void LobbySceneNew::followUp(PopupKind closed) {
    if (closed == Welcome || closed == WelcomeBack1W || closed == HotSlot) updateLobbyInfo();
    if (closed == SpecialOffer || closed == SeasonOffer) updateAdvertagementData();
    if (closed == Welcome) {
        CommonUtils::setTouchControl(this, true);
        if (player().m_TutorialMode == 1) checkTutorialMode();
    }
}

// Can run several times in one lobby, since closing popups and a new login ask for the data again.
// The greetings decided on from here therefore rely on firstTime and on what the queue already
// holds to avoid repeats.
void LobbySceneNew::onUpdateLobbyDataComplete() {
    m_bottomBar->updateGiftData();
    m_bottomBar->updateDailyEvent();
    m_topBar->updateTopData();
    callBackResetAdvertisement();
    m_adverts->showAutoAdv(true);
    CCouponInfoManager::sharedInstance()->RequestCouponInfo(this, &LobbySceneNew::OnNewCouponReceived);
    // The reply decides between the free spin popup and the offers, so the offers wait for it.
    ui::network().GetSuperFreeSpinEvent({this, &LobbySceneNew::OnReceive_GetFreeBonusChipInfo});
    schedule(&LobbySceneNew::onSetSpinathon, 1);
    m_middle->showTournamentTime(player().GetSpinathonRemainTime());
    // The shop buttons and the adverts have just been built anew.
    if (m_popupQueue.holds(Welcome)) CommonUtils::setTouchControl(this, false);
    yieldToPopups(this);
    if (player().m_UserIdx != 0 && party().m_PartyActive) party().m_PartyRefreshPending = true;

    if (player().m_NewSlotUrl.empty()) advertiseKnownMachine();
    m_adverts->showAutoAdv(false);
    // The player chose it on a gaming voucher.
    if (std::exchange(player().m_HotSlotPlayPending, false)) callMachinCheck(player().m_SelectedGameType);
}

// Falls back to the newest machine this client knows. If that is 120, a type of 0 or 125 becomes
// 120, while 118 is kept.
void LobbySceneNew::advertiseKnownMachine() {
    if (player().m_NewSlotType == 0 || player().m_NewSlotType > CSlotInfoManager::GetNewSlotType()) {
        player().m_NewSlotType = CSlotInfoManager::GetNewSlotType();
        LobbyServerManager::sharedInstance()->m_currentSlotType = 1;
    }
    OnPasteNewSlotBtnBG();
}

// The fields must be read in exactly this order. A reply that turns out too short is not stored,
// and the decision below then rests on what the event held before.
void LobbySceneNew::OnReceive_GetFreeBonusChipInfo(CPacketData& reply) {
    const int id = reply.ReadInt();
    const int type = reply.ReadInt();
    const int bet = reply.ReadInt();
    const int spinsLeft = reply.ReadInt();
    const int value = reply.ReadInt();
    const Money won = reply.ReadBigInt();
    std::string text = reply.ReadString();
    CSuperFreeSpinInfo& event = *CSuperFreeSpinInfo::sharedInstance();
    if (reply.complete()) event.SetSuperFreeSpinInfo(id, type, bet, spinsLeft, value, won, std::move(text));

    const bool due = event.GetSuperFreeSpinEnabled() && wasHereRecently() &&
                     !catalogue().IsMaintainedSlot(event.m_GameType);
    if (!due) return initSetOfferSetting();
    // The offers follow when the player declines it.
    if (!m_popupQueue.holds(SuperFreeSpin)) m_popupQueue.append({SuperFreeSpin});
}

// The order of the steps is the order on screen: offer, party start, party end, tournament reward,
// gift box. Types above kRetentionOffer are treated as kRetentionOffer.
void LobbySceneNew::initSetOfferSetting() {
    const int type = std::min<int>(player().m_OfferType, app::kRetentionOffer);
    for (const Offer& offer : kOffers) {
        // firstTime comes last because asking it uses up the flag. An offer held back by a long
        // absence keeps its flag.
        if (offer.type == type && (offer.evenAfterLongAbsence || wasHereRecently()) && firstTime(offer.once))
            m_popupQueue.append({offer.popup});
    }

    // Here the flag is used up before announcePartyStart makes its own checks, so this call is
    // made once in a sign-in whether or not a popup results.
    if (firstTime(core::kOnceJackpotParty))
        announcePartyStart("USER_POPUP_JACKPOTPARTY", kSharedParty, JackpotParty);
    announcePartyEnd();
    // The flag survives while the party is not quiet, but is used up once it is, even with no
    // reward to collect.
    if (partyIsQuiet() && firstTime(core::kOnceTournamentReward) &&
        player().m_CollectableSpinathonCount >= 1) {
        m_popupQueue.append({Spinathon, kSpinathonRewardsTab});
    }
    if (firstTime(core::kOnceGiftBox) && player().m_GiftCount >= 1)
        m_popupQueue.append({GiftBox, kGiftBoxCollectTab});
}

// m_PartyPopupShown keeps a party from being announced twice, and announcePartyEnd needs it to be
// set.
void LobbySceneNew::announcePartyStart(std::string_view event, int state, PopupKind kind) {
    if (party().m_PartyPopupShown || !wasHereRecently() || party().m_PartyEvent != event) return;
    party().m_PartyPopupShown = true;
    resetJackPotParty(state);
    m_popupQueue.append({kind});
}

// A party whose start was not announced ends without a popup.
void LobbySceneNew::announcePartyEnd() {
    if (!party().m_PartyPopupShown || party().m_PartyEvent != "USER_JACKPOTPARTY_END") return;
    party().InitJackpotPartyAllClear();
    m_popupQueue.append({JackpotPartyEnd});
}

// What the top bars ask of the server.
#include <algorithm>
#include <cstdlib>

#include "engine/user_defaults.h"
#include "hud/jackpot_notice.h"
#include "hud/parts.h"
#include "hud/top_base.h"
#include "net/game_network.h"
#include "ui/images.h"
#include "ui/ui.h"

using namespace engine;
using hud::player;

namespace {

constexpr int kBadgeZ = 1;      // over its button
constexpr int kUnderBarZ = -1;  // sliding out from behind the bar

CGameNetwork& network() { return *CGameNetwork::sharedInstance(); }

// Leans towards yes: a selling popup that is merely open counts, and so does a purchase report
// that is queued or already sent. processRemainderProductOrder then gives up, rather than send a
// report beside one that may be on its way.
bool mayBePurchasing() {
    static constexpr std::array kSellingPopups{PopupKind::BuyChip,        PopupKind::FirstPurchaseOffer,
                                               PopupKind::SpecialOffer,   PopupKind::SeasonOffer,
                                               PopupKind::RetensionOffer, PopupKind::Recommand,
                                               PopupKind::PushOffer};
    return std::ranges::any_of(kSellingPopups,
                               [](PopupKind kind) { return ui::popupManager().IsExistPopup(kind); }) ||
           CBuyChipInterface::sharedInstance()->getIsPurchcing() ||
           network().CheckQueueRequest(net::Command::UpdatePurchase) ||
           network().isInFlight(net::Command::UpdatePurchase);
}

// On whichever bar is up by then.
net::Reply::Handler thenShowChips(void (CGameNetwork::*handler)(CPacketData&)) {
    // Wraps a network handler so that the screen reacts if the handler changed the balance. No bar
    // is captured, since the one that sent the request may be gone when the reply comes; the
    // player record's delegate is refreshed instead.
    return [handler](CPacketData& reply) {
        // Read before the handler runs, because the handler may write m_Coin. With 1000 before and
        // after, nothing is refreshed; with 1000 and then 6000, the number is animated and the bar
        // updated.
        const Money before = player().m_Coin;
        (network().*handler)(reply);
        if (player().m_Coin == before) return;
        player().setCoinAnimationupDate();
        player().m_Delegate.call(&CUserInfoDelegate::updateTopData);
    };
}

}  // namespace

void CTopBaseinterface::requestMailCounts() {
    network().GetMessageCountInfo(player().m_LastMailIdx,
                                  {this, &CTopBaseinterface::OnResponse_MessageCountInfo});
}

void CTopBaseinterface::OnResponse_MessageCountInfo(CPacketData& reply) {
    // A braced list is evaluated from left to right, which ties these reads to the order of the
    // fields in the packet. As arguments of an ordinary call they could run in another order.
    const auto [mails, friendRequests, gifts, rewards] =
        std::array{reply.ReadInt(), reply.ReadInt(), reply.ReadInt(), reply.ReadInt()};
    // Checked after the reads and before the record is touched, so a short reply leaves the old
    // counts standing.
    if (!reply.complete()) return;
    CUserInfo& user = player();
    // Replaces the count instead of adding to it, so asking again does not inflate it: 2 in the
    // defaults and 3 in the reply give 5 each time.
    user.m_NewMailCount = UserDefaults::instance().getInt("newMailCount") + mails;
    user.m_FriendRequestCount = friendRequests;
    user.m_GiftCount = gifts;
    user.m_CollectableSpinathonCount = rewards;
    logInfo("TEST showMailCount:%d, showFriendCount:%d, showGiftCount:%d, collectableSpinathon:%d",
            user.m_NewMailCount, friendRequests, gifts, rewards);
    OnRefreshNewMailCount();
}

void CTopBaseinterface::OnRefreshNewMailCount() {
    const int count = player().m_NewMailCount;
    // Remembers the count while comparing it, so an unchanged one costs nothing. A new bar starts
    // at 0: going to 3 makes a badge, 3 to 5 changes its number and 5 to 0 removes it.
    if (std::exchange(m_shownMailCount, count) == count) return;

    auto* badge = optionItem()->childByTag<CVMNotiImg>(kMailBadgeTag);
    // Places the badge by its right and bottom edges, so a wider one grows to the left. The
    // pointer is captured by reference because the last branch assigns it after this lambda is
    // made.
    const auto place = [&badge](float right, float bottom) {
        badge->setPosition(right - badge->contentSize().width / 2, bottom + badge->contentSize().height / 2);
    };
    if (count < 1) {
        optionItem()->removeChild(badge);
    } else if (badge) {
        badge->SetCount(count);
        place(42, 10);
    } else {
        logInfo("New mailCount %d", count);
        badge = optionItem()->addChild(CVMNotiImg::createWithCount(count), kBadgeZ, kMailBadgeTag);
        place(10, 5);
    }
}

void CTopBaseinterface::checkJackpotAlarm() {
    // Read at each tick, so switching the alarm off works without stopping the schedule. A player
    // who has no stored setting counts as having it on.
    if (UserDefaults::instance().getBool("isJackpotAlarm", true))
        network().GetJackpotInfo({this, &CTopBaseinterface::onJackpotInfo, [] {}});
}

void CTopBaseinterface::onJackpotInfo(CPacketData& reply) {
    const std::int64_t id = reply.ReadBigInt();
    // An id of 0 means there is no news, and the rest of the reply is left unread.
    if (id == 0) return;
    const hud::JackpotNews news{reply.ReadString(), reply.ReadString(),  reply.ReadInt(),
                                reply.ReadInt(),    reply.ReadTinyInt(), reply.ReadBigInt()};
    if (!reply.complete()) return;

    constexpr const char* kLastShown = "LastJackpotNotice";
    // Id 42 with an amount of 5000 makes "42_5000". The key is kept in the defaults, so the same
    // news is not repeated on the next poll or by a later bar. One key is remembered, not a
    // history.
    const std::string key = std::to_string(id) + "_" + std::to_string(news.amount);
    if (UserDefaults::instance().getString(kLastShown) == key) return;
    UserDefaults::instance().setString(kLastShown, key);
    // The old notice goes first, because both would carry the same tag.
    removeJackPot();
    m_bar->addChild(make<hud::JackpotNotice>(news), kUnderBarZ, kJackpotNoticeTag);
}

void CTopBaseinterface::OnEnterForeGround() {
    requestMailCounts();
    // At most one code is sent per return to the foreground: an event code before a share code,
    // and that before a push code.
    if (CIOSModule::isStoredEventCode()) {
        network().CheckEventCode(CIOSModule::getStoredEventCode(true));
    } else if (CIOSModule::isStoredShareCode()) {
        network().CheckShareCode(CIOSModule::getStoredShareCode(true));
    } else if (CIOSModule::isStoredPushCode()) {
        const std::string code = CIOSModule::getStoredPushCode(true);
        network().CheckPushCode(code, std::atoi(CIOSModule::getStoredPushType(true).c_str()));
    }
    if (UserDefaults::instance().getBool("pushPopupGetClick"))
        m_owner.call(&CTopBaseinterfaceDelegate::callBackPushonPopup);
}

// Taken by value because seasonOffer is filled in here before the report is sent.
void CTopBaseinterface::processRemainderProductOrder(net::PurchaseReport purchase) {
    if (mayBePurchasing()) return;
    logInfo("CTopInterface::ProcessRemainderProductOrder()");
    CGameNetwork::m_OrderId = purchase.orderId;
    CIOSModule::logPlayerAction("PURCHASE", purchase.orderId, "ENTER(TOP)",
                                format("R(%zu)/S(%zu)", purchase.receipt.size(), purchase.signature.size()));
    purchase.seasonOffer = UserDefaults::instance().getInt("IS_SEASON_OFFER");
    network().UpdatePurchase(
        purchase, net::Reply::ownerless(thenShowChips(&CGameNetwork::OnUpdatePurchaseCallback),
                                        thenShowChips(&CGameNetwork::OnUpdatePurchaseCallbackFailed)));
}

/*
 * Fills the paged rows of its base with the player's friends and acts on them. init sends the
 * first request, storePage keeps the reply, and the base's check then appends the page, calling
 * addButtons for each row. Gift and delete requests both go through acting(), so that one runs at
 * a time. A deletion reloads the list from the start, while a gift changes only its own row.
 */
#include "popups/social/friends_tab.h"

#include <array>

#include "popups/social/pictures.h"
#include "ui/ui.h"

using namespace engine;

namespace {

constexpr std::array kGiftKinds{1, 4, 5};
enum Tag { kBoxTag = 1, kListTag, kRowsTag };

bool isGuest() { return CUserInfo::sharedInstance()->m_IsSingleLogin; }

std::string sendPicture(const char* state) {
    return format("common/popup/Friend/friend/btn_send_%s%s.png", state, isGuest() ? "_single" : "");
}

}  // namespace

CFriendsTabLayer::CFriendsTabLayer()
    : FriendRows(
          isGuest() ? kHeight : 0, [this] { requestFriendList(); },
          [this](const Page& page) { refreshFriendList(page); }) {}

// The delegate has to be set before the request at the end, which already reports that the tab is
// loading.
bool CFriendsTabLayer::init(CFriendsTabLayerDelegate* delegate) {
    m_tabDelegate = delegate;
    m_box->setTag(kBoxTag);
    m_list->view().setTag(kListTag);
    m_list->container()->setTag(kRowsTag);
    m_list->view().setDelegate(this);
    requestFriendList();
    return true;
}

void CFriendsTabLayer::sendPageRequest() {
    // The number of rows shown is where the next page starts: with 20 rows it asks for 10 more
    // from 20, and after reload() has cleared them it starts from 0 again.
    ui::network().GetNewVmcFriendList(isGuest(), static_cast<int>(rows().size()), kPageSize,
                                      {this, &CFriendsTabLayer::OnReceiveGetFriendListCompleted,
                                       &CFriendsTabLayer::OnReceiveGetFriendListFailed});
}

struct_friend_info CFriendsTabLayer::readEntry(CPacketData& reply) {
    struct_friend_info info = struct_friend_info::read(reply);
    // The gift flag follows the friend's own fields in the reply, so it can be read only after
    // them.
    info.canSendGift = reply.ReadTinyInt() == 1;
    return info;
}

void CFriendsTabLayer::addButtons(CFriendCell* cell, const struct_friend_info& info) {
    ui::Button* send = addRowButton(cell, sendPicture("on"), {});
    send->setBackground(ControlState::Disabled, sendPicture("off"));
    send->setHandler(ui::clicking([this, cell, send] { onClickSendBtn(cell, send); }));
    send->setEnabled(info.canSendGift);

    if (!isGuest() || popups::isHouseAccount(info.userIdx)) return;
    // 10 to the left of the send button's edge. Measured from its middle by the delete picture's own width,
    // the delete button would lie over the wider send picture and take some of its taps.
    addRowButton(cell, "common/popup/Friend/friend/btn_delete.png",
                 ui::clicking([this, cell] { onClickDeleteBtn(cell); }), send);
}

void CFriendsTabLayer::onClickDeleteBtn(CFriendCell* cell) { ask(Confirm::AskToUnfriend, cell); }

void CFriendsTabLayer::reportLoading(bool loading) {
    m_tabDelegate.call(loading ? &CFriendsTabLayerDelegate::OnFriendTabLoading
                               : &CFriendsTabLayerDelegate::OnFriendTabLoadComplete);
}

void CFriendsTabLayer::OnConfirmPopupResult(Node* target, CFriendConfirmPopup*) {
    ui::network().DeleteFriend(static_cast<CFriendCell*>(target)->GetCellUserIdx(),
                               acting({this, &CFriendsTabLayer::OnReceiveFriendDeleteSuccess},
                                      {this, &CFriendsTabLayer::OnReceiveFriendDeleteFailure}));
}

void CFriendsTabLayer::onClickSendBtn(CFriendCell* cell, ui::Button* button) {
    // A row without a positive user index has nobody to receive the gift.
    if (isActing() || cell->GetCellUserIdx() <= 0) return;
    // Off before the request goes out; only a failed reply turns it on again.
    button->setEnabled(false);
    const int kind = kGiftKinds.at(CMiscFunc::GetRandomIntUnder(std::ssize(kGiftKinds)));
    ui::network().SendGift(
        cell->GetCellUserIdx(), kind,
        acting({cell, [cell] { OnSendGiftSuccess(cell); }}, {button, [button] { OnSendGiftFail(button); }}));
}

void CFriendsTabLayer::OnSendGiftSuccess(CFriendCell* cell) {
    cell->SetSendGiftAvailable(false);
    tell(Confirm::GiftSent);
}

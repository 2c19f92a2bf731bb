/*
 * Loads the waiting friend requests page by page and sends the player's answer to each. Replies go
 * through the base class's paging, which calls back here to read entries, add the two buttons and
 * report the total. Accepting sends the answer at once, while rejecting first asks for
 * confirmation; both meet in answer(). A successful answer removes the row and lowers the count,
 * which is kept in the shared user record and passed on to the delegate for its badge.
 */
#include "popups/social/requests_tab.h"

#include "ui/ui.h"

using namespace engine;

namespace {

enum Tag { kBoxTag = 1, kEmptyPictureTag, kListTag, kRowsTag };

}  // namespace

CRequestsTabLayer::CRequestsTabLayer()
    : FriendRows(
          kHeight, [this] { requestReqList(); }, [this](const Page& page) { refreshReqList(page); }) {}

bool CRequestsTabLayer::init(CRequestsTabLayerDelegate* delegate) {
    // The delegate has to be in place before the first page is requested below, since loading and
    // counts are reported through it.
    m_tabDelegate = delegate;
    m_box->setTag(kBoxTag);
    m_emptyPicture =
        ui::addImage(m_box, "common/popup/common/cm_none.png", ui::centerOf(m_box), 0, kEmptyPictureTag);
    m_list->view().setTag(kListTag);
    m_list->container()->setTag(kRowsTag);
    // This replaces the list itself as the view's delegate, so the scroll handlers of this class
    // must keep handing events on to m_list, or the spinner and the pull for more stop working.
    m_list->view().setDelegate(this);
    requestReqList();
    return true;
}

// The cursor is 0 for the first page and afterwards the user index of the last row shown.
void CRequestsTabLayer::sendPageRequest() {
    ui::network().RequestFriendList(
        m_nextCursor, kPageSize,
        {this, &CRequestsTabLayer::onReceiveRequestsList, &CRequestsTabLayer::onReceiveFailRequestsList});
}

struct_friend_info CRequestsTabLayer::readEntry(CPacketData& reply) {
    struct_friend_info info = struct_friend_info::read(reply);
    info.name = nameOrGuest(info.name);
    return info;
}

void CRequestsTabLayer::addButtons(CFriendCell* cell, const struct_friend_info&) {
    const ui::Button* accept = addRowButton(cell, "common/popup/Friend/request/btn_accept.png",
                                            ui::clicking([this, cell] { onClickAcceptBtn(cell); }));
    addRowButton(cell, "common/popup/Friend/request/btn_reject.png",
                 ui::clicking([this, cell] { onClickRejectBtn(cell); }), accept);
}

void CRequestsTabLayer::reportLoading(bool loading) {
    m_tabDelegate.call(loading ? &CRequestsTabLayerDelegate::OnRequestsTabLoading
                               : &CRequestsTabLayerDelegate::OnRequestsTabLoadComplete);
}

void CRequestsTabLayer::onPageStored(int total) { CUserInfo::sharedInstance()->m_FriendRequestCount = total; }

// The record took the page's total with its reply; a request answered since then has lowered it again.
void CRequestsTabLayer::onPageShown(int) {
    // With no rows the cursor keeps its former value.
    if (!rows().empty()) m_nextCursor = rows().back()->GetCellUserIdx();
    setRequestCount(CUserInfo::sharedInstance()->m_FriendRequestCount);
}

// The cast is unchecked, so the target must be the cell that onClickRejectBtn gave to ask().
void CRequestsTabLayer::OnConfirmPopupResult(Node* target, CFriendConfirmPopup*) {
    answer(static_cast<CFriendCell*>(target), false);
}

// The row goes once the server has taken the answer; after a failure it stays, to be answered again.
void CRequestsTabLayer::answer(CFriendCell* cell, bool accept) {
    // A press made while another answer is under way is dropped, not queued.
    if (isActing()) return;
    net::Reply reply = accept ? acting({cell, [this, cell] { onFriendAcceptResultReceive(cell); }},
                                       {this, &CRequestsTabLayer::onFriendAcceptResultReceiveFail})
                              : acting({cell, [this, cell] { OnFriendRejectResultReceive(cell); }},
                                       {this, &CRequestsTabLayer::OnFriendRejectResultReceiveFail});
    ui::network().AnswerFriendRequest(cell->GetCellUserIdx(), accept, std::move(reply));
}

void CRequestsTabLayer::onFriendAcceptResultReceive(CFriendCell* cell) {
    removeAnswered(cell);
    tell(Confirm::Success);
}

// The count comes from the server's total, which may be short of the rows shown; it stops at 0 rather than
// put a negative number on the badge.
void CRequestsTabLayer::removeAnswered(CFriendCell* cell) {
    removeCell(cell);
    setRequestCount(std::max(0, CUserInfo::sharedInstance()->m_FriendRequestCount - 1));
}

// Writes the record and tells the delegate together, so the badge matches the record after each
// call. onPageStored writes the record alone, and onPageShown calls this later to catch the badge
// up.
void CRequestsTabLayer::setRequestCount(int count) {
    CUserInfo::sharedInstance()->m_FriendRequestCount = count;
    m_tabDelegate.call(&CRequestsTabLayerDelegate::UpdateRequestsCount, count);
}

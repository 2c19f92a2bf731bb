// The friend requests that wait for the player's answer.
#pragma once

#include "popups/social/friend_rows.h"

class CRequestsTabLayerDelegate {
public:
    virtual void OnRequestsTabLoading() = 0;
    virtual void OnRequestsTabLoadComplete() = 0;
    virtual void UpdateRequestsCount(int count) = 0;

protected:
    ~CRequestsTabLayerDelegate() = default;
};

class CRequestsTabLayer : public popups::FriendRows, private CScrollViewDelegate {
public:
    static engine::Ref<CRequestsTabLayer> create(CRequestsTabLayerDelegate* delegate) {
        auto tab = engine::make<CRequestsTabLayer>();
        return tab->init(delegate) ? tab : nullptr;
    }

    CRequestsTabLayer();
    // Takes the popup as its delegate, puts up the empty-list picture, follows the list's scrolling and asks
    // for the first page.
    bool init(CRequestsTabLayerDelegate* delegate);

private:
    // The list answers its own scrolling: the spinner past the bottom, and the pull for more.
    void scrollViewBeginDragging(engine::ScrollView*) override {}
    void scrollViewEndDragging(engine::ScrollView* view) override { m_list->scrollViewEndDragging(view); }
    void scrollViewDidScroll(engine::ScrollView* view) override { m_list->scrollViewDidScroll(view); }
    void scrollViewBeginDecelerating(engine::ScrollView*) override {}
    void scrollViewEndScrollingAnimation(engine::ScrollView*) override {}
    void requestReqList() { requestNextPage(); }
    void sendPageRequest() override;
    void onReceiveRequestsList(CPacketData& reply) { storePage(reply); }
    void onReceiveFailRequestsList() { pageFailed(); }
    void refreshReqList(const Page& page) { append(page); }
    struct_friend_info readEntry(CPacketData& reply) override;
    void addButtons(CFriendCell* cell, const struct_friend_info& info) override;
    void reportLoading(bool loading) override;
    // The player's record takes the count of requests at once; the badge follows the record once the page is
    // shown.
    void onPageStored(int total) override;
    void onPageShown(int total) override;
    // The empty-list picture follows the rows only as a page is built: answering the last request leaves
    // it hidden until then.
    void onRowsBuilt() override { m_emptyPicture->setVisible(rows().empty()); }
    void onClickAcceptBtn(CFriendCell* cell) { answer(cell, true); }
    void onClickRejectBtn(CFriendCell* cell) { ask(Confirm::AskToIgnore, cell); }
    void OnConfirmPopupResult(engine::Node* target, CFriendConfirmPopup*) override;
    void answer(CFriendCell* cell, bool accept);
    void onFriendAcceptResultReceive(CFriendCell* cell);
    void onFriendAcceptResultReceiveFail() {}
    void OnFriendRejectResultReceive(CFriendCell* cell) { removeAnswered(cell); }
    void OnFriendRejectResultReceiveFail() {}
    void removeAnswered(CFriendCell* cell);
    void setRequestCount(int count);

    engine::Delegate<CRequestsTabLayerDelegate> m_tabDelegate;
    engine::Node* m_emptyPicture = nullptr;
    std::int64_t m_nextCursor = 0;
};

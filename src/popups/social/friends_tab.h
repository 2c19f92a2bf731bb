// The player's friends, who can be sent a gift or, by a guest, deleted.
#pragma once

#include "popups/social/friend_rows.h"

class CFriendsTabLayerDelegate {
public:
    virtual void OnFriendTabLoading() = 0;
    virtual void OnFriendTabLoadComplete() = 0;

protected:
    ~CFriendsTabLayerDelegate() = default;
};

class CFriendsTabLayer : public popups::FriendRows, private CScrollViewDelegate {
public:
    static engine::Ref<CFriendsTabLayer> create(CFriendsTabLayerDelegate* delegate) {
        auto tab = engine::make<CFriendsTabLayer>();
        return tab->init(delegate) ? tab : nullptr;
    }

    CFriendsTabLayer();
    // Takes the popup as its delegate, follows the list's scrolling and asks for the first page.
    bool init(CFriendsTabLayerDelegate* delegate);

private:
    // The list answers its own scrolling: the spinner past the bottom, and the pull for more.
    void scrollViewBeginDragging(engine::ScrollView*) override {}
    void scrollViewEndDragging(engine::ScrollView* view) override { m_list->scrollViewEndDragging(view); }
    void scrollViewDidScroll(engine::ScrollView* view) override { m_list->scrollViewDidScroll(view); }
    void scrollViewBeginDecelerating(engine::ScrollView*) override {}
    void scrollViewEndScrollingAnimation(engine::ScrollView*) override {}
    void requestFriendList() { requestNextPage(); }
    void sendPageRequest() override;
    void OnReceiveGetFriendListCompleted(CPacketData& reply) { storePage(reply); }
    void OnReceiveGetFriendListFailed() { pageFailed(); }
    void refreshFriendList(const Page& page) { append(page); }
    struct_friend_info readEntry(CPacketData& reply) override;
    void addButtons(CFriendCell* cell, const struct_friend_info& info) override;
    void reportLoading(bool loading) override;
    void OnConfirmPopupResult(engine::Node* target, CFriendConfirmPopup*) override;
    void OnReceiveFriendDeleteSuccess() { reload(); }
    // The busy indicator goes with the request, and the list stays as it was.
    void OnReceiveFriendDeleteFailure() {}
    void onClickSendBtn(CFriendCell* cell, ui::Button* button);
    // Asks first; the tab is the answer's delegate.
    void onClickDeleteBtn(CFriendCell* cell);
    // The button stays off.
    static void OnSendGiftSuccess(CFriendCell* cell);
    static void OnSendGiftFail(ui::Button* button) { button->setEnabled(true); }

    engine::Delegate<CFriendsTabLayerDelegate> m_tabDelegate;
};

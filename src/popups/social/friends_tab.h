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

class CFriendsTabLayer : public popups::FriendRows {
public:
    static engine::Ref<CFriendsTabLayer> create(CFriendsTabLayerDelegate* delegate) {
        return engine::make<CFriendsTabLayer>(delegate);
    }

    explicit CFriendsTabLayer(CFriendsTabLayerDelegate* delegate);

private:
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

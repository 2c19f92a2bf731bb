// The player's friends. A guest who is still a freshman also gets the requests and the friend-me board.
#pragma once

#include <vector>

#include "popups/social/friend_me_tab.h"
#include "popups/social/friends_tab.h"
#include "popups/social/requests_tab.h"

class CNewFriendPopup : public CPopupBase,
                        public CFriendsTabLayerDelegate,
                        public CRequestsTabLayerDelegate,
                        public CFriendMeTabLayerDelegate {
public:
    // Null when the popup cannot be built.
    static engine::Ref<CNewFriendPopup> create();

    // The background, its tabs and the page, with the friends tab shown.
    bool init();
    // The background pops in as the base opens the popup.
    void OnOpen() override { CPopupBase::OnOpen(); }
    void OnClose() override { CPopupBase::OnClose(); }
    void OnAfterOpen() override { CPopupBase::OnAfterOpen(); }

    void OnFriendTabLoading() override { setTabEnable(false); }
    void OnFriendTabLoadComplete() override { setTabEnable(true); }
    void OnRequestsTabLoading() override { setTabEnable(false); }
    void OnRequestsTabLoadComplete() override { setTabEnable(true); }
    void UpdateRequestsCount(int count) override;
    void OnFriendMeTabLoading() override { setTabEnable(false); }
    void OnFriendMeTabLoadComplete() override { setTabEnable(true); }

private:
    enum tabStatus { kFriends = 1, kRequests, kFriendMe };

    struct TabButton {
        ui::Button* button;
        engine::Sprite* title;
    };

    void initTabBtn(tabStatus tab);
    void setTabControl(tabStatus tab);
    void setTab(tabStatus tab);
    void setTabEnable(bool enable) { m_tabsEnabled = enable; }
    void onClickCloseBtn();

    std::vector<TabButton> m_tabs;  // in the order of tabStatus
    tabStatus m_currentTab = kFriends;
    bool m_isGuest = false;  // as the popup was built
    bool m_tabsEnabled = true;
    engine::Node* m_tabLayer = nullptr;
    CVMNotiImg* m_badge = nullptr;
};

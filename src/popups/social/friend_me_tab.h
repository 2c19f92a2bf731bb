// The friend-me board, where guests who look for friends post their picture.
#pragma once

#include <memory>
#include <vector>

#include "core/deadline.h"
#include "popups/social/friend_me_cell.h"
#include "popups/social/friend_tab.h"

class CVMTextNew;

class CFriendMeTabLayerDelegate {
public:
    virtual void OnFriendMeTabLoading() = 0;
    virtual void OnFriendMeTabLoadComplete() = 0;

protected:
    ~CFriendMeTabLayerDelegate() = default;
};

class CFriendMeTabLayer : public popups::FriendTab,
                          private CScrollViewDelegate,
                          private FriendMeCellDelegate {
public:
    static engine::Ref<CFriendMeTabLayer> create(CFriendMeTabLayerDelegate* delegate) {
        auto tab = engine::make<CFriendMeTabLayer>();
        return tab->init(delegate) ? tab : nullptr;
    }
    static engine::Vec2 calcCellPosition(const engine::Node* container, const engine::Node* cell, int index);

    // Builds the board and asks for its first page.
    bool init(CFriendMeTabLayerDelegate* delegate);

    const std::vector<CFriendMeCell*>& cards() const { return m_cards; }

private:
    enum class Status { MayPost, CoolingDown };
    using Mode = CFriendMeCell::BtnMode;

    // A cursor of 0 starts the board afresh.
    void requestFriendMeList(std::int64_t cursor);
    // False when the reply held no whole page.
    bool onReceiveFriendMeList(CPacketData& reply, bool afresh);
    void onReceiveFailFriendMeList();
    void endLoading(bool pageIn);
    // The cards are built on the next check after a page was stored.
    void onDataRefreshCheckScheduler();
    void refreshFriendMeList();
    void layOutCards();
    void removeCell(CFriendMeCell* cell);

    void setFriendMeStatus(Status status);
    void setDeleteBackBtnStatus(Mode mode);
    void onPostTimer();
    void onClickPostMyProfileBtn();
    void OnAddFriendMe();
    void OnAddFriendMeFailed();
    void onClickDeleteBackBtn();
    // The board's scrolling, which its list follows: the spinner past the right end, and the pull for more.
    void scrollViewBeginDragging(engine::ScrollView*) override {}
    void scrollViewEndDragging(engine::ScrollView* view) override { m_list->scrollViewEndDragging(view); }
    void scrollViewDidScroll(engine::ScrollView* view) override { m_list->scrollViewDidScroll(view); }
    void scrollViewBeginDecelerating(engine::ScrollView*) override {}
    void scrollViewEndScrollingAnimation(engine::ScrollView*) override {}
    void OnClickFriendMeCell(CFriendMeCell* cell) override;
    void OnConfirmPopupResult(engine::Node* target, CFriendConfirmPopup* popup) override;
    // What a request about a card does once the server agrees; the card may have gone.
    using Answer = void (CFriendMeTabLayer::*)(CFriendMeCell* card, CPacketData& reply);
    void OnFriendRequestSuccess(CFriendMeCell* card, CPacketData& reply);
    void OnFriendBanRequestSuccess(CFriendMeCell* card, CPacketData& reply);
    void OnDeleteFriendMeSelfReceived(CFriendMeCell* card, CPacketData& reply);
    // The busy indicator goes; the card stays.
    void OnFriendRequestFail() {}
    void OnFriendBanRequestFail() {}
    void OnDeleteFriendMeSelfReceiveFail() {}

    engine::Delegate<CFriendMeTabLayerDelegate> m_tabDelegate;
    using Post = std::shared_ptr<const CFriendMeCell::s_friendMe>;

    std::vector<Post> m_postList;
    // As last built: a card and the post it shows. A fresh board's posts replace the list before its cards
    // come, so a card leaves the list by its own post, never by its place.
    std::vector<CFriendMeCell*> m_cards;
    std::vector<Post> m_cardPosts;
    std::int64_t m_dataTime = 0;       // ms, when the last page was stored
    std::int64_t m_shownDataTime = 0;  // ms, of the page the cards were built for
    std::int64_t m_nextCursor = 0;
    core::Deadline m_coolTime;
    Mode m_deleteBackStatus = Mode::Add;
    engine::Node* m_countdown = nullptr;
    CVMTextNew* m_coolTimeText = nullptr;
    ui::Button* m_postButton = nullptr;
    ui::Button* m_modeButton = nullptr;
};

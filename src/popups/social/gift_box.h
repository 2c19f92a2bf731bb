// The gift box: one tab to choose a gift for friends, one to collect what has come. Collected chips are
// confirmed at once, and reach the shown balance when the box closes, however it closes.
#pragma once

#include <array>
#include <vector>
#include "engine/log.h"

#include "net/reply.h"
#include "popups/social/gift_list.h"
#include "ui/images.h"
#include "ui/popup_base.h"

class CGiftBoxPopup : public CPopupBase {
public:
    ~CGiftBoxPopup() override { engine::logInfo("~CGiftBoxPopup()"); }
    // Below 1 the send tab, or else the collect tab.
    static engine::Ref<CGiftBoxPopup> create(int tab) { return engine::make<CGiftBoxPopup>(tab); }
    static bool GiftSorter(const s_collectgift_data& one, const s_collectgift_data& other) {
        return one.giftKind > other.giftKind;
    }

    explicit CGiftBoxPopup(int tab);

    // The panel pops in from half its size.
    void OnOpen() override { CPopupBase::OnOpen(); }
    void OnClose() override;
    void OnClickCollectButton(std::int64_t giftIndex, popups::PickKind pickKind);
    void OnClickCollectAllButton();
    const CCollectGiftTableView::Rows& giftList() const { return m_giftList; }

private:
    enum Tab { kSendTab, kCollectTab };

    struct TabItem {
        ui::Button* button = nullptr;
        engine::Sprite* title = nullptr;
    };
    // All null while the send tab shows.
    struct CollectView {
        CCollectGiftTableView* giftTable = nullptr;
        std::vector<engine::Node*> whenEmpty;  // the empty list's picture, buttons and their plates
        engine::Sprite* loadingSprite = nullptr;

        void showEmpty(bool shown) const {
            for (engine::Node* node : whenEmpty) node->setVisible(shown);
        }
    };

    void ChangeTabLayout(Tab tab);
    void ChangeTabLayoutToSendGift() { ChangeTabLayout(kSendTab); }
    void SetSendGiftLayout();
    void SetCollectGiftLayout();
    void OnClickScratch();
    void OnClickSlot();
    void OnClickGoldenEgg();
    void ShowSendGiftPopup(int kind);
    void OnClickInviteButton();
    void OnClickCloseButton();

    void PrepareLoadCollectData();
    void requestGifts();
    void OnGetCollectGiftInfoReceive(CPacketData& reply);
    void RefreshGiftNotiCount();

    net::Reply collecting(bool several, void (CGiftBoxPopup::*onCollected)(Money chips, int gifts),
                          void (CGiftBoxPopup::*onFailed)());
    void OnCollectGiftSuccess(Money chips, int gifts);
    void OnCollectAllGiftSuccess(Money chips, int gifts);
    void OnCollectGiftFail();
    // The same as for one gift: the list comes afresh.
    void OnCollectAllGiftFail() { OnCollectGiftFail(); }
    void ProcessCollectComplete();
    // ProcessCollectComplete() a second from now.
    void ProcessCollectCompleteLater();

    void startPick(Money chips);
    void addPickCollectButton(float height);
    engine::Node* addEggPiece(const std::string& name, int tag);
    void OnClickBreakEggButton(engine::Node* piece);
    void showEggPrize();
    Money drawFirstShare() const;
    void OnClickPickCardButton(engine::Node* card);
    void delayShowCoinAnimation();
    void delayShowCollectBtn();
    void OnClickCloseVIPGiftsButton();
    void setPicking(bool picking);

    std::array<TabItem, 2> m_tabs;
    engine::Node* m_tabLayer = nullptr;
    CollectView m_collect;
    CVMNotiImg* m_badge;
    ui::Button* m_closeButton;
    engine::Node* m_dimLayer;
    engine::Node* m_pickLayer = nullptr;
    struct GoldenEgg {
        engine::Sprite* caption = nullptr;
        engine::Node* whole = nullptr;
        engine::Node* left = nullptr;
        engine::Node* right = nullptr;
        std::size_t opened = 0;  // taps that split it or opened it further
    };
    GoldenEgg m_egg;
    Money m_pickAmount = 0;
    int m_pickCount = 0;
    Money m_secondShare = 0;

    CCollectGiftTableView::Rows m_giftList;
    std::int64_t m_collectGiftIndex = 0;
    popups::PickKind m_pickKind = popups::PickKind::None;
    Money m_pendingCoins = 0;
    bool m_isCollecting = false;
    int m_shownGiftCount = 0;  // that the badge was last refreshed for
    bool m_isBadgeGone = false;
};

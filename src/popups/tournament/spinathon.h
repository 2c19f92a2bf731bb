// The lobby's tournament popup: the live ranking with its prizes, the player's past tournaments, the rules.
#pragma once

#include <array>

#include "popups/tournament/tournament.h"
#include "ui/popup_base.h"

class CScrollView;
class CVMImageText;

class CSpinathonPopup : public CPopupBase {
public:
    // The tags of the menu items. The first four are also the pages.
    enum Tab { kLive, kHistory, kDetails, kPrizeTable, kBackToLive, kRefreshLive, kRefreshHistory };

    static engine::Ref<CSpinathonPopup> create(int startTab) {
        return engine::make<CSpinathonPopup>(startTab);
    }

    explicit CSpinathonPopup(int startTab) { OnSpinathonPopup(startTab); }

    void OnOpen() override;
    void OnClose() override;

private:
    struct TabButton {
        engine::Menu* menu;  // its own, raised over the others while its tab is chosen
        engine::MenuItem* item;
        engine::Sprite* title;
    };

    // spinathon.cpp
    // Builds it, open on the history for that tab and on the live standing for any other.
    void OnSpinathonPopup(int startTab);
    void addTabs();
    // Into the menu of the pages' buttons, over every page; hidden until a page shows it.
    engine::MenuItem* addItem(std::string_view image, engine::Vec2 at, Tab tag);
    static CScrollView* addList(engine::Node* page, engine::Vec2 at, engine::Size view);
    // Empties the list and gives it that much room, its top edge scrolled to `top` in the view.
    static engine::Node* resetList(CScrollView* list, float height, float top);
    // What was collected is credited as the popup closes.
    void OnCloseBtnClick() { ClosePopup(); }
    // Every menu item comes here: a tab, or a page's button, by its tag.
    void OnSelectTab(engine::Node* sender);
    void ShowAddLoadingLabel(bool show) { tournament::showSpinner(m_spinner, show); }
    // One that fails after the player has gone on to another page leaves that page's spinner as it stands.
    void OnReceiveSpinathonDataFail(Tab page) {
        if (m_pages[page]->isVisible()) ShowAddLoadingLabel(false);
    }

    // live_page.cpp
    static constexpr int kLivePageTag = 1;
    void buildLivePage();
    // Where the live page's picture stands on the frame, which places the buttons over it.
    engine::Rect livePage() const;
    void buildPrizeTable();
    void requestLive();
    void OnReceiveSpinathonLiveSuccess(CPacketData& reply);
    void OnSetSpinathonRemainTime();

    // history_page.cpp
    void buildHistoryPage();
    // Under the spinner while its page shows.
    void requestHistory();
    void OnReceiveSpinathonHistorySuccess(CPacketData& reply);
    void addHistoryAction(const tournament::Outcome& outcome, bool collectable, engine::Vec2 at, int tag);
    void OnCollectBtnClick(const tournament::Outcome& outcome, int tag);
    void OnReceiveSpinathonCollectSuccess(const tournament::Prize& prize);
    void OnReceiveSpinathonCollectFail();
    void OnShareBtnClick(const tournament::Outcome& outcome, int tag);
    void OnShareSuccess();

    Tab m_tab = kLive;
    std::array<engine::Node*, kPrizeTable + 1> m_pages;
    std::array<TabButton, kDetails + 1> m_tabs;
    engine::Menu* m_pageButtons;
    engine::MenuItem* m_more;
    engine::MenuItem* m_back;
    engine::Sprite* m_spinner;

    CScrollView* m_liveList;
    engine::Node* m_ownStanding;
    engine::Label* m_name;
    CVMImageText* m_timeLeft;
    engine::MenuItem* m_refreshLive;

    CScrollView* m_historyList;
    engine::MenuItem* m_refreshHistory;
    std::vector<tournament::Prize> m_collected;  // credited on closing
    bool m_collecting = false;
    popups::ShareFlow* m_share;
    tournament::Outcome m_shared;
    int m_shareTag = engine::Node::kNoTag;  // the row's
};

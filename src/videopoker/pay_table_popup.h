// A game's whole pay table, with a column for each number of coins.
#pragma once

#include <vector>

#include "ui/popup_base.h"
#include "videopoker/rules/ranking.h"

// Shows what every hand pays at one coin value, a column per number of coins. init runs InitMenu
// first, since it creates the table picture and the highlight that the later steps use; then
// InitPayTable adds the columns, and SetBetTab marks one.
class CVideoPokerPayTablePopup : public CPopupBase {
public:
    // Tab 0 is one coin.
    static engine::Ref<CVideoPokerPayTablePopup> create(poker::Game game, int coinValue, int tab) {
        auto popup = engine::make<CVideoPokerPayTablePopup>();
        return popup->init(game, coinValue, tab) ? popup : nullptr;
    }

    bool init(poker::Game game, int coinValue, int tab);

protected:
    void OnOpen() override { CPopupBase::OnOpen(); }
    void OnClose() override { CPopupBase::OnClose(); }
    void OnAfterOpen() override { CPopupBase::OnAfterOpen(); }

private:
    void InitMenu(poker::Game game);
    void InitPayTable(poker::Game game, int coinValue);
    void addColumn(poker::Game game, const poker::Bet& bet);
    void OnCloseBtnClick();
    void OnTabClick(engine::Node* tab);
    void SetBetTab(int tab);

    engine::Node* m_table = nullptr;
    engine::Node* m_highlight = nullptr;
    // In order of coins; each one's tag equals its position.
    std::vector<ui::Button*> m_tabs;
};

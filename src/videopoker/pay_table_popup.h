// A game's whole pay table, with a column for each number of coins.
#pragma once

#include <vector>

#include "ui/popup_base.h"
#include "videopoker/rules/ranking.h"

class CVideoPokerPayTablePopup : public CPopupBase {
public:
    // Tab 0 is one coin.
    static engine::Ref<CVideoPokerPayTablePopup> create(poker::Game game, int coinValue, int tab) {
        return engine::make<CVideoPokerPayTablePopup>(game, coinValue, tab);
    }

    CVideoPokerPayTablePopup(poker::Game game, int coinValue, int tab);

private:
    void InitMenu(poker::Game game);
    void InitPayTable(poker::Game game, int coinValue);
    void addColumn(poker::Game game, const poker::Bet& bet);
    void OnCloseBtnClick();
    void OnTabClick(engine::Node* tab);
    void SetBetTab(int tab);

    engine::Node* m_table;
    engine::Node* m_highlight;
    std::vector<ui::Button*> m_tabs;
};

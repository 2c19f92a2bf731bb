// The table's menu: the coin value, another game, the full pay table. It leaves the coin value in the player
// record's m_VideoPokerMenuBet, and tells the table the rest by notifications.
#pragma once

#include <vector>

#include "ui/popup_base.h"

class CVideoPokerMenuPopup : public CPopupBase {
public:
    static engine::Ref<CVideoPokerMenuPopup> create() {
        auto menu = engine::make<CVideoPokerMenuPopup>();
        return menu->init() ? menu : nullptr;
    }

    bool init();
    void SetBetMoney(int coinValue);

protected:
    // The panel pops in.
    void OnOpen() override { CPopupBase::OnOpen(); }
    void OnClose() override { CPopupBase::OnClose(); }
    void OnAfterOpen() override { CPopupBase::OnAfterOpen(); }

private:
    void OnCloseBtnClick();
    void OnReturnGameBtnClick();
    void OnMachinChangeBtnClick();
    void OnPayTableBtnClick();
    void OnBetClick(engine::Node* button);

    std::vector<ui::Button*> m_coinButtons;  // each has its value as its tag
};

/*
 * Builds the menu's buttons and turns each tap into a record entry, a notification or both. A coin
 * button passes its tag to SetBetMoney and then leaves the menu; the return, close and change
 * buttons leave by the same OnReturnGameBtnClick. The pay table button only posts its notice.
 */
#include "videopoker/menu_popup.h"

#include <algorithm>

#include "ui/ui.h"
#include "videopoker/assets.h"
#include "videopoker/table.h"

using namespace engine;
using poker::path;
using Self = CVideoPokerMenuPopup;

bool Self::init() {
    // Stays 0 until SetBetMoney is called, by a coin button or from outside.
    CUserInfo::sharedInstance()->m_VideoPokerMenuBet = 0;
    addPoppingPanel(path("menu/bg.png"));
    ui::addImage(m_panel, path("menu/title.png"), ui::topOf(m_panel));
    poker::addCornerButton(m_panel, ui::topRightOf(m_panel), {this, &Self::OnCloseBtnClick});

    const auto addAction = [this](const char* word, float y, void (Self::*onTap)()) {
        const std::string name = path("menu/bt_") + word;
        ui::addButton(m_panel, name + "_01.png", {365, y}, ui::clicking({this, onTap}),
                      {.pressed = name + "_02.png", .anchor = {}, .zoom = false, .neverPressed = true});
    };
    addAction("return", 40, &Self::OnReturnGameBtnClick);
    addAction("change", 195, &Self::OnMachinChangeBtnClick);
    addAction("paytable", 350, &Self::OnPayTableBtnClick);

    Vec2 at{70, 355};
    for (const poker::Coin& coin : poker::kCoins) {
        // The picture is named after the coin's jackpot ratio, while the tag further down carries
        // its value; the two must not be swapped.
        const std::string name = path(format("menu/bt_bet%d", coin.jackpotRatio));
        m_coinButtons.push_back(ui::addButton(m_panel, name + "_01.png", at,
                                              ui::clicking({this, &Self::OnBetClick}),
                                              {.disabled = name + "_02.png",
                                               .anchor = {},
                                               .zoom = false,
                                               .neverPressed = true,
                                               .tag = coin.value}));
        // The coins run downwards in the order of kCoins: 355, then 245, and so on.
        at.y -= 110;
    }
    return true;
}

// The value is recorded first, even when no button carries it.
void Self::SetBetMoney(int coinValue) {
    CUserInfo::sharedInstance()->m_VideoPokerMenuBet = coinValue;
    // A value that none of the buttons stands for leaves them as they are.
    if (std::ranges::none_of(m_coinButtons,
                             [&](const ui::Button* button) { return button->tag() == coinValue; }))
        return;
    // The current coin's button is the disabled one, which shows its _02 picture; the others can
    // be tapped.
    for (ui::Button* button : m_coinButtons) button->setEnabled(button->tag() != coinValue);
}

// Closing the menu goes back to the game, as its return button does.
void Self::OnCloseBtnClick() { OnReturnGameBtnClick(); }

void Self::OnReturnGameBtnClick() {
    // The notice goes out before closing begins, and parent() is read at that point.
    core::post("USER_CLOSE_VIDEOPOKER_MENU", parent());
    ClosePopup();
}

void Self::OnMachinChangeBtnClick() {
    core::post("USER_POPUP_GAME_CREATE_VIDEOPOKER", this);
    // CVideoPokerPopup's close button sets this flag back to false when no other game is picked.
    VideoPokerScene::setChangeRule(true);
    OnReturnGameBtnClick();
}

// The table closes the menu as it opens the pay table.
void Self::OnPayTableBtnClick() { core::post("USER_POPUP_CREATE_VIDEOPOKER_PAYTABLE"); }

void Self::OnBetClick(Node* button) {
    SetBetMoney(button->tag());
    OnReturnGameBtnClick();
}

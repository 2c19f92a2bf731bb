#include "videopoker/picker_popup.h"

#include "engine/user_defaults.h"
#include "ui/ui.h"
#include "videopoker/assets.h"
#include "videopoker/table.h"

using namespace engine;
using namespace poker;

CVideoPokerPopup::CVideoPokerPopup() {
    const float width = addPoppingPanel("common/popup/videopoker/bg.png")->contentSize().width;
    addCornerButton(m_panel, ui::topRightOf(m_panel) + Vec2{5, 5}, {this, &CVideoPokerPopup::OnCloseBtnClick},
                    true);

    // Tagged with its game, by which a player in code finds it. The middle one swells while pressed; the
    // two beside it are popup buttons, which stand still and keep their first picture.
    const auto add = [&](Game game, void (CVideoPokerPopup::*pick)(), const char* word, float x) {
        const std::string name = format("common/popup/videopoker/bt_%s", word);
        ui::addButton(m_panel, name + "_01.png", {x, 160}, ui::clicking({this, pick}),
                      {.pressed = name + "_02.png",
                       .zoom = game == DeucesWild,
                       .neverPressed = game != DeucesWild,
                       .tag = game});
    };
    add(JacksOrBetter, &CVideoPokerPopup::OnJacksBtnClick, "jacks", 110);
    add(DeucesWild, &CVideoPokerPopup::OnDeucesBtnClick, "wild", width / 2);
    add(DoubleBonus, &CVideoPokerPopup::OnDoubleBtnClick, "bonus", width - 110);
}

void CVideoPokerPopup::createVideoPoker(Game game) {
    if (std::exchange(m_picked, true)) return;
    CUserInfo& user = *CUserInfo::sharedInstance();
    user.m_GameKind = core::kVideoPokerGame;
    user.m_GameType = game;
    UserDefaults::instance().setInt("last_game_idx", core::kVideoPokerGame);
    UserDefaults::instance().setBool("last_game_isset", true);
    if (ports().loadGame) ports().loadGame(gameTypeOf(user.m_GameType));
}

// The player's room and game stay as they are: the table plays on in them, and a game picked later opens
// in the same room.
void CVideoPokerPopup::OnCloseBtnClick() {
    VideoPokerScene::setChangeRule(false);
    ClosePopup();
}

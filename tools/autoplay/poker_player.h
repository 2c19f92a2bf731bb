// The moves of a video-poker player, made by tapping. Each ends when the table waits for the next.
#pragma once

#include "tools/autoplay/navigator.h"
#include "videopoker/table.h"

class CVideoPokerGamblePopup;

namespace autoplay {

// As a trace row names it.
const char* traceName(poker::Game game);

class PokerPlayer {
public:
    explicit PokerPlayer(Navigator& finger) : m_finger(finger) {}

    // The one on the screen, or on its way there.
    VideoPokerScene& table();
    // The next cards that the table draws are these; chance takes over after them.
    void stackDeck(std::vector<poker::Card> cards);

    void openMenu();
    // Through the menu's picker, until the next table is on the screen. `look`, if given, hears "menu",
    // "picker" and "loading" as each is on show.
    void changeGame(poker::Game game, const std::function<void(const std::string&)>& look = {});
    void chooseCoinValue(int value);
    void toggleSettings();
    // False if the table would not have it.
    bool chooseBet(int coins, int hands);

    void deal();
    void hold(const poker::Marks& holds);
    // Dismisses the popups that come of it.
    void draw();
    void collect();

    // Null if the tap did not get through.
    CVideoPokerGamblePopup* openGamble();
    // False if the double-up has ended: the stake is lost.
    bool guess(poker::Guess choice);
    // Until the table waits for a move. Popups are dismissed, and a double-up is played to its end.
    void awaitRest();

    // Hears of each popup that is about to be dismissed.
    std::function<void(PopupKind)> onPopup;

private:
    void play(const std::string& button, VideoPokerScene::ButtonStatus from);
    void tapTagged(int tag, const std::string& picture, engine::Node* root);

    Navigator& m_finger;
};

}  // namespace autoplay

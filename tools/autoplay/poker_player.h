// The moves of a video-poker player, made by tapping. Each ends when the table waits for the next.
#pragma once

#include "tools/autoplay/navigator.h"
#include "videopoker/table.h"

class CVideoPokerGamblePopup;

namespace autoplay {

class PokerPlayer {
public:
    explicit PokerPlayer(Navigator& finger) : m_finger(finger) {}

    // The one on the screen.
    VideoPokerScene& table();
    // The next cards that the table draws are these; chance takes over after them.
    void stackDeck(std::vector<poker::Card> cards);

    void openMenu();
    void chooseCoinValue(int value);
    void toggleSettings();
    void chooseBet(int coins, int hands);

    void deal();
    void hold(const poker::Marks& holds);
    // Dismisses the popups that come of it.
    void draw();
    void collect();

    CVideoPokerGamblePopup& openGamble();
    // False if it loses the stake.
    bool guess(poker::Guess choice);
    void awaitGambleEnd();

    // Hears of each popup that is about to be dismissed.
    std::function<void(PopupKind)> onPopup;

private:
    using Status = VideoPokerScene::ButtonStatus;

    void awaitTable(const std::string& what, std::initializer_list<Status> wanted);
    void play(const std::string& button, Status from, std::initializer_list<Status> ends);
    void tapTagged(int tag, const std::string& picture, engine::Node* root);

    Navigator& m_finger;
};

}  // namespace autoplay

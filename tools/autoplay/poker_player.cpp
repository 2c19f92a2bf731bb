#include "tools/autoplay/poker_player.h"

#include "ui/ui.h"
#include "videopoker/gamble_popup.h"
#include "videopoker/sprites.h"

namespace autoplay {
namespace {

using namespace engine;
using enum VideoPokerScene::ButtonStatus;

constexpr float kSlideSeconds = 0.25f;
constexpr float kLongestRoundSeconds = 300;

CVideoPokerGamblePopup* gamble() {
    return dynamic_cast<CVideoPokerGamblePopup*>(ui::popupManager().find(PopupKind::VideoPokerGamble));
}

}  // namespace

VideoPokerScene& PokerPlayer::table() {
    auto* table = Navigator::inScene<VideoPokerScene>();
    if (!table) throw Stuck("no video-poker table is on the screen");
    return *table;
}

void PokerPlayer::stackDeck(std::vector<poker::Card> cards) {
    table().setDice([cards = std::move(cards), next = std::size_t{0}]() mutable {
        return next < cards.size() ? cards[next++] : CMiscFunc::SafeRandom();
    });
}

void PokerPlayer::awaitTable(const std::string& what, std::initializer_list<Status> wanted) {
    const auto isUncovered = [] { return ui::popupManager().top() == nullptr; };
    const auto isThere = [&] { return std::ranges::count(wanted, table().status()) > 0; };
    while (!isThere() || !isUncovered()) {
        m_finger.await(
            what, [&] { return isThere() || !isUncovered(); }, kLongestRoundSeconds);
        if (isUncovered()) continue;
        const PopupKind kind = ui::popupManager().top()->GetKind();
        m_finger.wait(2);
        if (onPopup) onPopup(kind);
        m_finger.closePopups();
    }
}

// The rows of choices tell their buttons apart by tag alone.
void PokerPlayer::tapTagged(int tag, const std::string& picture, Node* root) {
    for (Node* button : m_finger.tappableButtons(root)) {
        if (button->tag() == tag && m_finger.findNode(picture, button) && m_finger.tap(button)) return;
    }
}

void PokerPlayer::openMenu() {
    m_finger.tapOn("bt_gamemenu_01.png");
    m_finger.awaitPopup(PopupKind::VideoPokerMenu);
}

void PokerPlayer::chooseCoinValue(int value) {
    if (table().bet().coinValue == value) return;
    openMenu();
    tapTagged(value, "_01.png", ui::popupManager().top());
    m_finger.await("the coin value", [&] { return table().bet().coinValue == value; });
}

void PokerPlayer::toggleSettings() {
    m_finger.tapOn("vp_setting_01.png");
    m_finger.wait(kSlideSeconds);
}

void PokerPlayer::chooseBet(int coins, int hands) {
    const auto isChosen = [&] { return table().bet().coins == coins && table().bet().hands == hands; };
    if (isChosen()) return;
    awaitTable("the table to be free", {Ready});
    toggleSettings();
    tapTagged(coins, "vp_bet_01.png", &table());
    tapTagged(hands, "vp_hand_01.png", &table());
    m_finger.await("the bet", isChosen, 0);
    toggleSettings();
}

// A popup can open between any two frames and take the tap, and the server can refuse a bet.
void PokerPlayer::play(const std::string& button, Status from, std::initializer_list<Status> ends) {
    constexpr int kAttempts = 10;
    for (int attempt = 0; table().status() == from; ++attempt) {
        if (attempt == kAttempts) throw Stuck("nothing comes of " + button);
        m_finger.tap(m_finger.findNode(button));
        awaitTable("what comes of " + button, ends);
    }
}

void PokerPlayer::deal() { play("bt_deal_01.png", Ready, {Ready, Holding}); }

void PokerPlayer::hold(const poker::Marks& holds) {
    const std::vector<CCardSprite*> cards = m_finger.findAll<CCardSprite>();
    for (int position = 0; position < poker::kHandSize; ++position) {
        if (table().held()[position] != holds[position]) m_finger.tap(cards.at(position));
    }
}

void PokerPlayer::draw() { play("bt_draw_01.png", Holding, {Holding, Ready, Decided}); }

void PokerPlayer::collect() { play("bt_collect_01.png", Decided, {Decided, Ready}); }

CVideoPokerGamblePopup& PokerPlayer::openGamble() {
    m_finger.tapOn("bt_double_01.png");
    m_finger.await("the double-up", gamble);
    return *gamble();
}

bool PokerPlayer::guess(poker::Guess choice) {
    m_finger.await("the first card", [] { return gamble()->isChoiceOpen(); });
    m_finger.tapOn(choice == poker::Guess::Low ? "btn_pop_lower.png" : "btn_pop_higher.png");
    m_finger.await("the second card", [] { return !gamble() || gamble()->canCollect(); });
    return gamble() != nullptr;
}

void PokerPlayer::awaitGambleEnd() {
    m_finger.await("the double-up to end", [] { return !gamble(); });
    awaitTable("the table to be free", {Ready});
}

}  // namespace autoplay

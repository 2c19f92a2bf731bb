/*
 * Turns a player's moves into taps on the table and waits for what comes of them. Deal, draw and
 * collect share play, which taps until the table leaves the state it was in, with awaitRest
 * clearing popups between the attempts. The other moves tap and then either poll for the result or
 * read it back from the table. Scenes and popups are looked up anew at each use, because either
 * can be replaced while frames pass.
 */
#include "tools/autoplay/poker_player.h"

#include "ui/ui.h"
#include "videopoker/gamble_popup.h"
#include "videopoker/sprites.h"

namespace autoplay {
namespace {

using namespace engine;
using enum VideoPokerScene::ButtonStatus;

constexpr float kSlideSeconds = 0.25f;
constexpr float kLongestRoundSeconds = 1500;
// Indexed by the game's number, which counts from 1; place 0 only fills the gap.
constexpr std::array<const char*, poker::kGames + 1> kTraceNames{"", "jacks_or_better", "deuces_wild",
                                                                 "double_bonus"};

CVideoPokerGamblePopup* gamble() {
    return dynamic_cast<CVideoPokerGamblePopup*>(ui::popupManager().find(PopupKind::VideoPokerGamble));
}

}  // namespace

const char* traceName(poker::Game game) { return kTraceNames.at(game); }

VideoPokerScene& PokerPlayer::table() {
    auto* table = Navigator::inScene<VideoPokerScene>();
    return table ? *table : m_finger.awaitScene<VideoPokerScene>("the video-poker table");
}

void PokerPlayer::stackDeck(std::vector<poker::Card> cards) {
    // The function keeps its own list and place in it: with three cards stacked, the fourth call
    // is the first random one.
    table().setDice([cards = std::move(cards), next = std::size_t{0}]() mutable {
        return next < cards.size() ? cards[next++] : CMiscFunc::SafeRandom();
    });
}

void PokerPlayer::awaitRest() {
    const auto isAtRest = [this] {
        const auto status = table().status();
        return (status == Ready || status == Holding || status == Decided) && ui::network().isIdle();
    };
    // A popup ends the wait just as rest does, and one may follow another, so only a look that
    // finds none returns. The kind is read before the pause, since the popup may be gone after it.
    for (;;) {
        m_finger.await(
            "the table to rest", [&] { return ui::popupManager().top() || isAtRest(); },
            kLongestRoundSeconds);
        if (!ui::popupManager().top()) return;
        const PopupKind kind = ui::popupManager().top()->GetKind();
        m_finger.wait(2);
        if (onPopup) onPopup(kind);
        m_finger.closePopups();
    }
}

// The rows of choices tell their buttons apart by tag alone.
void PokerPlayer::tapTagged(int tag, const std::string& picture, Node* root) {
    // One coin and one hand both carry the tag 1, so the picture has to match too. The search ends
    // with the first tap that gets through; if none does, nothing is reported and the caller has
    // to check the outcome.
    for (Node* button : m_finger.tappableButtons(root)) {
        if (button->tag() == tag && m_finger.findNode(picture, button) && m_finger.tap(button)) return;
    }
}

void PokerPlayer::openMenu() {
    m_finger.tapOn("bt_gamemenu_01.png");
    m_finger.awaitPopup(PopupKind::VideoPokerMenu);
}

void PokerPlayer::changeGame(poker::Game game, const std::function<void(const std::string&)>& look) {
    const auto show = [&](const char* sight) {
        if (look) look(sight);
    };
    openMenu();
    show("menu");
    m_finger.tapOn("bt_change_01.png");
    CPopupBase& picker = m_finger.awaitPopup(PopupKind::VideoPoker);
    show("picker");
    tapTagged(game, "_01.png", &picker);
    m_finger.wait(2);
    show("loading");
    // The table being left is a VideoPokerScene as well, so the game must match and the change of
    // scene must be over.
    m_finger.await("the next table", [&] {
        const auto* next = Navigator::inScene<VideoPokerScene>();
        return !Director::instance().isChangingScene() && next && next->game() == game;
    });
}

void PokerPlayer::chooseCoinValue(int value) {
    if (table().bet().coinValue == value) return;
    openMenu();
    tapTagged(value, "_01.png", ui::popupManager().top());
    m_finger.await("the coin value", [&] { return table().bet().coinValue == value; });
}

void PokerPlayer::toggleSettings() {
    m_finger.tap(m_finger.findNode("vp_setting_01.png"));
    m_finger.wait(kSlideSeconds);
}

// Both rows are tapped even if only one value differs, and the settings are shut again whatever
// came of it. On false the table may have taken one of the two values.
bool PokerPlayer::chooseBet(int coins, int hands) {
    const auto isChosen = [&] { return table().bet().coins == coins && table().bet().hands == hands; };
    if (isChosen()) return true;
    toggleSettings();
    tapTagged(coins, "vp_bet_01.png", &table());
    tapTagged(hands, "vp_hand_01.png", &table());
    toggleSettings();
    return isChosen();
}

// A popup can open between any two frames and take the tap, and the server can refuse a bet.
void PokerPlayer::play(const std::string& button, VideoPokerScene::ButtonStatus from) {
    constexpr int kAttempts = 10;
    // The pauses grow from 0 to 9 seconds over ten taps. The state is looked at before the count,
    // so a tenth tap that works does not throw, and a table that is not in `from` to begin with is
    // not tapped at all.
    for (int attempt = 0; table().status() == from; ++attempt) {
        if (attempt == kAttempts) throw Stuck("nothing comes of " + button);
        m_finger.wait(attempt);
        m_finger.tap(m_finger.findNode(button));
        awaitRest();
    }
}

void PokerPlayer::deal() { play("bt_deal_01.png", Ready); }

// Taps only the cards whose mark differs, because a tap on a card that is already as wanted would
// change it. When the table's own holds are kept, there is no tap. The sprites are taken to be
// listed in the order of the positions.
void PokerPlayer::hold(const poker::Marks& holds) {
    for (int position = 0; position < poker::kHandSize; ++position) {
        if (table().held()[position] == holds[position]) continue;
        m_finger.tap(m_finger.findAll<CCardSprite>(&table()).at(position));
    }
}

void PokerPlayer::draw() { play("bt_draw_01.png", Holding); }

void PokerPlayer::collect() { play("bt_collect_01.png", Decided); }

// Looks for the popup right after the tap, without waiting for it to appear.
CVideoPokerGamblePopup* PokerPlayer::openGamble() {
    m_finger.tap(m_finger.findNode("bt_double_01.png"));
    return gamble();
}

bool PokerPlayer::guess(poker::Guess choice) {
    const auto isOver = [] { return !gamble() || ui::popupManager().top() != gamble(); };
    // The tap is part of the condition, so it is repeated for as long as the choice stays open.
    // The popup may go at any moment, hence isOver before each use of it.
    m_finger.await("the outcome of a guess", [&] {
        if (!isOver() && gamble()->isChoiceOpen())
            m_finger.tap(
                m_finger.findNode(choice == poker::Guess::Low ? "btn_pop_lower.png" : "btn_pop_higher.png"));
        return isOver() || gamble()->canCollect();
    });
    return !isOver();
}

}  // namespace autoplay

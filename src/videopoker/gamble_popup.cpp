/*
 * Runs a double-or-nothing card game as a chain of timed steps, each of which starts the next.
 * InitGamble clears the seats and schedules the first card. Once that card has turned, openChoice
 * lets guess() accept one tap, and the second card turns over into CheckWinner. After a beat the
 * result shows: a loss goes to finish() by a timer, while a win or a tie waits for the double
 * button, which runs InitGamble again, or the collect button, whose count leads to finish().
 * m_stake carries over from game to game and is what finish() hands out.
 */
#include "videopoker/gamble_popup.h"

#include "ui/menu_buttons.h"
#include "ui/money_object.h"
#include "ui/text.h"
#include "ui/ui.h"
#include "videopoker/assets.h"
#include "videopoker/sprites.h"

using namespace engine;
using namespace poker;
using Self = CVideoPokerGamblePopup;

namespace {

constexpr float kBeat = 1;  // between any two steps
constexpr float kTurnSecondsPerFrame = 0.03f;

// By outcome.
constexpr std::array kResultTitles{"gamble/title_draw.png", "gamble/title_lose.png", "gamble/title_win.png"};

SpriteFrame* faceDown() {
    return SpriteFrameCache::instance().frame(path("gamble/card_ani.plist"), "card_ani_1.png");
}

// Half of a size in whole pixels, so that a picture of odd size leaves nothing on half a pixel.
int half(float length) { return static_cast<int>(length) / 2; }
// Centres a part within a whole: 301 over 100 leaves 201, half of it is 100.5, and the cast cuts
// that to 100.
int halfOver(float whole, float part) { return static_cast<int>((whole - part) * 0.5f); }

}  // namespace

void Self::OnOpen() { CPopupBase::OnOpen(); }

void Self::OnClose() {
    // Undoes the observe made in init, so no counter's notice reaches the popup once it has
    // closed.
    NotificationCenter::instance().removeObserver(this, "USER_MONEY_ANIMATION_END");
    SpriteFrameCache::instance().removeSheet(path("gamble/card_ani.plist"));
    CPopupBase::OnClose();
}

Self::CVideoPokerGamblePopup() : m_deck(CMiscFunc::SafeRandom) {}

bool Self::init(Money stake) {
    m_stake = stake;
    // Cleared at the start and written again in finish(), so the record holds no win from an
    // earlier popup while this one is played.
    CUserInfo::sharedInstance()->m_GambleWin = 0;
    addPoppingPanel(path("gamble/pop_bg.png"));
    m_standard = addSeat(45);
    const Size panel = m_panel->contentSize();
    // The right seat starts 25 pixels past the panel's middle: a panel 601 wide gives 300 + 25 =
    // 325.
    m_target = addSeat(half(panel.width) + 25);
    addButtons();
    // The count's box stands from (30, 365): centred there, its left-aligned lettering would begin 70 pixels
    // left of the panel.
    m_chanceText = addTextWidget(m_panel, {30, 365, 200, 30}, 18, HAlign::Left, 1);
    m_resultTitle = m_panel->addAt(Sprite::create(), Vec2(half(panel.width), half(panel.height) + 170), 10);
    // Under the cards: at half the panel's width less 100 up its digits would cover the guessed card.
    m_stakeCounter = addWinCounter(m_panel, {static_cast<float>(half(panel.width)), 124}, 10);
    ui::observe(this, "USER_MONEY_ANIMATION_END", &Self::OnMoneyAnimationEnd);
    // Comes last because it enables the buttons and hides the title and the counter, all of which
    // must exist by then.
    InitGamble();
    return true;
}

Self::Seat Self::addSeat(float x) {
    const Vec2 corner(x, halfOver(m_panel->contentSize().height, faceDown()->size().height) + 25);
    // The card lies under its cover, which is added at depth 1. The cover has no picture until
    // InitGamble gives it the face-down frame.
    const Seat seat{m_panel->addAt(CCardSprite::create(-1), corner),
                    m_panel->addAt(Sprite::create(), corner, 1)};
    seat.cover->setAnchorPoint({});
    return seat;
}

void Self::addButtons() {
    Menu* menu = m_panel->addChild(Menu::create());
    const Size panel = m_panel->contentSize();
    // Each stands on its lower left corner, which its size places.
    const auto add = [&](const char* word, auto place, void (Self::*onTap)()) {
        // The word names the sheet and its three pictures: "lower" gives btn_pop_lower.plist, with
        // btn_pop_lower.png and its _select and _disable variants.
        const std::string name = format("btn_pop_%s", word);
        CVMButton* button = menu->addChild(CVMButton::createWithGroup(
            path("gamble"), name + ".plist", name + ".png", name + "_select.png", name + "_disable.png"));
        button->setAnchorPoint({});
        button->setPosition(place(button->contentSize()));
        button->setHandler({this, onTap});
        return button;
    };
    const auto middle = [&](Size size) {
        return static_cast<float>(halfOver(panel.height, size.height) + 30);
    };
    m_low = add(
        "lower", [&](Size size) { return Vec2(265, middle(size)); }, &Self::OnLowBtnClick);
    m_high = add(
        "higher", [&](Size size) { return Vec2(panel.width - size.width - 65, middle(size)); },
        &Self::OnHighBtnClick);
    // Ends 20 pixels left of the panel's middle and collect begins 20 right of it, which leaves 40
    // between the two whatever the picture's width.
    m_double = add(
        "double", [&](Size size) { return Vec2(half(panel.width) - size.width - 20, 30); },
        &Self::OnDoubleBtnClick);
    m_collect = add(
        "collect", [&](Size) { return Vec2(half(panel.width) + 20, 30); }, &Self::OnCollectBtnClick);
}

// Reads the button itself, so offer() decides both what the player sees and what code is told.
bool Self::canCollect() const { return m_collect->isEnabled(); }

void Self::offer(bool collect, bool again) {
    m_collect->setEnabled(collect);
    m_double->setEnabled(again);
}

// A press or a notice comes before the frame's actions and schedules, which would count that frame as the
// first of what it starts: from one, the turn and the second begin with the next frame.
void Self::afterPress(std::function<void()> start) {
    runAction(call([start = std::move(start)] { start(); }));
}

// The face is set while the card is still hidden. The cover then plays its turn and hides, and
// OnAnimationEnd shows the card and calls `then`, the next step of the game. The lambdas copy the
// seat because they run after this call has returned.
void Self::turnOver(const Seat& seat, Card card, void (Self::*then)(), bool pressed) {
    seat.card->ChangeCardFrame(card);
    const auto turn = [this, seat, then] {
        seat.cover->runAction(
            sequence(CMiscFunc::GetAnimationFromPlist(path("gamble/card_ani"), kTurnSecondsPerFrame), hide(),
                     call([this, seat, then] { OnAnimationEnd(seat, then); })));
    };
    // The first card is turned from a timer and can start at once; the second follows a tap and
    // has to wait for afterPress.
    pressed ? afterPress(turn) : turn();
}

void Self::OnAnimationEnd(const Seat& seat, void (Self::*then)()) {
    playSound(kDealSound);
    seat.card->setVisible(true);
    (this->*then)();
}

// Sets up each game, the first and every doubled one. The count goes up here, so the first game
// reads 1 / 5. m_stake is left alone, which lets a win or a tie ride on.
void Self::InitGamble() {
    m_chanceText->SetText(format("Double Chance : %d / %d", ++m_doubleCount, kDoubleLimit));
    for (CVMButton* button : {m_low, m_high}) {
        button->setEnabled(true);
        // Takes back the selected() look that guess() left on the chosen button.
        button->unselected();
    }
    offer(false, false);
    m_resultTitle->setVisible(false);
    m_stakeCounter->setVisible(false);
    m_standardCard = m_targetCard = kNoCard;
    for (const Seat& seat : {m_standard, m_target}) {
        seat.card->setVisible(false);
        // The last turn ran the cover through its frames and hid it, so it needs both the
        // face-down frame and its visibility back.
        seat.cover->setFrame(faceDown());
        seat.cover->setVisible(true);
    }
    // Every game is started by a press: the table's double button, or this popup's.
    afterPress([this] { scheduleOnce(&Self::OnInitTimer, kBeat); });
}

void Self::OnInitTimer() {
    SetStandardCardIndex();
    turnOver(m_standard, m_standardCard, &Self::openChoice);
}

void Self::guess(Guess choice) {
    // The flag is true only between the first card's turn and the first tap. The two buttons are
    // enabled earlier than that, so a tap during the opening beat, or a second tap after a guess,
    // ends here without even a click.
    if (!std::exchange(m_choiceOpen, false)) return;
    ui::playClick();
    m_choice = choice;
    (choice == Guess::Low ? m_high : m_low)->setEnabled(false);
    (choice == Guess::Low ? m_low : m_high)->selected();
    OnTargetCardOpen();
}

// The second card is drawn only after the choice is stored, and the draw is given the first card.
void Self::OnTargetCardOpen() {
    SetTargetCardIndex();
    turnOver(m_target, m_targetCard, &Self::OnGameEnd, true);
}

void Self::CheckWinner() {
    m_outcome = judge(m_standardCard, m_targetCard, m_choice);
    // A stake of 100 becomes 200 on a win and 0 on a loss; a tie keeps it at 100.
    if (m_outcome != Outcome::Tie) m_stake = m_outcome == Outcome::Win ? m_stake * 2 : 0;
}

void Self::OnGameEnd() {
    // The stake is settled here, a beat before the player sees the result.
    CheckWinner();
    scheduleOnce(&Self::OnShowResoultTimer, kBeat);
}

void Self::OnShowResoultTimer() {
    // The outcome's number is the index, so the titles must stay in the order of the Outcome
    // values.
    m_resultTitle->setImage(path(kResultTitles[static_cast<int>(m_outcome)]));
    m_resultTitle->setVisible(true);
    // Collect and double stay disabled, as InitGamble left them, so a loss can only run on to the
    // end.
    if (m_outcome == Outcome::Lose) return scheduleOnce(&Self::OnLoseTimer, kBeat);
    playSound(kWinSound);
    m_stakeCounter->MakeMoneySprite(m_stake);
    m_stakeCounter->setVisible(true);
    // After the fifth game only collect is offered, even on a tie.
    offer(true, m_doubleCount < kDoubleLimit);
}

void Self::OnDoubleBtnClick() {
    // Checked before anything changes: with no network the count, the stake and the offered
    // buttons stay as they were.
    if (CIOSModule::CheckNetworkStatus() == net::kNotReachable) {
        logInfo("CheckNetwork NotReachable");
        return core::post("USER_SOCKET_CLOSE");
    }
    ui::playClick();
    InitGamble();
}

void Self::OnCollectBtnClick() {
    ui::playClick();
    // Both go off before the count starts, so neither a new game nor a second collect can begin
    // while it runs.
    offer(false, false);
    m_resultTitle->setVisible(false);
    // Only the shown number runs down to 0; m_stake keeps its amount for finish().
    m_stakeCounter->StartDecreaseAnimation(m_stake, 0);
}

void Self::OnMoneyAnimationEnd(Object* counter) {
    if (counter == m_stakeCounter) finish(true);
}

void Self::finish(bool heard) {
    // Written before the post, so that whoever handles the notice can already read the result: 0
    // after a loss, the whole stake after a collect.
    CUserInfo::sharedInstance()->m_GambleWin = m_stake;
    core::post("USER_POPUP_GAMBLE_END", parent());
    const auto close = [this] { scheduleOnce(&Self::OnDelayEnd, kBeat); };
    heard ? afterPress(close) : close();
}

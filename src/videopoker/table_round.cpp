// One round: the bet, the deal, the holds, a draw for each hand, and what becomes of the win.
#include <algorithm>

#include "hud/game_top.h"
#include "popups/win/big_win.h"
#include "popups/win/jackpot.h"
#include "ui/money_object.h"
#include "ui/ui.h"
#include "videopoker/assets.h"
#include "videopoker/card_row.h"
#include "videopoker/gamble_popup.h"
#include "videopoker/pay_panel.h"
#include "videopoker/table.h"

using namespace engine;
using namespace poker;
using enum VideoPokerScene::ButtonStatus;

namespace {

constexpr Money kBetPerJackpotChip = 200;
constexpr Money kBetPerMyPotChip = 1000;
constexpr int kHandsPerExperiencePoint = 10;
constexpr int kDuplicateLogin = 44;
constexpr int kNoMachine = 0;  // the game type that the win popups take for video poker

constexpr CardRow::Arrival kDealt{.seconds = 0.5f, .rise = 10, .opacity = 0};

struct Pace {
    CardRow::Arrival arrival;
    float untilResult;
    float perHand;
    float extraForWin;
};

// By speed.
constexpr std::array<Pace, 3> kPaces{{{{0.2f, 20, 0, 0.2f}, 1, 1.5f, 1.2f},
                                      {{0.17f, 20, 150}, 0, 0.24f, 1},
                                      {{0.1f, 20, 150}, 0, 0.16f, 0.1f}}};

CUserInfo& player() { return *CUserInfo::sharedInstance(); }

void moveChips(Money amount) {
    player().m_ServerCoin += amount;
    player().setCoinToUpdate(amount);
}

std::string uniqueCode() { return CMiscFunc::GenerateUniqueCode(player().m_UserIdx); }

}  // namespace

net::PokerReport VideoPokerScene::report(net::ReportKind kind, Money amount) const {
    return {.room = m_room,
            .game = m_game,
            .kind = kind,
            .amount = amount,
            .baseBet = m_bet.coinValue,
            .hands = m_bet.hands,
            .entry = m_tableStamp};
}

// The deal

bool VideoPokerScene::CheckCoin() const {
    if (player().m_Coin >= m_bet.total()) return true;
    ui::popupManager().showByKind(PopupKind::Recommand);
    return false;
}

void VideoPokerScene::OnDealBtnClick() {
    if (m_bet.coinValue < 1) return prepareExit();
    if (m_isExiting || !CheckCoin()) return;
    SetButtonStatus(DealSent);
    ui::network().VideoPokerSetResult(report(net::ReportKind::Bet, m_bet.total()),
                                      {this, &VideoPokerScene::OnReceive_VideoPokerGameStart,
                                       &VideoPokerScene::OnReceive_VideoPokerGameStartFailed});
    playSound(kChipSound);
}

void VideoPokerScene::OnReceive_VideoPokerGameStart() {
    if (m_isExiting) return;  // the table is fading out: no round, so no charge
    moveChips(-m_bet.total());
    m_jackpot += m_bet.perHand() / kBetPerJackpotChip * m_bet.hands;
    SetJackpotText();
    m_topBar->IncreaseMyPot(m_bet.perHand() / kBetPerMyPotChip * m_bet.hands);

    m_payPanel->hideHit();
    m_handOverSign->setVisible(false);
    hideHandResult();
    SetButtonStatus(Dealing);
    m_held = {};

    // The reply comes before the frame's actions and schedules: the cards' half second and the wait for
    // them count from the next frame, as a press's do.
    SetRandomCard(true);
    SetCardImage(kDealt, true);
    CheckMade();
    m_held = m_made.scoring;
    scheduleAfterPress(&VideoPokerScene::OnCardActionEnd, kDealt.seconds);
}

void VideoPokerScene::scheduleAfterPress(void (VideoPokerScene::*next)(), float seconds) {
    runAction(call([this, next, seconds] { scheduleOnce(next, seconds); }));
}

// A new hand, or new cards for the places that are not held.
void VideoPokerScene::SetRandomCard(bool dealing) {
    m_hand = dealing ? deal(m_hand, m_dice,
                            [&](const Hand& hand) { return m_bet.hands > 1 && IsJackpotRetry(hand); })
                     : redraw(m_hand, m_held, m_dice);
}

bool VideoPokerScene::IsJackpotRetry(const Hand& hand) {
    Marks unused{};
    return VideoPokerEngine::CheckRoyalStraightFlush(hand, unused);
}

void VideoPokerScene::SetCardImage(const CardRow::Arrival& arrival, bool pressed) {
    m_cards->SetCardImage(m_hand, m_held, arrival, pressed);
}

void VideoPokerScene::OnReceive_VideoPokerGameStartFailed(CPacketData& reply) {
    if (reply.errorCode() == kDuplicateLogin) pause();
    SetButtonStatus(Ready);
}

void VideoPokerScene::OnCardActionEnd() {
    m_cards->showHolds(m_held);
    SetButtonStatus(Holding, SettingsBar::Asked::WithinTheFrame);
}

void VideoPokerScene::evaluateHand() {
    m_made = evaluate(m_game, m_hand);
    m_round.lowestHand = std::max(m_round.lowestHand, m_made.index);
    if (m_made.index > 0) logInfo("%s", ranking(m_game)[m_made.index - 1].logName);
}

// The holds

void VideoPokerScene::registerWithTouchDispatcher() {
    setMultiTouch(true);
    setTouchPriority(0);
}

// Only while the dealt cards wait for the draw: a hold changed as the hands are drawn would change the
// hands still to come, which all keep the player's holds.
bool VideoPokerScene::ccTouchesBegan(const Touch& touch) {
    const std::optional<int> position = m_cards->positionAt(touch.location);
    if (position && (m_status == Dealing || m_status == Holding)) SetHold(*position);
    return false;
}

void VideoPokerScene::SetHold(int position) {
    ui::playClick();
    m_held[position] = !m_held[position];
    m_cards->showHolds(m_held);
    logInfo("status : %d %s", position, m_held[position] ? "true" : "false");
}

// The draw

void VideoPokerScene::OnDrawBtnClick() {
    SetButtonStatus(Drawing);
    playSound(kChipSound);
    DrawBtnMultiHand();
}

void VideoPokerScene::DrawBtnMultiHand() {
    if (m_round.handsDrawn == m_bet.hands) return afterMultiHand();
    if (++m_handsTowardExperience == kHandsPerExperiencePoint) {
        m_handsTowardExperience = 0;
        m_topBar->IncreaseExp(1);
    }

    // The first hand is drawn by the press, which comes before the frame's actions and schedules: its cards'
    // runs and its waits count from the next frame, as a later hand's do from the frame that draws it.
    const bool pressed = m_round.handsDrawn == 0;
    const auto after = [this, pressed](void (VideoPokerScene::*next)(), float seconds) {
        pressed ? scheduleAfterPress(next, seconds) : scheduleOnce(next, seconds);
    };

    const Pace& pace = kPaces[static_cast<int>(m_speed) - 1];
    hideHandResult();
    SetRandomCard(false);
    SetCardImage(pace.arrival, pressed);
    CheckMade();

    const Money pay = payOf(m_game, m_made.index, m_bet);
    m_round.win += pay;
    m_round.royals += m_made.index == kRoyalFlush;
    m_settings->showWin(m_round.win);
    m_settings->showHandNumber(++m_round.handsDrawn);
    if (onHandDrawn) onHandDrawn(m_hand, pay);

    if (pace.untilResult > 0) {
        after(&VideoPokerScene::OnGameEndMultiHand, pace.untilResult);
    } else if (pressed) {
        // Still in this frame, among its actions; the winners' flashes then start with the next frame's.
        runAction(call(this, &VideoPokerScene::OnGameEndMultiHand));
    } else {
        OnGameEndMultiHand();
    }
    after(&VideoPokerScene::DrawBtnMultiHand, pace.perHand + (pay > 0 ? pace.extraForWin : 0));
}

void VideoPokerScene::afterMultiHand() {
    if (m_round.win <= 0) {
        m_handOverSign->setVisible(true);
        return SetButtonStatus(Ready, SettingsBar::Asked::WithinTheFrame);
    }
    if (m_bet.hands > 1) {
        hideWin();
        showMultiHandResult();
    }
    m_round.royals > 0 ? awardJackpot() : celebrateBigWin();
    SetButtonStatus(Decided);
}

void VideoPokerScene::celebrateBigWin() {
    const bool single = m_bet.hands == 1;
    const PayingHand& named = ranking(m_game)[(single ? m_made.index : m_round.lowestHand) - 1];
    const int kind = single ? named.bigWinKind : bigWinKind(m_round.win, m_bet);
    if (kind == 0) return;
    ui::popupManager().ShowPopup(
        CBigWinPopup::createForVideoPoker(m_round.win, 1, kNoMachine, named.name, true, kind),
        PopupKind::BigWin);
    ui::network().SendBigWinNotification(m_room, core::kVideoPokerGame, m_round.win, "VideoPoker BigWin!!",
                                         {});
}

// Credited at once, whatever becomes of the round's own win.
void VideoPokerScene::awardJackpot() {
    const Money share = jackpotShare(m_jackpot, m_jackpotRatio, m_round.royals);
    // The server is paid no more of My Pot than the cap, which a login may have lowered since the pot grew.
    const Money myPot = std::min(m_topBar->getMyPotMoney(), player().m_VideoPokerMyPotMax);
    const int handBet = static_cast<int>(m_bet.perHand());
    ui::network().VideoPokerJackpot(m_room, handBet, share, uniqueCode(),
                                    {this, &VideoPokerScene::OnReceive_VideoPokerJackpot});
    ui::network().VideoPokerMypot(m_room, handBet, myPot, uniqueCode(),
                                  {this, &VideoPokerScene::OnReceive_VideoPokerJackpot});
    ui::popupManager().ShowPopup(CJackPotPopup::create(share, myPot, kNoMachine), PopupKind::JackPot);

    moveChips(share + myPot);
    m_jackpot -= share;
    SetJackpotText();
    m_topBar->ResetMyPotAfterJackPot();
}

// The win

void VideoPokerScene::creditWin(Money win) {
    moveChips(win);
    ui::network().VideoPokerSetResult(report(net::ReportKind::Win, win),
                                      {this, &VideoPokerScene::OnReceive_VideoPokerSetResult});
}

void VideoPokerScene::OnCollectBtnClick() {
    if (!m_isReady) return;
    SetButtonStatus(Collecting);
    playSound(kChipSound);
    creditWin(m_round.win);
    (m_bet.hands == 1 ? m_winCounter : m_multiHandCounter)->StartDecreaseAnimation(m_round.win, 0);
}

void VideoPokerScene::OnDoubleBtnClick() {
    if (CIOSModule::CheckNetworkStatus() == net::kNotReachable) {
        logInfo("CheckNetwork NotReachable");
        // Pauses the table, and brings the notice whose retry button wakes it again.
        return core::post("USER_POPUP_DISCONNECTION");
    }
    ui::playClick();
    ui::popupManager().ShowPopup(CVideoPokerGamblePopup::create(m_round.win), PopupKind::VideoPokerGamble);
    // The popup shows the stake from here on; its lower edge would cut the table's count of the win in half.
    m_winCounter->setVisible(false);
}

void VideoPokerScene::OnGamblePopupEnd() {
    if (m_status != Decided) return;
    if (player().m_GambleWin > 0) creditWin(player().m_GambleWin);
    SetButtonStatus(Ready);
}

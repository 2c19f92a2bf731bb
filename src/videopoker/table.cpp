/*
 * Sets up the table, keeps its bet and its connection, and leaves it again. Buttons and
 * notifications drive it: the bet handlers here change m_bet only in the Ready status, and
 * SetBetMoney() then passes it on to the settings bar and the pay table. A new coin value also
 * needs SetJackpotRatio(), since the jackpot's share depends on it. m_isReady tells whether the
 * table is logged in: losing the connection clears it, and a login reply or a restored connection
 * sets it. Room and jackpot are mirrored in the user info.
 */
#include "videopoker/table.h"

#include "hud/game_top.h"
#include "ui/ui.h"
#include "videopoker/assets.h"
#include "videopoker/menu_popup.h"
#include "videopoker/pay_panel.h"
#include "videopoker/pay_table_popup.h"
#include "videopoker/picker_popup.h"

using namespace engine;
using namespace poker;

namespace {

CUserInfo& player() { return *CUserInfo::sharedInstance(); }

// Unlike the table's other sounds, it cuts nothing short.
void addClick() { core::sound().PlayInstanceSound(ui::kClickSound); }

}  // namespace

// Coming and going

VideoPokerScene::VideoPokerScene(Game game)
    : m_game(game),
      m_room(player().m_RoomNo),
      m_jackpot(player().m_JackpotAmount),
      m_entryTime(CMiscFunc::GetTimer(false)),
      m_dice(CMiscFunc::SafeRandom) {
    // A zero would be a real card, the ace of the first suit, so an empty hand has to be filled
    // with kNoCard.
    m_hand.fill(kNoCard);
}

bool VideoPokerScene::init(int /*mode*/) {
    // A room value of 0 leaves the choice to the balance.
    m_bet.coinValue = player().m_RoomValue != 0 ? player().m_RoomValue : suggestedCoinValue(player().m_Coin);
    InitGameObject();
    InitMenu();
    SetBetMoney();
    // Logs a CHANGE_BET as well, so that entry comes before the ENTER one.
    SetJackpotRatio();
    SetButtonStatus(ButtonStatus::Ready);

    observeNotifications();
    registerWithTouchDispatcher();
    setTouchEnabled(true);
    logBet("Video Enter", "ENTER");
    setChangeRule(false);
    scheduleOnce(&VideoPokerScene::CheckMemory, 1.5f);
    schedule(&VideoPokerScene::CheckSettingLayer, 0.1f);
    return true;
}

void VideoPokerScene::CheckMemory() { CMiscFunc::PurgeMemoryLite(); }

void VideoPokerScene::SetLoginData(int room, Money jackpot) {
    player().m_RoomNo = m_room = room;
    m_jackpot = jackpot;
    SetJackpotText();
    SetBlockLayer(false);
    m_isReady = true;
    // prepareExit() sends the copy in m_tableStamp with the exit request.
    player().m_SlotLoginValue = m_tableStamp = CMiscFunc::SafeRandom();
}

void VideoPokerScene::observeNotifications() {
    ui::observe(this, "USER_POPUP_GAMBLE_END", &VideoPokerScene::OnGamblePopupEnd);
    ui::observe(this, "USER_POPUP_CREATE_BUYCHIP", &VideoPokerScene::OnCreateBuyChipPopup);
    ui::observe(this, "USER_POPUP_CREATE_SETTING", &VideoPokerScene::OnCreateSettingPopup);
    ui::observe(this, "USER_POPUP_CREATE_VIDEOPOKER_PAYTABLE", &VideoPokerScene::OnCreatePayTablePopup);
    ui::observe(this, "USER_POPUP_GAME_CREATE_VIDEOPOKER", &VideoPokerScene::OnCreateVideoPokerPopup);
    ui::observe(this, "USER_CLOSE_VIDEOPOKER_MENU", &VideoPokerScene::OnCloseMenu);
    ui::observe(this, "USER_NETWORK_RELOGIN", &VideoPokerScene::OnLoginEvent);
    ui::observe(this, "USER_MONEY_ANIMATION_END", &VideoPokerScene::OnWinMoneyAnimationEnd);
    ui::observe(this, "USER_POPUP_DISCONNECTION", &VideoPokerScene::OnDisconnectPopup);
    ui::observe(this, "USER_POPUP_DISCONNECTION_CONNECT", &VideoPokerScene::OnDisconnectPopup_Connect);
    ui::observe(this, "USER_LOGIN_DUPLICATE", &VideoPokerScene::OnCreateDuplicatePopup);
    ui::observe(this, "USER_CLOSE_BIGWIN", &VideoPokerScene::CloseBigWinPopup);
    ui::observe(this, "USER_CLOSE_JACKPOT", &VideoPokerScene::CloseJackPotPopup);
    ui::observe(this, "USER_EXIT_GAME", &VideoPokerScene::prepareExit);
}

void VideoPokerScene::OnCreateVideoPokerPopup() {
    ui::popupManager().ShowPopup(CVideoPokerPopup::create(), PopupKind::VideoPoker);
}

void VideoPokerScene::onEnter() {
    Layer::onEnter();
    Director::instance().setDesignResolution(CMiscFunc::GetResolution(), ResolutionPolicy::ExactFit);
}

void VideoPokerScene::prepareExit() {
    using enum ButtonStatus;
    // Only these three statuses can be left; in another the request is dropped, not kept for
    // later. m_isExiting stops a second request from sending the exit twice.
    if (m_isExiting || (m_status != Ready && m_status != Collecting && m_status != DealSent)) return;
    m_isExiting = true;
    ui::network().VideoPokerExit(m_room, m_game, m_tableStamp, {});
    // From here no notification, such as a login event or a closing menu, reaches a table that is
    // on its way out.
    NotificationCenter::instance().removeAllObservers(this);
    logInfo("Videopoker Exit");
    player().m_InVipLobby = false;
    setChangeRule(false);
    m_topBar->GoToLobby();
}

// The stay is measured from the constructor, where m_entryTime is taken, and not from the login.
void VideoPokerScene::cleanup() {
    if (isReachable())
        logAction("Video Exit", "", "EXIT",
                  static_cast<std::int64_t>(CMiscFunc::GetTimer(false) - m_entryTime));
    Layer::cleanup();
}

void VideoPokerScene::logAction(const char* what, const std::string& info, const char* action,
                                std::int64_t stayTime) const {
    // Deuces Wild is game 2, so its entry reads "Video Enter : 2".
    CIOSModule::sendActionLog("1", "", player().m_UserId, format("%s : %d", what, m_game), info, action,
                              std::to_string(m_room), std::to_string(stayTime), "0",
                              std::to_string(player().m_Coin.get()),
                              std::to_string(player().m_ServerCoin.get()));
}

void VideoPokerScene::logBet(const char* what, const char* action) const {
    logAction(what, "Bet: " + CMiscFunc::MakeUnitString(m_bet.coinValue), action);
}

// The connection

void VideoPokerScene::OnDisconnectPopup() {
    CIOSModule::HideActivityView();
    pause();
    // Makes OnLoginEvent() ask for the table login again; while this is still set, that handler
    // only resumes.
    m_isReady = false;
}

void VideoPokerScene::OnDisconnectPopup_Connect() {
    SetBlockLayer(false);
    m_isReady = true;
    resume();
}

void VideoPokerScene::OnLoginEvent() {
    if (!m_isReady)
        ui::network().VideoPokerLogin(m_room, {this, &VideoPokerScene::OnReceive_VideoPokerLogin});
    // Does not wait for the reply: the scene runs on while m_isReady stays false until
    // OnReceive_VideoPokerLogin().
    resume();
}

void VideoPokerScene::OnReceive_VideoPokerLogin(CPacketData& reply) {
    const int room = reply.ReadInt();
    // A reply that is not complete leaves the room as it was, yet the table is unblocked and ready
    // either way.
    if (reply.complete()) player().m_RoomNo = m_room = room;
    SetBlockLayer(false);
    m_isReady = true;
}

// The bet

void VideoPokerScene::OnBetBtnClick(Node* button) {
    if (m_status != ButtonStatus::Ready) return;
    playSound(kChipSound);
    m_bet.coins = button->tag();
    SetBetMoney();
}

void VideoPokerScene::selectMultiHandKind(Node* button) {
    if (m_status != ButtonStatus::Ready) return;
    addClick();
    m_bet.hands = button->tag();
    SetBetMoney();
}

// The speed is no part of the bet, so it may change in the middle of a round too.
void VideoPokerScene::selectMultiHandSpeed(Node* button) {
    addClick();
    m_speed = static_cast<Speed>(button->tag());
    m_settings->showSpeed(m_speed);
}

void VideoPokerScene::OnShowHandBtnClick() {
    addClick();
    m_settings->toggle(m_status == ButtonStatus::Ready);
}

void VideoPokerScene::SetBetMoney() {
    m_settings->showBet(m_bet);
    SetPayTableMoney();
}

void VideoPokerScene::SetJackpotRatio() {
    // A coin value that is not in kCoins keeps the ratio from before.
    const auto coin = std::ranges::find(kCoins, m_bet.coinValue, &Coin::value);
    if (coin != kCoins.end()) m_jackpotRatio = coin->jackpotRatio;
    SetJackpotText();
    logBet("Video poker", "CHANGE_BET");
}

void VideoPokerScene::SetJackpotText() {
    // The share of a single royal: 5,000,000 at 60 percent shows 3,000,000.
    m_settings->showJackpot(jackpotShare(m_jackpot, m_jackpotRatio), m_jackpotRatio);
    player().m_JackpotAmount = m_jackpot;
}

void VideoPokerScene::OnMenuBtnClick() {
    const auto menu = CVideoPokerMenuPopup::create();
    menu->SetBetMoney(m_bet.coinValue);
    ui::popupManager().ShowPopup(menu, PopupKind::VideoPokerMenu);
}

void VideoPokerScene::OnCloseMenu() {
    const int chosen = player().m_VideoPokerMenuBet;
    // The notification comes frames after the menu has closed: a bet placed meanwhile stands.
    if (chosen < 1 || chosen == m_bet.coinValue || m_status != ButtonStatus::Ready) return;
    m_bet.coinValue = chosen;
    SetBetMoney();
    SetJackpotRatio();
}

void VideoPokerScene::OnCreatePayTablePopup() {
    // Takes over the menu's choice first, so that the pay table opens with the new coin value.
    // Once taken over, it equals the bet's, so a later close notification changes nothing.
    OnCloseMenu();
    ui::popupManager().RemovePopup(PopupKind::VideoPokerMenu);
    // The coins are passed counting from 0: five go in as 4.
    ui::popupManager().ShowPopup(CVideoPokerPayTablePopup::create(m_game, m_bet.coinValue, m_bet.coins - 1),
                                 PopupKind::VideoPokerPayTable);
}

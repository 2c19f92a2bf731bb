// The table on which all three games are played. Cards are drawn and ranked here; the server is told of each
// bet, which it must accept before the deal, and of each win once it is credited.
#pragma once

#include "engine/engine.h"
#include "net/records.h"
#include "videopoker/rules/draws.h"
#include "videopoker/settings_bar.h"

class CGameTopInterface;
class CPacketData;
class CVMMoneyObject;
class CWinTitleSprite;

namespace poker {
class CardRow;
class PayPanel;
}  // namespace poker

class VideoPokerScene : public engine::Layer {
public:
    enum class ButtonStatus { Ready, Dealing, Holding, Decided, Drawing, Collecting, DealSent };

    static engine::Ref<engine::Scene> scene(poker::Game game, int room, Money jackpot);

    // True from the menu's game-change button until the next table opens or the picker is cancelled.
    static bool IsChangeRule() { return s_changeRule; }
    static void setChangeRule(bool changing) { s_changeRule = changing; }

    explicit VideoPokerScene(poker::Game game);
    // Says which game's table goes.
    ~VideoPokerScene() override;

    void SetLoginData(int room, Money jackpot);
    // Refused while there are cards to play or a win to take.
    void prepareExit();

    void onEnter() override;
    void cleanup() override;
    bool onTouchBegan(const engine::Touch& touch) override;

    // For those who play it from code.
    ButtonStatus status() const { return m_status; }
    poker::Game game() const { return m_game; }
    const poker::Bet& bet() const { return m_bet; }
    const poker::Hand& hand() const { return m_hand; }
    const poker::Marks& held() const { return m_held; }
    void setDice(poker::Dice dice) { m_dice = std::move(dice); }
    // Hears of every final hand and its pay.
    std::function<void(const poker::Hand&, Money)> onHandDrawn;

private:
    // What the hands of one round add up to.
    struct Round {
        int handsDrawn = 0;
        Money win = 0;
        int royals = 0;
        int lowestHand = 0;  // the largest index met, the deal's included
    };

    // table.cpp: coming and going, the connection, the bet
    void observeNotifications();
    void OnCreateVideoPokerPopup();
    void OnCreateDuplicatePopup() { pause(); }
    void OnDisconnectPopup();
    void OnDisconnectPopup_Connect();
    void OnLoginEvent();
    void OnReceive_VideoPokerLogin(CPacketData& reply);
    // The shop and the settings open over the table without its help.
    void OnCreateBuyChipPopup() {}
    void OnCreateSettingPopup() {}
    void logAction(const char* what, const std::string& info, const char* action,
                   std::int64_t stayTime = 0) const;
    void logBet(const char* what, const char* action) const;
    void OnBetBtnClick(engine::Node* button);
    void selectMultiHandKind(engine::Node* button);
    void selectMultiHandSpeed(engine::Node* button);
    void OnShowHandBtnClick();
    void SetBetMoney();
    void SetJackpotRatio();
    void SetJackpotText();
    void OnMenuBtnClick();
    void OnCloseMenu();
    void OnCreatePayTablePopup();

    // table_screen.cpp
    void InitGameObject();
    void InitMenu();
    void addMultiHandResult();
    void SetButtonStatus(ButtonStatus status);
    void CheckSettingLayer();
    // A blocked table takes no touches, and its round's buttons, its menu and the top bar rest; unblocked,
    // each is as the round's state allows.
    void SetBlockLayer(bool block);
    void lockBets() { m_settings->SetBetBtnEnabled(false); }
    void hideHandResult();
    void hideWin();
    void CloseBigWinPopup();
    // The jackpot was credited when it was won.
    void CloseJackPotPopup() {}
    // Ready even beneath a jackpot popup: nothing would make the table ready once that popup had closed.
    void OnWinMoneyAnimationEnd() { SetButtonStatus(ButtonStatus::Ready); }
    void OnGameEndMultiHand();
    void showMultiHandResult();

    // table_round.cpp
    net::PokerReport report(net::ReportKind kind, Money amount) const;
    bool CheckCoin() const;
    void OnDealBtnClick();
    void OnReceive_VideoPokerGameStart();
    void OnReceive_VideoPokerGameStartFailed(CPacketData& reply);
    void SetRandomCard(bool dealing);
    void OnCardActionEnd();
    void CheckMade();
    void SetHold(int position);
    void OnDrawBtnClick();
    void DrawBtnMultiHand();
    void afterMultiHand();
    void celebrateBigWin();
    void awardJackpot();
    // The jackpot and the My Pot were credited as they were reported.
    void OnReceive_VideoPokerJackpot() {}
    void creditWin(Money win);
    // Likewise the round's win.
    void OnReceive_VideoPokerSetResult() {}
    void OnCollectBtnClick();
    void OnDoubleBtnClick();
    void OnGamblePopupEnd();

    static inline bool s_changeRule = false;

    const poker::Game m_game;
    int m_room;
    Money m_jackpot;
    int m_jackpotRatio = 0;
    int m_tableStamp = 0;  // reports go out only while the player record has the same
    double m_entryTime;
    bool m_isReady = false;  // logged into the room
    bool m_isBlocked = false;
    bool m_isExiting = false;

    ButtonStatus m_status = ButtonStatus::Ready;
    poker::Bet m_bet;
    poker::Speed m_speed = poker::Speed::Super;
    poker::Dice m_dice;
    poker::Hand m_hand;
    poker::Marks m_held{};
    poker::MadeHand m_made;
    Round m_round;
    int m_handsTowardExperience = 0;

    CGameTopInterface* m_topBar;
    poker::PayPanel* m_payPanel;
    poker::CardRow* m_cards;
    poker::SettingsBar* m_settings;
    engine::MenuItem* m_doubleButton;
    engine::MenuItem* m_dealButton;
    engine::MenuItem* m_drawButton;
    engine::MenuItem* m_collectButton;
    engine::MenuItem* m_menuButton;
    engine::Node* m_handOverSign;
    CWinTitleSprite* m_winTitle;
    CVMMoneyObject* m_winCounter;
    engine::Node* m_multiHandResult;
    CVMMoneyObject* m_multiHandCounter;
};

// A game is its ranking and its pictures, so the three differ in their number alone.
template <poker::Game kGame>
struct VideoPokerGame {
    static engine::Ref<engine::Scene> scene(int room, Money jackpot) {
        return VideoPokerScene::scene(kGame, room, jackpot);
    }
};

using VideoPokerGame1 = VideoPokerGame<poker::JacksOrBetter>;
using VideoPokerGame2 = VideoPokerGame<poker::DeucesWild>;
using VideoPokerGame3 = VideoPokerGame<poker::DoubleBonus>;

// The table on which all three games are played. Cards are drawn and ranked here; the server is told of each
// bet, which it must accept before the deal, and of each win once it is credited.
#pragma once

#include "engine/engine.h"
#include "net/records.h"
#include "videopoker/assets.h"
#include "videopoker/card_row.h"
#include "videopoker/pay_panel.h"
#include "videopoker/rules/draws.h"
#include "videopoker/settings_bar.h"

class CGameTopInterface;
class CPacketData;
class CVMMoneyObject;
class CWinTitleSprite;

class VideoPokerScene : public engine::Layer {
public:
    enum class ButtonStatus { Ready, Dealing, Holding, Decided, Drawing, Collecting, DealSent };

    // True from the menu's game-change button until the next table opens or the picker is cancelled.
    static bool IsChangeRule() { return s_changeRule; }
    static void setChangeRule(bool changing) { s_changeRule = changing; }

    // A deal that several hands will share is dealt again while it is this.
    static bool IsJackpotRetry(const poker::Hand& hand);

    explicit VideoPokerScene(poker::Game game);

    // Sets the table up, on the background that the game has chosen.
    virtual bool init(int mode);
    void SetLoginData(int room, Money jackpot);
    // Refused while there are cards to play or a win to take.
    void prepareExit();

    void onEnter() override;
    void cleanup() override;
    bool onTouchBegan(const engine::Touch& touch) override { return ccTouchesBegan(touch); }

    // For those who play it from code.
    ButtonStatus status() const { return m_status; }
    poker::Game game() const { return m_game; }
    const poker::Bet& bet() const { return m_bet; }
    const poker::Hand& hand() const { return m_hand; }
    const poker::Marks& held() const { return m_held; }
    void setDice(poker::Dice dice) { m_dice = std::move(dice); }
    // Hears of every final hand and its pay.
    std::function<void(const poker::Hand&, Money)> onHandDrawn;

protected:
    // The game's own: its ranking of the hand, and its pay-table panel. The table's are empty.
    virtual void CheckMade() {}
    virtual void SetPayTableMoney() {}
    virtual void SetPayTableHit() {}

    // Ranks the hand by the game's ranking and keeps what it made, the round's lowest hand with it.
    void evaluateHand();

    std::string m_backgroundImage;
    poker::PayPanel* m_payPanel = nullptr;
    poker::Bet m_bet;
    poker::MadeHand m_made;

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
    void CheckMemory();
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
    // `asked`: whether a press, a reply or a notice asks, or one of the table's own timed steps.
    void SetButtonStatus(ButtonStatus status,
                         poker::SettingsBar::Asked asked = poker::SettingsBar::Asked::BeforeTheFrame);
    void CheckSettingLayer();
    // A blocked table takes no touches, and its round's buttons, its menu and the top bar rest; unblocked,
    // each is as the round's state allows.
    void SetBlockLayer(bool block);
    void lockBets() { m_settings->SetBetBtnEnabled(false); }
    void hideHandResult();
    void hideWin();
    void CloseBigWinPopup();
    // The jackpot was credited when it was won; a collected win that ended beneath its popup makes the
    // table ready now.
    void CloseJackPotPopup();
    // The end of the count of a collected win. Not ready beneath a jackpot popup: the table waits for it to
    // close. The double-up's counters end its own steps only.
    void OnWinMoneyAnimationEnd(engine::Object* counter);
    void OnGameEndMultiHand();
    void showMultiHandResult();

    // table_round.cpp
    net::PokerReport report(net::ReportKind kind, Money amount) const;
    bool CheckCoin() const;
    void OnDealBtnClick();
    void OnReceive_VideoPokerGameStart();
    void OnReceive_VideoPokerGameStartFailed(CPacketData& reply);
    void SetRandomCard(bool dealing);
    // The cards that are not held show their new faces; `pressed`: as a press asks.
    void SetCardImage(const poker::CardRow::Arrival& arrival, bool pressed = false);
    // Runs `next` `seconds` after the frame of the press, reply or notice that asks for it.
    void scheduleAfterPress(void (VideoPokerScene::*next)(), float seconds);
    void OnCardActionEnd();
    // Offered every finger once the buttons over it have passed it on.
    void registerWithTouchDispatcher();
    // A touch on a card holds it or lets it go.
    bool ccTouchesBegan(const engine::Touch& touch);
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
    bool m_readyAfterJackpot = false;  // the collected win was counted off beneath a jackpot popup

    ButtonStatus m_status = ButtonStatus::Ready;
    poker::Speed m_speed = poker::Speed::Super;
    poker::Dice m_dice;
    poker::Hand m_hand;
    poker::Marks m_held{};
    Round m_round;
    int m_handsTowardExperience = 0;

    CGameTopInterface* m_topBar;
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
class VideoPokerGame : public VideoPokerScene {
public:
    static engine::Ref<engine::Scene> scene(int room, Money jackpot) {
        const engine::Ref<VideoPokerGame> table = create();
        if (!table) return {};
        table->SetLoginData(room, jackpot);
        return engine::Scene::create(table);
    }

    static engine::Ref<VideoPokerGame> create() {
        auto table = engine::make<VideoPokerGame>();
        return table->init() ? table : nullptr;
    }

    VideoPokerGame() : VideoPokerScene(kGame) {}
    ~VideoPokerGame() override {
        engine::logInfo("VideoPokerGame%d::~VideoPokerGame%d()", static_cast<int>(kGame),
                        static_cast<int>(kGame));
    }

    using VideoPokerScene::init;
    bool init() {
        m_backgroundImage = poker::path(poker::kBackgrounds[kGame - 1]);
        if (!VideoPokerScene::init(0)) return false;
        InitPayTable();
        return true;
    }

protected:
    void CheckMade() override { evaluateHand(); }
    void SetPayTableMoney() override {
        if (m_payPanel) m_payPanel->SetPayTableMoney(m_bet);
    }
    void SetPayTableHit() override { m_payPanel->SetPayTableHit(m_made.index); }

private:
    void InitPayTable() {
        m_payPanel = addChild(engine::make<poker::PayPanel>(kGame));
        SetPayTableMoney();
    }
};

using VideoPokerGame1 = VideoPokerGame<poker::JacksOrBetter>;
using VideoPokerGame2 = VideoPokerGame<poker::DeucesWild>;
using VideoPokerGame3 = VideoPokerGame<poker::DoubleBonus>;

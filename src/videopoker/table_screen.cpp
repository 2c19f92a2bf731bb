// What stands on the table, and what each state of a round does to it.
#include <utility>

#include "hud/game_top.h"
#include "ui/menu_buttons.h"
#include "ui/money_object.h"
#include "ui/ui.h"
#include "videopoker/assets.h"
#include "videopoker/card_row.h"
#include "videopoker/pay_panel.h"
#include "videopoker/sprites.h"
#include "videopoker/table.h"

using namespace engine;
using namespace poker;
using enum VideoPokerScene::ButtonStatus;

namespace {

// The win titles and the round's total come after the round's buttons, and lie over them.
enum Depth { kFelt, kHandOverSign, kControls, kWinTitles, kSettingsBar, kWinCounter, kTopBar };

constexpr float kButtonGap = 10;
constexpr float kBetLockDelay = 1;
constexpr int kBetLockAction = 1;

}  // namespace

void VideoPokerScene::InitGameObject() {
    const Vec2 center = winSize().center();
    ui::addImage(this, m_backgroundImage, center, kFelt);
    m_cards = addChild(make<CardRow>(), kFelt);

    m_handOverSign = ui::addImage(this, path("common/handover.png"), {center.x, 170}, kHandOverSign);
    m_handOverSign->setAnchorPoint({0.5f, 0});
    m_handOverSign->setVisible(false);
    m_winTitle = addAt(CWinTitleSprite::create(), center, kWinTitles);
    // 228 under the middle rather than 250, which would lay the digits over the settings bar's BET and TOTAL
    // BET labels.
    m_winCounter = addWinCounter(this, center - Vec2{0, 228}, kWinCounter);
    addMultiHandResult();

    m_topBar = addChild(CGameTopInterface::create(), kTopBar);
    m_topBar->setPositionY(winSize().height - m_topBar->getTopSize().height);
    m_topBar->setMyPot(false);
    m_topBar->InitMyPot();
    m_topBar->repeatAction1_ShowPanel();
}

void VideoPokerScene::addMultiHandResult() {
    m_multiHandResult = addAt(Node::create(), winSize().center(), kWinTitles);
    // The title stands just over the total rather than 170 over the middle, where it would cover the pay
    // table's heading and first row; the plate keeps the total readable over the cards.
    ui::addImage(m_multiHandResult, path("gamble/title_win.png"), {0, -10});
    ui::addImage(m_multiHandResult, path("common/win_plate.png"), {0, -100});
    m_multiHandCounter = addWinCounter(m_multiHandResult, {0, -100}, 1);
}

void VideoPokerScene::InitMenu() {
    Menu* menu = addChild(Menu::create(), kControls);
    const auto add = [&](const std::string& picture, void (VideoPokerScene::*onTap)()) {
        CVMButton* button = menu->addChild(
            CVMButton::createWithImage(picture + "_01.png", picture + "_02.png", picture + "_03.png"));
        button->setHandler({this, onTap});
        return button;
    };
    // Each stands 10 under the one above it by its own height: the deal, draw and collect pictures are taller
    // than the double's, and would reach over its foot if placed by the double's height.
    const auto addUnder = [&](const Node* above, const char* name, void (VideoPokerScene::*onTap)()) {
        CVMButton* button = add(path("common/button/bt_") + name, onTap);
        const Size size = button->contentSize();
        button->setPosition(winSize().width - size.width - kButtonGap,
                            above->position().y - size.height - kButtonGap);
        return button;
    };
    m_doubleButton = addUnder(m_topBar, "double", &VideoPokerScene::OnDoubleBtnClick);
    m_dealButton = addUnder(m_doubleButton, "deal", &VideoPokerScene::OnDealBtnClick);
    m_drawButton = addUnder(m_doubleButton, "draw", &VideoPokerScene::OnDrawBtnClick);
    m_collectButton = addUnder(m_doubleButton, "collect", &VideoPokerScene::OnCollectBtnClick);
    m_menuButton = add("game/bt_gamemenu", &VideoPokerScene::OnMenuBtnClick);
    m_menuButton->setPosition(20, 485);

    m_settings = addChild(make<SettingsBar>(SettingsBar::Handlers{
                              .toggle = {this, &VideoPokerScene::OnShowHandBtnClick},
                              .coins = {this, &VideoPokerScene::OnBetBtnClick},
                              .hands = {this, &VideoPokerScene::selectMultiHandKind},
                              .speed = {this, &VideoPokerScene::selectMultiHandSpeed},
                          }),
                          kSettingsBar);
    m_settings->showSpeed(m_speed);
}

void VideoPokerScene::SetButtonStatus(ButtonStatus status, SettingsBar::Asked asked) {
    logInfo("SetButton Status - %d", static_cast<int>(status));
    m_status = status;
    m_dealButton->setVisible(status == Ready || status == DealSent);
    m_drawButton->setVisible(status == Dealing || status == Holding || status == Drawing);
    m_collectButton->setVisible(status == Decided || status == Collecting);
    SetBlockLayer(m_isBlocked);

    switch (status) {
        case Ready:
            // A round can be over sooner than that.
            stopActionByTag(kBetLockAction);
            unschedule(&VideoPokerScene::lockBets);
            m_settings->SetBetBtnEnabled(true);
            m_settings->moveDownSetting(asked);
            m_settings->showHandNumber(0);
            m_settings->showWin(0);
            m_cards->showHolds({});
            m_multiHandResult->setVisible(false);
            hideWin();
            m_round = {};
            break;
        case DealSent:
            // The press comes before the frame's schedules: the second counts from the next frame.
            runAction(call([this] { scheduleOnce(&VideoPokerScene::lockBets, kBetLockDelay); }),
                      kBetLockAction);
            break;
        case Dealing:
            m_settings->showHandNumber(1);
            m_settings->moveDownSetting();
            break;
        case Holding:
        case Drawing:
            lockBets();
            m_settings->moveDownSetting(asked);
            break;
        case Collecting: m_cards->showHolds({}); break;
        case Decided: break;
    }
}

void VideoPokerScene::SetBlockLayer(bool block) {
    m_isBlocked = block;
    setTouchEnabled(!block);
    m_menuButton->setEnabled(!block && m_status == Ready);
    m_topBar->TopEnable(!block && m_status == Ready);
    CheckSettingLayer();
}

// The top bar's options drop down over the round's buttons, which rest meanwhile.
void VideoPokerScene::CheckSettingLayer() {
    const bool uncovered = !m_isBlocked && !m_topBar->getOptionButtonState();
    m_dealButton->setEnabled(uncovered && m_status == Ready);
    m_drawButton->setEnabled(uncovered && m_status == Holding);
    m_doubleButton->setEnabled(uncovered && m_status == Decided);
    m_collectButton->setEnabled(uncovered && m_status == Decided);
}

void VideoPokerScene::OnGameEndMultiHand() {
    if (m_made.index == 0) {
        m_payPanel->hideHit();
        return logInfo("OnGameEnd Deal Enable");
    }
    m_cards->showWinners(m_made.scoring);
    SetPayTableHit();
    m_winTitle->ShowWinTitle(m_game, m_made.index);
    m_winCounter->MakeMoneySprite(payOf(m_game, m_made.index, m_bet));
    m_winCounter->setVisible(true);
    playSound(kWinSound);
}

void VideoPokerScene::showMultiHandResult() {
    m_multiHandCounter->MakeMoneySprite(m_round.win);
    m_multiHandCounter->setVisible(true);
    m_multiHandResult->setVisible(true);
}

void VideoPokerScene::hideWin() {
    m_winTitle->ShowWinTitle(m_game, 0);
    m_winCounter->setVisible(false);
}

void VideoPokerScene::hideHandResult() {
    m_cards->showWinners({});
    hideWin();
}

void VideoPokerScene::OnWinMoneyAnimationEnd(Object* counter) {
    if (counter != m_winCounter && counter != m_multiHandCounter) return;
    m_readyAfterJackpot = ui::popupManager().IsExistPopup(PopupKind::JackPot);
    if (!m_readyAfterJackpot) SetButtonStatus(Ready);
}

void VideoPokerScene::CloseJackPotPopup() {
    if (!std::exchange(m_readyAfterJackpot, false) || m_status != Collecting) return;
    SetButtonStatus(Ready);
}

void VideoPokerScene::CloseBigWinPopup() {
    m_winCounter->setVisible(false);
    CMiscFunc::PurgeMemoryLite();
}

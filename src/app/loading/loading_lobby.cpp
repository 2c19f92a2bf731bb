/*
 * Passes the time between a machine and the lobby in a chain of one-shot timers, each step
 * scheduling the next. The delays add up to 3.5 s: 0.5, 0.5, 1.5 and 1. The heavy memory purge
 * falls before the last of them.
 */
#include "app/loading/loading_lobby.h"

#include "app/loading/backdrop.h"
#include "app/lobby/lobby_scene.h"
#include "app/scenes.h"
#include "ui/ui.h"

using namespace engine;

LoadingLobby::LoadingLobby() {
    ui::network().UpdateRevisionCoin();
    scheduleOnce(&LoadingLobby::changeLobby, 0.5f);
}

void LoadingLobby::changeLobby() {
    // Must precede the backdrop, which lays itself out by the window's size when it is made.
    CommonUtils::setDesignResolution();
    addChild(make<app::LoadingBackdrop>());
    m_spinner = ui::addImage(this, ui::kSpinner, winSize().center() - Vec2{0, 200});
    scheduleOnce(&LoadingLobby::ShowLoading, 0.5f);
}

void LoadingLobby::ShowLoading() {
    m_spinner->runAction(repeatForever(rotateBy(2, 360)));
    scheduleOnce(&LoadingLobby::CheckMemory, 1.5f);
}

void LoadingLobby::CheckMemory() {
    CMiscFunc::PurgeMemoryHeavy();
    scheduleOnce(&LoadingLobby::GoLobby, 1);
}

void LoadingLobby::GoLobby() {
    CUserInfo& user = *CUserInfo::sharedInstance();
    // The room and game are forgotten before the lobby is built. m_InVipLobby is kept, as it picks
    // the lobby to return to.
    user.m_RoomNo = 0;
    user.m_GameKind = core::kNoGame;
    user.m_GameType = 0;
    user.m_RoomValue = 0;
    user.m_JackpotAmount = 0;
    app::fadeToScene(LobbySceneNew::scene(user.m_InVipLobby));
}

// The lobby's buttons, and every way from the lobby into a machine.
#include "app/loading/loading_game.h"
#include "app/lobby/common.h"
#include "app/lobby/lobby_scene.h"
#include "app/lobby/middle_layer.h"
#include "app/scenes.h"
#include "core/long_effect.h"
#include "popups/machine/machine_select.h"
#include "videopoker/rules/ranking.h"

using namespace engine;
using namespace app::lobby;
using app::openPopup;

namespace {

// Doubles as the id that CSlotDownloadPopup hands back on closing, which is how
// callbackSlotDownloadPopupClose knows that the video poker list is wanted.
constexpr int kVideoPokerPackage = CSlotDownloadPopup::kVideoPoker;

}  // namespace

void LobbySceneNew::btnClickLobbyMenu(Node* sender) {
    using Button = app::MiddleLayer;
    switch (sender->tag()) {
        case Button::kAdvertisedMachine: return openAdvertisedMachine();
        // Deferred to the next frame. The tap comes before the frame's schedules and actions, so a call from
        // either would still come in the tap's frame: the wait starts among its actions.
        case Button::kSlots: return runAction(call([this] { after(0, [this] { showingSlotLayer(0); }); }));
        case Button::kVideoPoker:
            if (packages().canPlayGame(kVideoPokerPackage)) return showingVideoPokerLayer();
            return CSlotDownloadPopup::show(kVideoPokerPackage, this);
        case Button::kVipRoom: return callBackEnterVipEntry();
        case Button::kTournament:
            // True converts to 1, the number that greetings.cpp passes for the rewards tab, again
            // when there is at least one reward to collect.
            return openPopup(this, PopupKind::Spinathon, player().m_CollectableSpinathonCount >= 1);
        case Button::kSharedPartyButton: return openPopup(this, PopupKind::JackpotParty);
        case Button::kPersonalPartyButton: return openPopup(this, PopupKind::PushJackpotParty);
    }
}

// Asks whether the client has the machine before showing the list, so an unknown machine leaves
// the current view in place under the update popup. callMachinCheck takes these two steps the
// other way round.
void LobbySceneNew::openAdvertisedMachine() {
    const int type = advertisedMachine();
    if (!catalogue().CheckClientHasSlot(type)) return openPopup(this, PopupKind::SlotUpdate);
    showingSlotLayer(type);
    if (catalogue().IsMaintainedSlot(type)) return;
    if (!packages().canPlayGame(type)) return CSlotDownloadPopup::show(type, this, this);
    selectMachine(type);
    CMachineSelectPopup::show(core::kSlotGame, type, this);
}

void LobbySceneNew::callBackBuyChipPopup() { m_topBar->openShopPopup(PopupKind::BuyChip); }

void LobbySceneNew::callBackEnterVipEntry() { openPopup(this, PopupKind::VipEntry); }

// Without a machine select popup: a playable machine is entered at once, one without its package
// gets the download popup, and one under maintenance leaves the player at its place in the list.
void LobbySceneNew::callBackEnterGame(int type) {
    showingSlotLayer(type);
    enterOrDownload(type, packages().canPlayGame(type));
}

void LobbySceneNew::callMachinCheck(int type) {
    showingSlotLayer(type);
    if (!catalogue().CheckClientHasSlot(type)) return openPopup(this, PopupKind::SlotUpdate);
    if (catalogue().IsMaintainedSlot(type)) return;
    if (!packages().canPlayGame(type)) return onDownLoadpopup(type);
    CMachineSelectPopup::show(core::kSlotGame, type, this, PopupPriority::High);
}

// A playable machine is about to replace the lobby, so the list need not be scrolled to it. With
// type 37 and canPlay false, the list scrolls to 37 and the download popup opens over it.
void LobbySceneNew::setCustomFreeSpinCallback(std::string_view, int type, bool canPlay) {
    showingSlotLayer(canPlay ? 0 : type);
    enterOrDownload(type, canPlay);
}

void LobbySceneNew::selectMenuCallback(VipLobbyLayer*, std::string_view, int type, bool canPlay) {
    enterOrDownload(type, canPlay);
}

// The offers were held back while this popup was pending, so both ways of not playing must go
// through initSetOfferSetting, or they would not be queued.
void LobbySceneNew::callBackSuperFreeSpinEnterGame(bool declined, int type) {
    if (declined || catalogue().IsMaintainedSlot(type)) return initSetOfferSetting();
    CMachineSelectPopup::show(core::kSlotGame, type, this);
}

void LobbySceneNew::callbackSlotDownloadPopupClose(int which, int type) {
    if (which == kVideoPokerPackage) showingVideoPokerLayer();
    if (which == 1) showingSlotLayer(type);
}

// Maintenance is tested first, so that such a machine is neither entered nor offered for download.
void LobbySceneNew::enterOrDownload(int type, bool canPlay) {
    if (catalogue().IsMaintainedSlot(type)) return;
    canPlay ? onEnterGame(type) : onDownLoadpopup(type);
}

void LobbySceneNew::onDownLoadpopup(int type) {
    CIOSModule::sendActionLog({.playerId = player().m_UserId,
                               .category = "DOWNLOAD_POPUP",
                               .categoryInfo = std::to_string(type),
                               .action = CMiscFunc::ConvertStorageUnit(CIOSModule::getInternalSpace())});
    CSlotDownloadPopup::show(type, this, this, PopupPriority::High);
}

void LobbySceneNew::onEnterGame(int type) {
    UserDefaults::instance().setInt("last_game_subtype", type);
    leaveFor(core::kSlotGame, type, type);
}

// The selected game goes into the player record as it is, while the loader gets the type that
// poker::gameTypeOf derives from it. For slots, onEnterGame passes one number for both.
void LobbySceneNew::OnVideoPokerSelect() {
    CLongEffectSound::stopAllLongEffect();
    CLongEffectSound::playLongEffect("sound/Common_Popup.mp3");
    const int game = player().m_SelectedGameType;
    leaveFor(core::kVideoPokerGame, game, poker::gameTypeOf(game));
}

// The player record is filled in before the loading scene is made, and the lobby is torn down
// before the fade. By then the timers are stopped and m_InLobby is false, so no greeting can open
// over the loading scene.
void LobbySceneNew::leaveFor(core::GameKind kind, int game, int loaderType) {
    player().m_GameKind = kind;
    player().m_GameType = game;
    UserDefaults::instance().setInt("last_game_idx", kind);
    UserDefaults::instance().setBool("last_game_isset", true);
    removeLobbyScene();
    app::fadeToScene(LoadingGame::scene(loaderType));
}

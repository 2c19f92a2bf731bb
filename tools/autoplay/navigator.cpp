/*
 * Drives the app mostly by taps, each followed by a wait for its effect. A wait that fails throws
 * Stuck from await(), on which the other waits are built. The longer moves chain these steps, and
 * close popups first where one could lie over the next button.
 */
#include "tools/autoplay/navigator.h"

#include "app/app_shell.h"
#include "app/loading/loading_game.h"
#include "app/lobby/lobby_scene.h"
#include "app/lobby/middle_layer.h"
#include "app/lobby/slot_select_layer.h"
#include "app/lobby/video_poker_layer.h"
#include "core/resource_manager.h"
#include "popups/machine/machine_select.h"
#include "popups/machine/slot_download.h"
#include "ui/ui.h"
#include "videopoker/rules/ranking.h"

namespace autoplay {
namespace {

using namespace engine;

constexpr const char* kGuestButton = "btn_guestlogin.png";

}  // namespace

// With 0 seconds it serves as a check of something that must hold already; several callers use it
// so.
void Navigator::await(const std::string& what, const std::function<bool()>& condition, float seconds) {
    if (waitUntil(condition, seconds)) return;
    const CPopupBase* popup = ui::popupManager().top();
    throw Stuck("gave up waiting for " + what +
                (popup ? format(" (under popup %d)", static_cast<int>(popup->GetKind())) : ""));
}

CPopupBase& Navigator::awaitPopup(PopupKind kind) {
    const auto isOnTop = [kind] {
        return ui::popupManager().top() && ui::popupManager().top()->GetKind() == kind;
    };
    const std::string what = format("popup %d", static_cast<int>(kind));
    await(what, isOnTop);
    // Another popup may open on top, or this one close, during the second, so the condition is
    // checked once more after it.
    wait(1);
    await(what + " to stay", isOnTop, 0);
    return *ui::popupManager().top();
}

void Navigator::tapOn(const std::string& what) {
    await(what, [&] { return !Director::instance().isChangingScene() && findNode(what); });
    tap(findNode(what));
}

void Navigator::signIn() {
    AppShell::launch();
    // The lobby is accepted at once, since there may be no guest button to tap when the app
    // remembers the choice.
    await("the login buttons", [this] { return inScene<LobbySceneNew>() || tap(findNode(kGuestButton)); });
    awaitScene<LobbySceneNew>("the lobby");
}

void Navigator::closePopups() {
    constexpr float kQuietSeconds = 4;
    constexpr int kMaxAttempts = 200;
    // Each round gives a popup 4 seconds to show up; the first stretch without one ends the loop.
    for (int attempt = 0; waitUntil([] { return ui::popupManager().top() != nullptr; }, kQuietSeconds);
         ++attempt) {
        // A check, not a wait: it throws once attempt reaches 200, so a popup that won't close
        // can't hold the loop forever.
        await(
            "the popups to end", [&] { return attempt < kMaxAttempts; }, 0);
        wait(0.5f);
        // Asked for again, as the popup may have closed by itself during the wait.
        if (CPopupBase* popup = ui::popupManager().top()) dismiss(*popup, attempt);
    }
}

// By its close button if it has one; otherwise each attempt tries another of its buttons.
void Navigator::dismiss(CPopupBase& popup, int attempt) {
    const std::vector<Node*> buttons = tappableButtons(&popup);
    if (buttons.empty()) return tap(winSize().center());
    const auto close = std::ranges::find_if(
        buttons, [this](Node* button) { return button->name() == "close" || findNode("close.png", button); });
    // With three buttons, attempts 3, 4 and 5 try buttons 0, 1 and 2.
    tap(close != buttons.end() ? *close : buttons[attempt % buttons.size()]);
}

// Back from a machine, the lobby opens on that machine's list, and its back button leads to the big buttons.
// Until the games are installed, the video-poker button offers their download in place of their list.
void Navigator::tapVideoPoker(int game) {
    const auto& lobby = *inScene<LobbySceneNew>();
    Node* back = lobby.childByTag(LobbySceneNew::kTopBarTag)
                     ->childByTag(CTopBaseinterface::kMenuTag)
                     ->childByTag(TOPTAG_BACK);
    // The comma taps the back button and yields false, so the tap is repeated until the big
    // buttons show.
    await("the lobby's big buttons",
          [&] { return lobby.lobbyStatus() == LobbySceneNew::kMainView || (tap(back), false); });
    await("the video-poker button", [this] {
        auto* buttons = find<app::MiddleLayer>();
        return buttons && tap(buttons->childByTag(app::MiddleLayer::kVideoPoker));
    });
    wait(0.5f);
    if (auto* list = find<VideoPokerLayer>()) tap(find<Menu>(list)->childByTag(game));
}

void Navigator::enterMachine(int gameType) {
    const bool isPoker = poker::isGameType(gameType);
    // The poker games share one package, so a single download serves them all.
    const int package = isPoker ? CSlotDownloadPopup::kVideoPoker : gameType;
    const auto isInstalled = [package] { return ResourceManager::sharedInstance()->canPlayGame(package); };
    const auto tapMachine = [&] {
        LobbySceneNew& lobby = awaitScene<LobbySceneNew>("the lobby");
        if (isPoker) return tapVideoPoker(poker::gameOf(gameType));
        lobby.showingSlotLayer(gameType);
        tap(find<CSlotSelectLayer>()->itemOf(gameType));
    };
    // The first tap on a machine that isn't installed leads to its download; the same tap is
    // needed again afterwards to reach the rooms.
    if (!isInstalled()) {
        tapMachine();
        tap(findNode("btn_download.png", &awaitPopup(PopupKind::SlotDownload)));
        await("the download", isInstalled);
        closePopups();
    }

    tapMachine();
    CPopupBase& rooms = awaitPopup(PopupKind::MachineSelect);
    await("a room to choose", [&] {
        const std::vector<Node*> buttons = tappableButtons(&rooms);
        const auto room = std::ranges::find_if(
            buttons, [this](Node* button) { return find<CMachineObject>(button) != nullptr; });
        return room != buttons.end() && tap(*room);
    });
    awaitScene<LoadingGame>("the machine loader");
    await("the machine", [] { return !Director::instance().isChangingScene() && !inScene<LoadingGame>(); });
    // The loader has gone by now, but that alone doesn't prove success: being back in the lobby
    // counts as a failure.
    await(
        "the machine to open", [] { return !inScene<LobbySceneNew>(); }, 0);
}

void Navigator::returnToLobby() {
    closePopups();  // one may have opened by itself since the last move, over the back button
    tapOn("reback_01.png");
    awaitScene<LobbySceneNew>("the lobby");
}

void Navigator::awaitReplies() {
    // Notifications are delivered one to a frame, and each may send another request.
    constexpr int kQuietFrames = 10;
    // One busy check sets the count back to 0, so eleven idle ones in a row are needed.
    int quiet = 0;
    await(
        "the server's replies",
        [&] { return (quiet = ui::network().isIdle() ? quiet + 1 : 0) > kQuietFrames; }, 120);
}

}  // namespace autoplay

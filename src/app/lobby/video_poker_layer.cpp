/*
 * Shows the video-poker games side by side and enters the one chosen. They depend on a single
 * package, so a timer reads its state ten times a second and gives it to every face. A tap opens
 * the choice of a room, and callBackEnterGame then records the game and tells the lobby.
 */
#include "app/lobby/video_poker_layer.h"

#include "app/lobby/common.h"
#include "app/lobby/machine_face.h"
#include "popups/machine/machine_select.h"
#include "popups/machine/slot_download.h"

using namespace engine;
using namespace app::lobby;

namespace {

constexpr int kVideoPokerPackage = CSlotDownloadPopup::kVideoPoker;
constexpr const char* kGames[] = {"jacksor", "deuces", "dd_bonus"};  // numbered from 1
constexpr float kButtonPitch = 240;

}  // namespace

Ref<VideoPokerLayer> VideoPokerLayer::create() {
    return packages().isAvailableMachine(kVideoPokerPackage) ? make<VideoPokerLayer>() : nullptr;
}

VideoPokerLayer::VideoPokerLayer() {
    InitMenu();
    // Without this first call the faces would wait for the timer to learn their state.
    updateDownloadStatus();
    schedule(&VideoPokerLayer::updateDownloadStatus, 0.1f);
    ui::observe(this, "USER_PURGE_LOBBY", &VideoPokerLayer::OnPrepareToExit);
}

void VideoPokerLayer::InitMenu() {
    Menu* menu = addChild(Menu::create());
    for (int game = 1; const char* name : kGames) {
        const std::string stem = picture("middle_layer/videopoker_button/") + name;
        const auto face = make<app::MachineFace>(stem + "_gray.png", stem + ".png");
        // Games 1, 2 and 3 stand at -240, 0 and 240 from the centre. The number is also the tag
        // that a tap passes on, so the order of kGames matters.
        MenuItem* item = menu->addAt(make<app::MachineItem>(face),
                                     ui::centerOf(this, {(game - 2) * kButtonPitch, 25}), 0, game);
        item->setAnchorPoint(kAnchorCenter);
        item->setHandler({this, &VideoPokerLayer::OnClickMenuItem});
        m_faces.push_back(face);
        ++game;
    }
}

void VideoPokerLayer::updateDownloadStatus() {
    const auto package = packages().getSlotInfo(kVideoPokerPackage);
    for (app::MachineFace* face : m_faces) face->showPackage(package);
}

void VideoPokerLayer::OnClickMenuItem(Node* item) {
    // Until the package can be played a tap does nothing; no download is offered here.
    if (packages().canPlayGame(kVideoPokerPackage))
        CMachineSelectPopup::show(core::kVideoPokerGame, item->tag(), this);
}

void VideoPokerLayer::callBackEnterGame(int game) {
    // Must be set before the call, which hands over only the page and not the game.
    player().m_SelectedGameType = game;
    m_lobbyDelegate.call(&VideoPokerDelegate::onClickVideoPorkerMenu, this);
}

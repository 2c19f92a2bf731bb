// What the lobby keeps current while the player looks at it.
#include <filesystem>

#include "app/lobby/common.h"
#include "app/lobby/lobby_scene.h"
#include "app/lobby/middle_layer.h"
#include "app/lobby/scenery.h"
#include "app/tutorial/new_user.h"
#include "net/web/downloader.h"

using namespace engine;
using namespace app::lobby;

namespace {

constexpr float kResultWaitSeconds = 5;
constexpr int kResultRetries = 6;
constexpr std::uintmax_t kLargestErrorPage = 1000;  // bytes

bool advertisedIsNew() { return LobbyServerManager::sharedInstance()->m_currentSlotType != 0; }

}  // namespace

// Does nothing until the user has an index. Of the parties only a personal one is followed here:
// with 0 left it is reset to kNoParty, otherwise its label is refreshed. The other states are
// handled in onSetJackPotparyCheckTime().
void LobbySceneNew::onSetScheduler() {
    if (player().m_UserIdx == 0) return;
    m_networkIcon->refresh();
    if (party().getJackPotPartyState() != kPersonalParty) return;
    player().GetPushJackpotPartyRemainTime() == 0 ? resetJackPotParty(kNoParty)
                                                  : m_middle->refreshPartyLabel();
}

// Jackpot parties

void LobbySceneNew::onSetJackPotparyCheckTime() {
    announcePartyStart("USER_POPUP_JACKPOTPARTY", kSharedParty, PopupKind::JackpotParty);
    announcePartyEnd();
    announcePartyStart("USER_PUSH_JACKPOTPARTY_START", kPersonalParty, PopupKind::PushJackpotParty);

    // Read after the announcements, so that any change they make to the state is seen in the same
    // pass.
    const int state = party().getJackPotPartyState();
    // exchange() stores the new state and returns the old one, so only a change gets past this
    // line: from 1 to 2 goes on, 2 again returns.
    if (std::exchange(m_lastPartyState, state) == state) return;
    if (party().m_PartyPopupShown && party().m_PartyEvent == "USER_PUSH_JACKPOTPARTY_END") {
        party().InitJackpotPartyAllClear();
        NotificationCenter::instance().post("USER_PUSH_JACKPOTPARTY_END");
    }
    if (state == kNoParty) {
        resetJackPotParty(kNoParty);
    } else if (state == kPartyAhead && party().GetJackPotPartyRemainTime() == 0) {
        resetJackPotParty(kSharedParty);
    } else {
        m_middle->refreshPartyLabel();
    }

    schedule(&LobbySceneNew::onSetJackPotparyCheckTime);  // every frame from now on
    if (player().m_TutorialMode == 1 && !player().m_IsNewUser) checkTutorialMode();
}

void LobbySceneNew::resetJackPotParty(int state) {
    // Stored first, so that the new state is already in the shared party info when the middle
    // layer is refreshed.
    party().SetJackPotPartyState(state);
    m_middle->setJackPotParty();
}

// The tournament

void LobbySceneNew::onSetSpinathon() {
    // Shows the time left. At 0 the method stops its own schedule and resets the retry count. The
    // result is asked for 5 s later, provided that a tournament has an index and the player is in
    // the lobby.
    const std::int64_t left = player().GetSpinathonRemainTime();
    m_middle->showTournamentTime(left);
    TextureCache::instance().purge();
    if (left > 0) return;

    unschedule(&LobbySceneNew::onSetSpinathon);
    m_spinathonResultTries = 0;
    const bool oneHasEnded = player().GetSpinathonIdx() != 0;
    if (oneHasEnded && player().m_InLobby)
        scheduleOnce(&LobbySceneNew::callSpinathonEndpopup, kResultWaitSeconds);
}

void LobbySceneNew::callSpinathonEndpopup() {
    ui::network().GetSpinathonResult(
        player().GetSpinathonIdx(),
        {this, &LobbySceneNew::checkSpinathonEndpopup, &LobbySceneNew::failSpinathonEndpopup});
}

void LobbySceneNew::checkSpinathonEndpopup(CPacketData& reply) {
    // The two leading values are not used, but they must be read to reach the two numbers behind
    // them.
    reply.ReadBigInt();
    reply.ReadBigInt();
    const bool ready = reply.ReadInt() >= 1;
    const bool worthShowing = reply.ReadInt() != 0;
    if (ready && worthShowing) return app::openPopup(this, PopupKind::SpinathonEnd);
    // Reached when there is nothing to show yet. A ready result, or six retries used up, ends in a
    // plain refresh; otherwise the question is repeated after 5 s. With the first request that
    // makes seven at most, the last one at least 35 s after the countdown ended.
    if (ready || m_spinathonResultTries >= kResultRetries) return updateLobbyInfo();
    ++m_spinathonResultTries;
    scheduleOnce(&LobbySceneNew::callSpinathonEndpopup, kResultWaitSeconds);
}

// The advertised machine

// The newest one that is open stands in for one under maintenance.
int LobbySceneNew::advertisedMachine() {
    // The tutorial's machine comes before all others. After it the player's m_NewSlotType counts,
    // and 0 there falls back to the catalogue's newest.
    if (player().m_TutorialMode != 0) return TutorialnewUser::kGameType;
    const int type =
        player().m_NewSlotType != 0 ? player().m_NewSlotType : CSlotInfoManager::GetNewSlotType();
    if (!catalogue().IsMaintainedSlot(type)) return type;
    const std::vector<int> open = catalogue().GetNewestSortOrder(true);
    // With no machine open, the one under maintenance is kept; front() must not be called on an
    // empty list.
    return open.empty() ? type : open.front();
}

// One that is newer than this app has no thumbnail here.
void LobbySceneNew::OnPasteNewSlotBtnBG() {
    const int type = advertisedMachine();
    const int newestKnown = CSlotInfoManager::GetNewSlotType();
    // Type numbers are compared as ages. If the advertised type is 120 and the newest known is
    // 118, the picture of 118 is shown until the download for 120 arrives.
    m_middle->showAdvertised(catalogue().GetSlotThumbImgPathByType(std::min(type, newestKnown)),
                             advertisedIsNew());
    if (type > newestKnown)
        HTTPDownloader::sharedInstance()->addRequest({{"url", player().m_NewSlotUrl}}, this,
                                                     &LobbySceneNew::BGDownloadCompleted);
}

void LobbySceneNew::BGDownloadCompleted(const net::TextMap& result) {
    const std::string path = net::textOf(result, "localURL");
    std::error_code missing;
    // This form of file_size() reports a missing file through the error code instead of throwing.
    const std::uintmax_t size = std::filesystem::file_size(path, missing);
    // A file of 1000 bytes or less is taken for an error page. Then, as with a missing file, the
    // thumbnail already shown stays.
    if (!missing && size > kLargestErrorPage) m_middle->showAdvertised(path, advertisedIsNew());
}

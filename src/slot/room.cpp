/*
 * Runs what the machines have in common around their spins: entering and leaving, the login
 * values, the notices they answer to, sounds, and the record of features and spin timings. Login
 * data sets the bet, the jackpots and the rates; a later login renews the room's values without
 * touching the bet. While someone listens for finished spins, StartTimeline() opens a timing, the
 * Mark methods and TraceSpin() fill it, and CloseTimeline() hands it out. Leaving settles what is
 * owed before it reports the player's coins and goes to the lobby.
 */
#include "slot/room.h"

#include <algorithm>
#include <filesystem>

#include "core/misc_func.h"
#include "core/resource_manager.h"
#include "core/slot_info_manager.h"
#include "core/sound.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "hud/game_top.h"
#include "hud/super_free_spin.h"
#include "net/bridges/ios_module.h"
#include "popups/win/big_win.h"
#include "popups/win/jackpot.h"
#include "slot/depths.h"
#include "slot/detail.h"
#include "slot/free_spin_event.h"
#include "slot/layout.h"
#include "ui/popup_manager.h"

namespace slot {

using namespace detail;

namespace {

constexpr int kThinnedDivisor = 10;
constexpr engine::Vec2 kBadgePosition{653, 0};

}  // namespace

// Held to at least 1, so a time taken here is never 0.
std::int64_t nowMs() {
    return std::max<std::int64_t>(static_cast<std::int64_t>(CMiscFunc::GetTimer(false)), 1);
}

// Looks at the running scene's direct children alone: a room nested deeper isn't found. Null
// without a scene or a room in it.
Room* Room::current() {
    if (const engine::Scene* scene = engine::Director::instance().runningScene()) {
        for (const auto& child : scene->children()) {
            if (auto* room = dynamic_cast<Room*>(child.get())) return room;
        }
    }
    return nullptr;
}

Room::Room(engine::Node& host, const Title& title)
    : m_Title(title),
      m_GameSubType(title.gameType),
      m_Folder(ResourceManager::applyResourcePath(title.folder)),
      m_Host(host) {
    KeepPictures();
}

// The references kept in m_Pictures hold the textures until prepareExit() clears them, so a
// popup's pictures needn't be decoded in the middle of a spin.
void Room::KeepPictures() {
    KeepPicturesOf(m_Folder, m_Folder + "/");
    // A big win of any grade, or the jackpot, may come with any spin.
    const std::string assets = engine::Files::instance().assetFolder();
    for (const char* folder : {CBigWinPopup::kFolder, CJackPotPopup::kFolder})
        KeepPicturesOf(assets + folder, folder);
}

// From the folder on disk; `named` is how the game names what lies in it.
void Room::KeepPicturesOf(const std::string& folder, const std::string& named) {
    engine::TextureCache& textures = engine::TextureCache::instance();
    // With an error code the walk doesn't throw when the folder is missing or can't be read: it
    // ends there, and the pictures loaded so far stay.
    std::error_code failed;
    for (std::filesystem::recursive_directory_iterator file(folder, failed), end; !failed && file != end;
         file.increment(failed)) {
        const std::filesystem::path& path = file->path();
        if (path.extension() != ".png" && path.extension() != ".jpg") continue;
        const std::string picture = named + std::filesystem::relative(path, folder, failed).generic_string();
        if (auto texture = textures.load(picture)) m_Pictures.push_back(std::move(texture));
    }
}

Room::~Room() {
    // The effects listener captures this room, so it has to go before the room does.
    core::sound().StopListening(this);
    LogVisit(engine::format("Slot Exit : %d", m_GameSubType), "EXIT");
}

// All observers are registered under the host, which lets prepareExit() remove them with a single
// call. Their handlers capture the room.
void Room::Observe(std::string_view name, engine::Callback<engine::Object*> handler) {
    engine::NotificationCenter::instance().addObserver(&m_Host, name, std::move(handler));
}

void Room::OpenRoom() {
    fitScreen();
    m_Host.setContentSize(kScreen);
    Observe("USER_POPUP_CREATE_BUYCHIP", [this] { OnCreateBuyChipPopup(); });
    Observe("USER_POPUP_CREATE_SETTING", [this] { OnCreateSettingPopup(); });
    Observe("USER_CLOSE_RECOMMEND", [this] { OnAfterPurchase(); });
    Observe("USER_CLOSE_BUY_CHIP", [this] { OnAfterPurchase(); });
    Observe("USER_EXIT_GAME", [this] { prepareExit(); });
    Observe("USER_POPUP_DISCONNECTION", [this] { OnDisconnectPopup(); });
    Observe("USER_NETWORK_RELOGIN", [this] { OnLoginEvent(); });
    Observe("USER_JACKPOTPARTY_START", [this] { OnJackpotPartyStart(); });
    Observe("USER_JACKPOTPARTY_END", [this] { OnJackpotPartyEnd(); });
    Observe("USER_POPUP_JACKPOTPARTY", [this] { showJackpotPartyPopup(); });
    Observe("USER_SPINATHON_SHOW", [this] { showSpinathonPopover(); });
    Observe("USER_SPINATHON_HIDE", [this] { hideSpinathonPopover(); });
    Observe("USER_CLOSE_BIGWIN", [this] { OnBigWinClose(); });
    Observe("USER_CLOSE_JACKPOT", [this] { OnJackPotClose(); });
    Observe("USER_CLOSE_LEVELUP", [this] { OnLevelUpClose(); });
    core::random().seed(CMiscFunc::GetLocalTime());
    RequestOfferInfo();
}

// Sets m_TopBar, which prepareExit() needs for the way to the lobby. The bar keeps a function that
// asks this room whether a feature is holding up the tournament.
engine::Ref<engine::Node> Room::MakeTopBar() {
    const auto bar = CGameTopInterface::create();
    bar->setMyPot(true);
    bar->InitMyPot();
    bar->repeatAction1_ShowPanel();
    bar->holdTournamentWhile([this] { return HoldsTournament(); });
    bar->setPosition(0, kScreen.height - bar->getTopSize().height);
    m_TopBar = bar;
    return bar;
}

// During a free-spin event the event fixes the bet and the reels spin automatically, so the player
// isn't asked for one. Otherwise the question comes 0.2 seconds later.
void Room::GreetPlayer(engine::Node& badgeParent) {
    if (const auto event = FreeSpinEvent::running()) {
        OnSpinathonHide();
        m_SuperFreeSpinBadge = badgeParent.addAt(CSuperFreeSpin::create(), kBadgePosition, kWinEffectDepth);
        m_LineBet = event->bet;
        m_IsAuto = true;
        m_LastStopTime = nowMs();
        SetSuperFreeSpinEnabled(false);
    } else {
        // While this is scheduled under kAskForBet, IsAtRest() is false, so nobody takes the
        // machine for ready just before the question appears.
        m_Host.scheduleOnce(kAskForBet, 0.2f, [this] {
            CSlotInfoManager::sharedInstance()->IsJackpotAvailable(m_GameSubType) ? showBetSelectPopup()
                                                                                  : CheckOverBet();
        });
    }
    if (party().m_PartyActive) {
        party().m_PartyPopupShown = true;
        m_Host.after(0.1f, [this] { showJackpotPartyPopup(); });
    }
}

// The room's values come first: SetSlotProfit() builds on the rates that TakeRoomValues() has
// stored. It steps in when the login's ratios equal a default Ratios, and puts the title's own in
// their place.
void Room::SetLoginData(const LoginData& login) {
    TakeRoomValues(login);
    if (login.rates.ratios == Ratios{}) SetSlotProfit();
    m_RoomIdx = login.roomIdx;
    m_RoomOption = login.roomOption;
    m_BoostBalance = login.boostBalance;
    m_Jackpot = login.jackpotMoney;
    // The tiers are written over the existing elements and the list isn't grown, so it must have
    // room for as many as the login brings.
    std::ranges::transform(login.multiJackpotTiers, m_MultiJackpot.begin(),
                           [](Money chips) { return chips * kTierScale; });
    OnJackpotPartyStart();

    m_BetLevel = GetSlotLevel(login.baseBet);
    // A running event's bet takes precedence over the room's base bet. The player's m_SlotBet is
    // copied from the result further down, so it has to be settled by then.
    const auto event = FreeSpinEvent::running();
    m_LineBet = event ? event->bet : login.baseBet;
    SetJackpotValue();
    UpdateBetLineCount();
    player().m_SlotBet = static_cast<int>(m_LineBet);
    player().m_SlotBetIndex = m_BetLevel;

    m_SpinState = SpinState::Idle;
    core::sound().StopAllEffect();
    core::sound().PlayInstanceSound("sound/Common_JoinRoom.mp3");
    m_IsFullJackpotShare = player().m_RoomChangeFlag;
    LogVisit(engine::format("Slot Enter : %d", m_GameSubType), "ENTER");
    // The player and the room share one random key for this visit; prepareExit() sends the room's
    // copy with the exit.
    player().m_SlotLoginValue = m_SessionKey = CMiscFunc::SafeRandom();
}

// The part of a login that the first one and a later one have in common. It leaves the bet and the
// jackpots alone, so a renewed login doesn't change them in mid-game.
void Room::TakeRoomValues(const LoginData& login) {
    m_RoomBaseBet = login.baseBet;
    m_JackpotDivisor = login.jackpotDivisor;
    if (winRatio().IsSlotJackpotRatioAjust(login.jackpotCheckValue, login.jackpotCheckTotal)) {
        // Raises the divisor to 10 at least: 4 becomes 10, while 25 stays.
        m_JackpotDivisor = std::max(m_JackpotDivisor, kThinnedDivisor);
    }
    TakeRates(login.rates);
    m_EnterTime = nowMs();
    m_IsLogin = true;
}

// Keeps the rates whole in m_ServerRates and copies the two ratios in use into fields of their
// own, which SetSlotProfit() can change separately.
void Room::TakeRates(const Rates& rates) {
    m_ServerRates = rates;
    m_SlotProfitRatio1 = rates.ratios.hit;
    m_SlotProfitRatio2 = rates.ratios.freeSpin;
}

// Under the quirk just the two ratios in use become the title's, and m_ServerRates stays as
// received. Otherwise the title's ratios go into both, and the remaining rates are kept.
void Room::SetSlotProfit() {
    if (m_Title.quirks.keepsServerRatios) {
        m_SlotProfitRatio1 = m_Title.defaultRatios.hit;
        m_SlotProfitRatio2 = m_Title.defaultRatios.freeSpin;
        return;
    }
    Rates rates = m_ServerRates;
    rates.ratios = m_Title.defaultRatios;
    TakeRates(rates);
}

// Logs in again if the room isn't logged in, then catches up on the events. The pending refresh is
// cleared as it is read, so one request answers it.
void Room::OnLoginEvent() {
    if (!m_IsLogin) {
        checkSoundResources(engine::format("ole %d/%d", m_RoomIdx, m_GameSubType));
        network().SlotLogin(m_RoomIdx, m_GameSubType,
                            {&m_Host, [this](CPacketData& reply) { OnReceive_SlotLogin(reply); },
                             [this] { OnFailure_SlotLogin(); }});
    }
    if (std::exchange(party().m_PartyRefreshPending, false)) {
        network().UpdatePushJackpotParty(m_RoomIdx, m_GameSubType);
    }
    if (const auto event = FreeSpinEvent::running(); event && !event->isSuper) {
        network().CheckCustomFreeSpinEvent(
            {&m_Host, [this](CPacketData& reply) { OnReceive_CustomFreeSpinEvent(reply); }});
    }
    if (party().m_PartyActive && !m_Title.quirks.reLoginSkipsParty) network().GetJackpotPartyInfo();
}

void Room::OnReceive_SlotLogin(CPacketData& reply) {
    const auto login = LoginData::read(reply);
    // A reply that can't be read changes nothing, and m_IsLogin stays as it was.
    if (!login) return;
    // Saved beforehand because TakeRoomValues() overwrites them. For titles with the quirk
    // m_ServerRates gets its former ratios back, while the ratios in use remain those of the
    // reply.
    const Ratios server = m_ServerRates.ratios;
    TakeRoomValues(*login);
    if (m_Title.quirks.keepsServerRatios) m_ServerRates.ratios = server;
}

// Runs once; later calls return at the flag. The banked win is captured and the spin settled
// before SlotExit() sends the player's coins.
void Room::prepareExit() {
    if (m_IsLeaving) return;
    if (m_Banked > 0) CaptureWin(TakeBankedWin());
    SettleSpin();
    EndTimeline();
    m_IsLeaving = true;
    // What the scene no longer shows goes before the lobby's pictures come.
    m_Pictures.clear();
    if (const auto event = FreeSpinEvent::running()) event->end();
    network().SlotExit(m_RoomIdx, player().m_Coin, m_SessionKey);
    // From here on no notice reaches the room.
    engine::NotificationCenter::instance().removeAllObservers(&m_Host);
    // The spin count has to be logged before the next line resets it.
    LogVisit(engine::format("Slot Spin(P) : %d", winRatio().SlotTotalSpinCounter()), "EXIT");
    winRatio().Reset_PlayConter();
    engine::logInfo("Slot Exit");
    m_TopBar->GoToLobby();
}

void Room::LogVisit(const std::string& what, const char* action) const {
    CIOSModule::logPlayerAction(what, std::to_string(m_LineBet), action, std::to_string(m_RoomIdx));
}

void Room::checkSoundResources(const std::string& text) {
    if (!player().m_SoundLogOn) return;
    CIOSModule::sendSoundLog({.playerId = player().m_UserId,
                              .categoryInfo = "SLOT",
                              .action = "SOUND",
                              .actionInfo = text,
                              .coin = std::to_string(Money{player().m_Coin}),
                              .actionDetail = std::to_string(Money{player().m_ServerCoin})});
}

std::string Room::Path(std::string_view file) const { return (m_Folder + "/").append(file); }

int Room::PlayInstanceSound(std::string_view name, bool loop) const {
    return core::sound().PlayInstanceSound(Path(m_SoundFolder).append(name), loop);
}

void Room::PlayBackgroundMusic(std::string_view name, bool loop) const {
    core::sound().PlayBackGroundMusic(Path(m_SoundFolder).append(name), loop);
}

bool Room::CheckPopupList() { return ui::popupManager().IsExistPopup(); }

// True when nothing runs, is owed, would go on by itself or waits for an answer. A banked win
// counts as owed even when a tap is asked for, unlike a win still unreported or uncredited.
bool Room::IsAtRest() const {
    // Asked for a tap, what the last spin still owes does not count: the next spin's start settles it.
    const bool owes = ((m_Unreported || m_Uncredited != 0) && !m_AsksForATap) || m_Banked != 0;
    const bool playsOn = m_IsAuto || m_FreeSpinLeft > 0 || !IsPaidSpin() || CurrentFeature() != kBaseGame;
    const bool asks = CheckPopupList() || m_Host.isScheduled(kAskForBet) || m_IsOfferPending;
    return m_IsLogin && !IsBusy() && !owes && !playsOn && !asks;
}

// Each call during a feature renews the time, so the hold afterwards runs kAfterFeatureMs from the
// last call that saw the feature, not from its actual end. If no call has seen one, there is no
// hold.
bool Room::HoldsTournament() const {
    if (CurrentFeature() != kBaseGame || m_FreeSpinLeft > 0 || !IsPaidSpin()) {
        m_FeatureSeenMs = nowMs();
        return true;
    }
    return m_FeatureSeenMs && nowMs() - *m_FeatureSeenMs < kAfterFeatureMs;
}

// Free spins take precedence: a special mode within them still counts as "free_spins".
std::string Room::CurrentFeature() const {
    if (m_FreeSpinMode) return "free_spins";
    return m_IsSpecialMode ? "respin" : kBaseGame;
}

// Counts a feature before the room's mode shows it. Calling this with "respin" in the base game
// adds one and notes the name, so WatchFeature() doesn't add another when the mode changes. A
// second call before then does add one, though the name is noted once.
void Room::CountFeature(const std::string& name) {
    if (name == m_Feature) return;
    if (std::ranges::find(m_CountedAhead, name) == m_CountedAhead.end()) m_CountedAhead.push_back(name);
    ++m_FeatureCounts[name];
}

void Room::WatchFeature() {
    std::string feature = CurrentFeature();
    if (feature == m_Feature) return;
    const bool counted = std::ranges::find(m_CountedAhead, feature) != m_CountedAhead.end();
    if (!counted && feature != kBaseGame) ++m_FeatureCounts[feature];
    // The notes hold for one change of feature; the next entry into the same one counts again.
    m_CountedAhead.clear();
    m_Feature = std::move(feature);
}

// The first listener gets the spin at once, without timings. The other gets it when the timeline
// closes, because reels, sounds and the win may still be marked until then.
void Room::TraceSpin(const Window& window, Money lineWin) {
    SpinTrace spin{CurrentFeature(), m_LineBet, window, lineWin};
    if (m_OnSpinTraced) m_OnSpinTraced(spin);
    if (!m_OnSpinOver) return;
    // Outside a timed spin, as in a feature that evaluates without spinning, it is over at once.
    if (m_Timing) {
        m_Timing->spins.push_back(std::move(spin));
    } else {
        m_OnSpinOver(spin);
    }
}

// The frame of now within the timed spin.
std::optional<int> Room::TimelineFrame() const {
    if (!m_Timing) return std::nullopt;
    return static_cast<int>(engine::Director::instance().frameCount() - m_Timing->start);
}

// Closes the last spin's timing first, so that its spins go out before a new start frame is set.
// Without a listener for finished spins nothing is timed and the Mark methods do nothing.
void Room::StartTimeline() {
    CloseTimeline(true);
    if (!m_OnSpinOver) return;
    m_Timing = Timing{.start = engine::Director::instance().frameCount()};
    core::sound().ListenToEffects(this, [this](std::string_view path) {
        // Keeps the file's name without its folder: "a/b/stop.mp3" is noted as "stop.mp3", and a
        // path without a slash is kept whole.
        const std::size_t slash = path.find_last_of('/');
        if (const auto frame = TimelineFrame())
            m_Timing->at.sounds.emplace_back(*frame, path.substr(slash == path.npos ? 0 : slash + 1));
    });
}

// The first stop holds unless MarkReelRunning() has since been called for the reel. Noted at frame
// 90 and set running again, it takes a new stop at 150; one more call at 160 is ignored. Marking
// reel 2 first makes the list three long, with the first two empty.
void Room::MarkReelAtRest(int reel) {
    const auto frame = TimelineFrame();
    if (!frame || reel < 0) return;
    std::vector<std::optional<int>>& reels = m_Timing->at.reels;
    if (std::ssize(reels) <= reel) reels.resize(reel + 1);
    std::vector<bool>& runsAgain = m_Timing->runsAgain;
    const bool restsAnew = reel < std::ssize(runsAgain) && runsAgain[reel];
    if (reels[reel] && !restsAnew) return;
    reels[reel] = frame;
    if (restsAnew) runsAgain[reel] = false;
}

// Only a reel that has already stood is noted: at a spin's start there is nothing to replace, and the spin
// before keeps what it had.
void Room::MarkReelRunning(int reel) {
    if (!m_Timing || reel < 0 || reel >= std::ssize(m_Timing->at.reels) || !m_Timing->at.reels[reel]) return;
    std::vector<bool>& runsAgain = m_Timing->runsAgain;
    if (std::ssize(runsAgain) <= reel) runsAgain.resize(reel + 1);
    runsAgain[reel] = true;
}

// Only after the spin has been evaluated: before, what shows is what the last one won.
void Room::MarkWinShown() {
    if (const auto frame = TimelineFrame(); frame && !m_Timing->spins.empty() && !m_Timing->at.shown)
        m_Timing->at.shown = frame;
}

// Keeps the first frame for each name; repeats within the same timing are ignored.
void Room::MarkMoment(std::string_view name) {
    const auto frame = TimelineFrame();
    if (!frame) return;
    auto& moments = m_Timing->at.moments;
    if (std::ranges::find(moments, name, &std::pair<std::string, int>::first) == moments.end())
        moments.emplace_back(name, *frame);
}

// Does nothing until the spin has been evaluated. The frame at which the next spin could start is
// noted once, but the timing stays open until the win is reported and credited, so later sounds
// and moments still get in.
void Room::WatchSpin() {
    if (!m_Timing || m_Timing->spins.empty()) return;
    SpinTimeline& at = m_Timing->at;
    if (!at.free && TakesNextSpin()) at.free = TimelineFrame();
    if (at.free && !m_Unreported && m_Uncredited == 0) CloseTimeline(false);
}

// Watches once more before closing, so that a spin which has just become free gets its frame. One
// that isn't free yet goes out without it.
void Room::EndTimeline() {
    WatchSpin();
    CloseTimeline(false);
}

// When the next spin starts, this one was free to by then.
void Room::CloseTimeline(bool nextStarts) {
    if (!m_Timing) return;
    // Emptied before the listeners are called: if one of them closes the timeline again, there is
    // nothing left to close. From here TimelineFrame() has no frame to give, which is why the next
    // step counts from timing.start itself.
    Timing timing = std::move(*std::exchange(m_Timing, std::nullopt));
    core::sound().StopListening(this);
    if (nextStarts && !timing.at.free)
        timing.at.free = static_cast<int>(engine::Director::instance().frameCount() - timing.start);
    // All spins traced during one timing get the same timeline. For a window of five reels of
    // which three were marked, the list grows to five with the last two empty.
    for (SpinTrace& spin : timing.spins) {
        spin.at = timing.at;
        // A reel that never ran keeps its place, the last ones' too.
        if (std::ssize(spin.at.reels) < spin.window.reels()) spin.at.reels.resize(spin.window.reels());
        if (m_OnSpinOver) m_OnSpinOver(spin);
    }
}

// Each call uses up one script, in the order they were queued. It leaves the queue before it runs,
// so one that queues another doesn't disturb it. Without scripts the caller gets nothing.
std::optional<Stops> Room::TakeScriptedStops(const Strips& strips) {
    if (m_Scripts.empty()) return std::nullopt;
    const Script script = std::move(m_Scripts.front());
    m_Scripts.pop_front();
    return script(strips);
}

}  // namespace slot

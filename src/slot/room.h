// The room's side of a machine: the session, bets, charges, reports, settlement, jackpots, events and offers.
// It is no node and knows no reels, so a machine of any make derives from it beside its layer.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/menu.h"
#include "engine/node.h"
#include "net/records.h"
#include "popups/machine/bet_select.h"
#include "popups/shop/recommend_delegate.h"
#include "slot/rules/strips.h"
#include "slot/title.h"
#include "ui/popup_base.h"

class CGameTopInterface;
class CSuperFreeSpin;

namespace slot {

// The milliseconds in which a machine keeps its times, from 1 on. Wider than an int, which a clock that has
// run for 25 days would pass.
std::int64_t nowMs();

enum class SpinState {
    Waiting,  // for the room's values
    Idle,
    Spinning,  // from the start of a spin until the title has shown its result
};

// Whether free spins are on, and nothing more: a title's own modes are fields of its own. Only the room's way
// into free spins and out of them sets it.
class FreeSpinFlag {
public:
    constexpr operator bool() const { return m_on; }

private:
    friend class Room;
    constexpr FreeSpinFlag& operator=(bool on) {
        m_on = on;
        return *this;
    }

    bool m_on = false;
};

struct WonJackpot {
    Money share = 0;  // of the pool
    Money myPot = 0;  // with the top tier or the only one
    int tier = net::kNoJackpotTier;
};

// When things happened in a spin, in frames from the one that started it.
struct SpinTimeline {
    std::vector<std::optional<int>>
        reels;                    // each reel at its last rest, bounce and all; by index, cells of a grid too
    std::optional<int> shown;     // the win first on show; never for a spin that showed none
    std::optional<int> credited;  // the win first in the balance; never for one that paid none
    std::optional<int> free;      // the next spin may start: as auto-play would, while it is on
    std::vector<std::pair<std::string, int>> moments;  // the title's own, each name at its first time
    std::vector<std::pair<int, std::string>> sounds;   // the effects it started, by file name
};

struct SpinTrace {
    std::string mode;
    Money lineBet = 0;
    Window window;
    Money lineWin = 0;
    SpinTimeline at;  // only once the spin is over (Room::m_OnSpinOver)
};

class Room : public PopupDelegate, public CSpecialBonusDelegate, public CBetSelectPopupDelegate {
public:
    static constexpr const char* kBaseGame = "base";

    // The one in the running scene, if any.
    static Room* current();

    Room(engine::Node& host, const Title& title);
    Room(const Room&) = delete;
    virtual ~Room();

    // Session (room.cpp)

    // Sets the screen's resolution, the observers and the generator's seed, and asks for the offers.
    void OpenRoom();
    // The top bar, in place; the host adds it.
    engine::Ref<engine::Node> MakeTopBar();
    // Once the screen stands: starts a granted event, with its badge on `badgeParent`, or asks for the bet.
    void GreetPlayer(engine::Node& badgeParent);
    virtual void SetLoginData(const LoginData& login);
    // Settles whatever is owed and returns to the lobby.
    virtual void prepareExit();
    void OnClickOverBetQuit() { prepareExit(); }
    engine::Node& host() const { return m_Host; }

    // A file of the title's package; the sounds are those in its sound folder.
    std::string Path(std::string_view file) const;
    int PlayInstanceSound(std::string_view name, bool loop = false) const;
    void PlayBackgroundMusic(std::string_view name, bool loop = true) const;
    // Writes to the event log, if the server has switched that on.
    static void checkSoundResources(const std::string& text);
    static bool CheckPopupList();

    // Bets (room_bets.cpp)

    virtual Money TotalBet() const { return m_LineBet * m_LineCount * m_Title.machine.reelSets; }
    int GetSlotLevel(Money lineBet) const { return betLevel(m_Title.betLevels, lineBet); }
    // From the bet popup; `choice` is 0 to 4.
    void CallBackSetSelectedBet(int choice) override;
    // The line bet of the popup's choice, refused (false) as SetLineBet refuses it.
    bool ChooseBet(int choice);
    // Refreshes the jackpot and the texts and warns of an over-bet. Refused (false) while a spin is played.
    bool SetLineBet(Money lineBet);
    // The same without the warning, for a bet that a spin plays at once.
    bool ChangeLineBet(Money lineBet);
    engine::Ref<CPopupBase> MakeBetSelectPopup();
    void showBetSelectPopup();
    void CheckOverBet();

    // Starting a spin (room_spins.cpp): MayStartSpin(), ChargeSpin(), and then the reels run.

    // Settles the last spin, checks the bet and the chips, and ends a granted event that has run out.
    bool MayStartSpin();
    // Takes and reports the bet or one of the event's spins, and sets Spinning. A spin that the player did
    // not start (`tracked` false) stays out of a new player's tracked spin count.
    void ChargeSpin(bool tracked = true);
    bool IsPaidSpin() const { return !m_FreeSpinMode && !m_IsSpecialMode && !IsSuperFreeSpin(); }
    // Whether a result now is one of a feature, free spins or a respin, as a granted event's report tells.
    virtual bool IsFeatureSpin() const { return m_FreeSpinMode || m_IsSpecialMode; }
    static bool IsSuperFreeSpin();
    // An event's badge, back after a feature only while the event has spins left to play: a spent one ends
    // at the next spin, and its badge with it.
    void ShowEventBadge();
    bool CheckIndividualBoost() const;
    void SlotProfitAdjust(bool spending);
    JackpotOdds GetJackpotOdds(PartyCut partyCut = PartyCut::None) const;

    // Free spins (room_spins.cpp), the only writers of m_FreeSpinMode.

    // What free spins do with auto-play: turn it on or off for their length, or keep it as it is; each of
    // these keeps the player's setting for their end. AsItWas neither touches nor keeps it.
    enum class AutoPlay { On, Off, Kept, AsItWas };
    // `count` more free spins, which start by themselves. The player's setting is kept as the first award
    // finds it, so a re-trigger inside them keeps the one from before.
    void BeginFreeSpins(int count, AutoPlay autoPlay = AutoPlay::On);
    // For free spins that a spin wins but that begin a while later: the player's setting is kept as the
    // spin finds it, and the auto button is out of use until they begin, as it is through them.
    void AwaitFreeSpins();
    // None left, and, unless they began with AsItWas, auto-play as the player had it before them.
    void EndFreeSpins(AutoPlay autoPlay = AutoPlay::On);
    // For a respin inside them: off for its length, with the spins left kept, and then on again.
    void PauseFreeSpins() { m_FreeSpinMode = false; }
    void ResumeFreeSpins() { m_FreeSpinMode = true; }
    // For a bonus that leads into free spins later, or plays without them: HoldAutoPlay() keeps the
    // player's setting as free spins would, and RestoreAutoPlay() brings it back; with UnlessTurnedOff it
    // stays off if the player has turned it off meanwhile, as after a respin that they may stop.
    enum class Restore { Always, UnlessTurnedOff };
    void HoldAutoPlay(AutoPlay autoPlay);
    void RestoreAutoPlay(Restore restore = Restore::Always) {
        m_IsAuto = m_IsAutoBeforeBonus && (restore == Restore::Always || m_IsAuto);
    }

    // Settlement (room_wins.cpp). Capture each win once, as soon as it is known. It is then reported once and
    // credited once, by whichever comes first: the title's own call, a big win's or a jackpot's popup, the
    // next spin or leaving. So a delayed SettleWin() can never lose a win or pay it twice.

    void CaptureWin(Money win);
    void ReportWin();
    void ScoreWin(Money win) {
        CaptureWin(win);
        ReportWin();
    }
    // Reports what is still unreported, and adds what is still uncredited to the player's chips.
    void SettleWin();
    // The same for so much of what is uncredited; the rest waits for its own credit.
    void SettlePart(Money amount);
    // For a series that pays at its end: a banked win outlasts the next spin. Leaving pays it as it stands;
    // otherwise take it, and capture what it comes to.
    void BankWin(Money win) { m_Banked += win; }
    Money BankedWin() const { return m_Banked; }
    Money TakeBankedWin() { return std::exchange(m_Banked, 0); }
    // The player's chips with what is captured but not yet credited.
    Money Balance() const;

    // Captures the spin's jackpot and reports it; again in the same spin, it only returns the same. A tiered
    // machine calls it when it scores, and captures the tier's fixed part as an ordinary win. A tier can be
    // won `multiplied` times over, which its pool pays. A party's top jackpot ends the party as it is
    // captured, or with `partyEndsLater` at the title's EndUsedParty(), and at the latest as the spin
    // settles; on a title whose jackpot leaves the party's end to the server, never.
    WonJackpot CaptureJackpot(int tier = net::kNoJackpotTier, int multiplied = 1,
                              bool partyEndsLater = false);
    void EndUsedParty();
    // The flag that a jackpot's report carries: by default whether a party paid it.
    virtual bool JackpotReportFlag(bool forParty) const { return forParty; }
    // For a feature that can win a jackpot of its own after the spin's has been shown.
    void AllowAnotherJackpot() {
        m_WonJackpot.reset();
        m_IsJackpotShown = false;
    }
    // Captures the single jackpot if need be, opens its popup and settles.
    virtual void DisplayJackpotWin();
    // The same for the tier captured, whose popup shows its share plus `fixedPart`: what was paid. `extra`
    // goes to the title's jackpot style. The win is credited as the popup opens, or, with `creditLater`,
    // left to the title's OnJackPotClose() (or whatever settles the spin first).
    void DisplayTierWin(Money fixedPart, int extra = 1, bool creditLater = false);
    // The step of DisplayTierWin() that shows the popup, which a title may name as its own.
    virtual void shareTierJackPot(Money amount, int tier, int extra) { OpenTierJackpot(amount, tier, extra); }
    // The popup of a tier for `amount`; the top tier's shows the my pot captured with it.
    void OpenTierJackpot(Money amount, int tier, int extra = 1);
    virtual void shareJackPot(const WonJackpot& won);
    virtual void OnJackPotClose();
    // Works out m_JackpotWinnable and m_TierShares, and returns the share in fifths. Override it to show
    // them.
    virtual int SetJackpotValue();
    // The share that the bet can win, in fifths: a fifth during a super or custom free-spin event.
    virtual int JackpotShareFifths() const;
    // Below the top bet level, outside a super free-spin event, a line bet that is none of the level's steps.
    bool IsOffTheBetSteps() const;
    // For the bet popup: the top tier's prize at each of the five bets, of which a tier wins its share over
    // the divisor.
    void StoreBetStepJackpots(int fixedTotalBets, int shareDivisor = 1) const;
    bool IsMultiJackpotSlot() const;

    bool CheckBigHitMission(Money win) const { return reaches(win, TotalBet(), m_Title.quirks.bigWinBets); }
    bool CheckBigHitMissionForBonus(Money win) const { return reaches(win, TotalBet(), kSuperWinBets); }
    int GetBigHitType(Money win) const { return bigWinGrade(win, TotalBet()); }
    // Opens the big-win popup for so many line bets and tells the tournament. `after` runs when it has
    // closed.
    void ShareBigHit(Money multiple, engine::Callback<> after = {});
    void ShareBigHit() { ShareBigHit(m_PendingBigWin); }
    // The big-win freeze of a captured win: its popup, and the balance `beforeCredit` seconds later whether
    // or not the popup is still open. Steps queued after it wait until the popup has closed.
    void ShareBigHitAndSettle(Money win, float beforeCredit = kBigWinCreditSeconds);
    // The usual end of a win's show: the jackpot's popup if the spin won it, or else the big win's if
    // m_IsBigHitMission, or else the balance at once, unless the title's next step credits it (Later).
    enum class PlainWin { Settled, Later };
    void ShareBigHitOrSettle(Money win, PlainWin plain = PlainWin::Settled);
    static constexpr float kBigWinCreditSeconds = 1.5f;
    virtual void DisplayBigHit(Money multiple);
    virtual void OnBigWinClose();
    void SendSpinathonBigwinInfo(Money multiple);

    // Out of chips (room_offers.cpp)

    // False, with auto-play stopped and an offer on its way, when the chips don't allow a spin.
    bool CheckCoin();
    void showRecommendPopup() override;
    virtual void OnAfterPurchase();
    void OnClosePopup(CPopupBase*) override { OnAfterPurchase(); }
    // The shop and the settings open over the machine without its help.
    void OnCreateBuyChipPopup() {}
    void OnCreateSettingPopup() {}

    // Parties and the tournament panel (room_events.cpp)

    virtual void showJackpotPartyPopup();
    void OnSpinathonHide();

    // What the machine does with its screen

    virtual void CheckButtonStatus() = 0;
    virtual void UpdateBetLineCount() = 0;
    // False locks the controls for a granted event.
    virtual void SetSuperFreeSpinEnabled(bool enabled) = 0;
    virtual void showSpinathonPopover() { m_IsSpinathonShown = true; }
    void hideSpinathonPopover() { m_IsSpinathonShown = false; }
    virtual void OnLevelUpClose() { CheckButtonStatus(); }
    // While true, the bet stays as it is.
    virtual bool IsBusy() const { return m_SpinState != SpinState::Idle; }
    // A feature or free spins are under way, or ended less than kAfterFeatureMs ago, while their summary may
    // still stand: the tournament's badge and panel wait for their end.
    virtual bool HoldsTournament() const;
    static constexpr std::int64_t kAfterFeatureMs = 3000;

    // For whoever plays the machine from code (slot/pilot.h)

    // Nothing more happens until the player acts, and a tap on the spin button would start a paid spin.
    virtual bool IsAtRest() const;
    virtual engine::Node* SpinButton() const = 0;
    virtual engine::Node* PayTableButton() const = 0;
    // The switch for automatic spins, which a tap turns off during a spin.
    virtual const engine::MenuItem* AutoButton() const = 0;
    // Where a player would tap now, if a feature is waiting for that; in screen points.
    virtual std::optional<engine::Vec2> FeatureTap() const { return std::nullopt; }
    // The name of a title's own button that takes the player back to the lobby, which random taps avoid.
    static constexpr const char* kLeavingButton = "leaves the machine";
    // kBaseGame, "free_spins", "respin", or the title's name for what is being played.
    virtual std::string CurrentFeature() const;
    // What the screen shows of it: a title whose feature stays on after its last sight has gone names the
    // base game there.
    virtual std::string ShownFeature() const { return CurrentFeature(); }
    // Once a frame: counts CurrentFeature() when it changes.
    void WatchFeature();
    // For a feature that is over in a moment. Big wins and jackpots count themselves. Each occurrence of a
    // feature counts once: a count while CurrentFeature() names it, or just before it does (up to its next
    // change), is the one that it names.
    void CountFeature(const std::string& name);
    void TraceSpin(const Window& window, Money lineWin);

    // The spin's timeline, kept only while someone listens (m_OnSpinOver). A machine with reels of its own
    // tells when each comes to rest, and one with a win counter of its own when it first shows the win; a
    // title may name steps of its own.
    // A reel may report its rest in every frame that it stands; one that runs again within the spin says so
    // (MarkReelRunning), and its next rest replaces the one before: the timeline keeps where it last stood.
    void MarkReelAtRest(int reel);
    void MarkReelRunning(int reel);
    void MarkWinShown();
    void MarkMoment(std::string_view name);
    // Once a frame: notices when the next spin may start, and ends the spin's timeline once that has come
    // and its win is credited.
    void WatchSpin();
    // Ends it as it stands, as the end of a run does.
    void EndTimeline();

    // Decides a coming spin in place of the draw and the steering, from the strips then in play.
    using Script = std::function<Stops(const Strips&)>;
    void ScriptSpin(Script script) { m_Scripts.push_back(std::move(script)); }
    // For the reels, when they fix an outcome.
    std::optional<Stops> TakeScriptedStops(const Strips& strips);

    const Title& m_Title;
    const int m_GameSubType;
    const std::string m_Folder;  // the package's full path, without a trailing slash
    CGameTopInterface* m_TopBar = nullptr;
    CSuperFreeSpin* m_SuperFreeSpinBadge = nullptr;  // only during a granted event

    SpinState m_SpinState = SpinState::Waiting;  // the "spinning flag"
    bool m_IsLogin = false;                      // frame work pauses without it
    bool m_IsLeaving = false;
    int m_RoomIdx = 0;
    int m_RoomOption = 0;
    int m_SessionKey = 0;
    std::int64_t m_EnterTime = 0;

    Money m_LineBet = 20'000;
    Money m_RoomBaseBet = 20'000;
    int m_BetLevel = 0;
    int m_LineCount = 20;

    bool m_IsAuto = false;
    bool m_IsAutoBeforeBonus = false;  // the player's setting while free spins or a bonus hold it
    bool m_IsFreeSpinAwaited = false;  // free spins are won, and still to begin
    std::int64_t m_LastStopTime = 1;   // auto-play waits from here; 0 holds it
    FreeSpinFlag m_FreeSpinMode;       // free spins: unsteered, and they start by themselves
    int m_FreeSpinLeft = 0;
    bool m_IsSpecialMode = false;  // the "respin flag": the same for a title's own mode
    bool m_IsEventSpin = false;    // the tutorial's spins are reported as such
    int m_PaidSpinCount = 0;       // towards the next experience point
    int m_SpinCount = 0;           // outside free spins
    int m_SpinsPaidFor = 0;

    Money m_Jackpot = 0;
    Money m_JackpotWinnable = 0;
    Tiers m_MultiJackpot{};  // in hundredths of a chip
    Tiers m_TierShares{};    // what the bet can win of each, in chips
    std::array<int, kJackpotTiers> m_MultiJackpotWeight{60, 27, 9, 3, 1};
    bool m_IsJackpotWin = false;    // the "jackpot-hit flag", until its popup closes or the next spin
    bool m_IsPartyMachine = false;  // the "four-wild jackpot flag": a jackpot party runs here
    bool m_IsFullJackpotShare = false;

    bool m_IsBigHitMission = false;  // the "big-win flag", until its popup closes
    bool m_IsBigWinDeferred = false;
    Money m_PendingBigWin = 0;  // in line bets
    Money m_BigWinMultiple = 0;

    Rates m_ServerRates{{80, 80}, 3, 3};
    int m_SlotProfitRatio1 = 80;  // the hit ratio in use
    int m_SlotProfitRatio2 = 80;  // the free-spin ratio in use
    bool m_IsRatioBoosted = false;
    int m_JackpotDivisor = 1;
    Money m_BoostBalance = 0;

    bool m_IsCoinCheckPending = false;  // the chips ran short and no purchase has closed since
    bool m_IsSpinathonShown = false;

    std::map<std::string, int> m_FeatureCounts;
    std::function<void(const SpinTrace&)> m_OnSpinTraced;  // as each spin is evaluated
    // Each spin once it is over, with its timeline: when the next may start and its win is credited, when
    // the next starts, or when the timeline is ended.
    std::function<void(const SpinTrace&)> m_OnSpinOver;

protected:
    // Observes a notification for as long as the host does.
    void Observe(std::string_view name, engine::Callback<engine::Object*> handler);
    // After the player has chosen a bet and the jackpot's share is worked out.
    virtual void OnBetChanged(int /*fifths*/) {}
    // After a granted event has ended and the room's own bet is back.
    virtual void OnEventClosed() {}
    // Takes chips outside a spin's own bet, as for a side bet.
    void Charge(Money amount);
    // The room's values of a login, the first and each one after a reconnection.
    virtual void TakeRoomValues(const LoginData& login);
    // The reply to a report: the server's ratios and re-draws, and the party's jackpots left.
    virtual void OnReceive_SlotSetTotalResult(CPacketData& reply);
    // Whether the next spin could start now: by a tap once the machine is at rest, or as auto-play would
    // start it where it plays on by itself.
    virtual bool TakesNextSpin() { return IsAtRest(); }
    // Set while IsAtRest() asks whether a tap would start the next spin now, the last spin's win perhaps
    // still on its way to the balance, where a machine takes a tap before that.
    mutable bool m_AsksForATap = false;
    // The folder of the package that holds its sounds and music: "sound/", or "Sound/" in a few packages.
    std::string_view m_SoundFolder = "sound/";

private:
    static constexpr const char* kAskForBet = "ask for the bet";

    void KeepPictures();
    void KeepPicturesOf(const std::string& folder, const std::string& named);

    struct Report {
        net::ReportKind kind = net::ReportKind::Bet;
        Money bet = 0;
        Money win = 0;
        bool inFeature = false;
        bool inFreeSpins = false;  // a win's: the free-spin mode it was won in, which the event log gives
    };
    // What the server would grant when the chips run out.
    struct Offer {
        enum Kind { SpecialBonus, Voucher };

        static Offer read(CPacketData& reply);

        int kind = SpecialBonus;
        Money cutline = 0;
        Money voucherReward = 0;
    };

    void TakeRates(const Rates& rates);
    void SetSlotProfit();
    void LogVisit(const std::string& what, const char* action) const;
    // Only the room's own re-login, not the notice's connect button, brings it back.
    void OnDisconnectPopup() { m_IsLogin = false; }
    void OnLoginEvent();
    void OnReceive_SlotLogin(CPacketData& reply);
    void OnFailure_SlotLogin() {}

    // False if the report was dropped because the player's record names another machine.
    bool SetTotalResult(const Report& report);
    net::SpinMode ReportMode(const Report& report) const;
    void GrowJackpots(Money bet);
    // The claim of a jackpot asks for nothing back: its win is credited as it is sent.
    void OnReceive_SlotJackPotMoney(CPacketData& /*reply*/) {}
    void DisplayBalance(Money delta);
    void SettleSpin();
    // The top bar's My Pot back to its start once a top jackpot that paid it has been shown, or settled.
    void ResetWonMyPot();
    void FinishJackpot(const WonJackpot& won, bool creditLater = false);
    void Credit(Money amount);

    void RequestOfferInfo();
    void AwaitOffer();
    void RequestSpecialBonus();
    void RequestVoucher();
    void OnReceiveInfo_Success(CPacketData& reply);
    void OnReceiveInfo_Fail() {}
    void OnReceiveSpecialBonus_Success(CPacketData& reply);
    void OnReceiveVoucher_Success(CPacketData& reply);
    // Also for an offer that the server refused.
    void OnReceiveSpecialBonus_Fail();
    void OnReceiveVoucher_Fail() { OnReceiveSpecialBonus_Fail(); }

    void CloseEvent();
    void OnReceive_CustomFreeSpinEvent(CPacketData& reply);
    void OnJackpotPartyStart();
    void OnJackpotPartyEnd();
    void TakePartyCount(int jackpotsLeft);
    void UsePartyJackpot();
    void AnnouncePartyEnd(bool personal);

    engine::Node& m_Host;

    std::optional<Report> m_Unreported;
    Money m_Uncredited = 0;
    Money m_Banked = 0;
    std::optional<WonJackpot> m_WonJackpot;  // of this spin
    bool m_IsJackpotShown = false;
    bool m_IsMyPotOwed = false;     // a top jackpot has paid it, and the top bar is still to reset it
    bool m_IsPartyEndOwed = false;  // a captured jackpot has used the party's, and its end is still to come
    engine::Callback<> m_AfterBigWin;

    Offer m_Offer;
    Money m_ClientCutline = 0;
    bool m_IsOfferPending = false;

    std::string m_Feature = kBaseGame;
    mutable std::optional<std::int64_t> m_FeatureSeenMs;  // when HoldsTournament() last found one under way
    std::vector<std::string> m_CountedAhead;  // since CurrentFeature() last changed, and not named by it
    std::deque<Script> m_Scripts;

    struct Timing {
        std::uint64_t start = 0;  // the frame
        SpinTimeline at;
        std::vector<bool> runsAgain;   // by reel: it has run since its rest in `at`
        std::vector<SpinTrace> spins;  // evaluated, and waiting for the end
    };
    void StartTimeline();
    void CloseTimeline(bool nextStarts);
    std::optional<int> TimelineFrame() const;
    std::optional<Timing> m_Timing;
    // Every picture of the package, and those of the big wins and the jackpot, read on entering and kept to
    // the end of the visit, so that a rare feature's first frame reads none and play never steps the memory
    // up.
    std::vector<engine::Ref<engine::Texture>> m_Pictures;
};

}  // namespace slot

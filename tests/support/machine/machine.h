// A title played against the in-process server, with real taps and, where a test says so, forced windows.
//
//     using Harbour = test::Machine<harbour::CHarbour, harbour::title>;
//     TEST_F(Harbour, PaysThreeAnchors) {
//         forceWindow({{_, _, _, _, _}, {Anchor, Anchor, Anchor, Gull, _}, {_, _, _, _, _}});
//         EXPECT_EQ(spin(), 15 * machine().m_LineBet);
//     }
#pragma once

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "slot/layout.h"
#include "slot/observers.h"
#include "slot/pilot.h"
#include "slot/ports.h"
#include "tests/support/online/online.h"
#include "ui/popup_base.h"
#include "ui/popup_manager.h"

namespace test {

// The frames of a spin's timeline at which the effect `file` started.
std::vector<int> soundFrames(const slot::SpinTimeline& at, std::string_view file);
// The frames at which `reels` stopped, by their stop sound `stopFile`; null unless each of the machine's
// `reelCount` reels sounded it once.
std::optional<std::vector<int>> reelStopFrames(const slot::SpinTimeline& at, std::string_view stopFile,
                                               int reelCount, const std::vector<int>& reels);

class MachineStage : public Online {
protected:
    using Rows = std::initializer_list<std::initializer_list<int>>;

    // In a forced window: whatever the strip has there.
    static constexpr int _ = slot::Strips::kAny;
    static constexpr Money kChips = 1'000'000'000;

    MachineStage();

    // Downloads the package, logs into a room (nine to a bet level) and builds the machine.
    void open(const slot::Title& title, int roomNumber = 1);
    // The same, then takes the lowest bet and waits until the machine is at rest.
    void enter(const slot::Title& title, int roomNumber = 1);
    // The gap between the bet list's first two entries, with the list opened for the picture `shot`.
    float betEntryGap(const std::string& shot);
    // Chooses the bet list's entry and gives where the new bet's jackpot share shows on the screen: its
    // plate and the share on it.
    std::pair<engine::Vec2, engine::Vec2> jackpotHintAfterChoosing(int entry);
    // Where the win counter's row, showing `win`, has its middle on the screen.
    engine::Vec2 winCounterRowMiddle(Money win);
    // For a machine at rest whose title holds the bet back: the control is off and shows its disabled
    // picture, the machine is at rest all the same, and a tap on the bet opens nothing and leaves the bet as
    // it is.
    void expectBetHeldAtRest();
    // Opens the top bar's settings drop-down and has the machine set its buttons again: whether its spin and
    // auto buttons are both still enabled under it.
    bool buttonsEnabledUnderTheDropDown();
    // As the back button or closing the window would, at whatever moment. Then lets the request queue drain,
    // as it does in the lobby, so that the server's books hold all that the room reported.
    void leave();
    // Leaves, and lets another scene take the machine's place, as the lobby's does: the machine is gone.
    void closeMachine();
    // Plays what `upTo` starts again and again in a new room: `upTo` returns once the spin to follow is
    // under way. Leaves at each of its frames until the next is traced or the room is at rest, and holds
    // each time that the server paid exactly what the traced spins won.
    void expectWinsKeptLeavingAtAnyFrame(const slot::Title& title, const std::function<void()>& upTo);
    slot::Room& room() const { return *m_room; }

    // Each decides one coming spin, free spins and respins included, in the order of the calls. A window is
    // written as it looks, top row first, and must be on the strips then in play.
    void forceWindow(Rows rows);
    void forceStops(const slot::Stops& stops);
    // The next spin rests where the strips then in play show a window of `rows` that `wanted` takes, found
    // by a fixed search. Unless `required`, a spin on strips without such a window rests at the first stops.
    void forceWhere(std::function<bool(const slot::Window&)> wanted, int rows, bool required = true);

    // One paid spin, played out with all its features. Checks the books, and returns what the server paid.
    Money spin();
    // So many of those.
    void play(int spins);
    // In a granted event: plays out the `spins` spins to come and holds that the server heard each as an
    // ordinary spin of the event, with its win, none as a feature's; then checks the books.
    void expectPlayedAsOrdinaryEventSpins(std::size_t spins);
    // In a granted event: plays until the event ends, and tells whether its badge was in sight meanwhile.
    bool eventBadgeShownUntilItEnds();
    // The parts of spin(), for a test that looks in between.
    void startSpin();
    void playUntil(const std::function<bool()>& done);
    void playOut();
    // Plays `count` spins under auto-play, and as many as start before it is switched off, and gives the
    // timelines of those `count`: the last is free only once the next has started. Auto-play that free spins
    // give back as they end is switched off by its button.
    std::vector<slot::SpinTimeline> autoPlayTimelines(std::size_t count);
    // For a spin just started that wins free spins: presses the auto button wherever it can be pressed from
    // the spin's score to the free spins' start, and gives whether auto-play is on once they are over.
    bool autoPlayOnAfterFreeSpinsPressedBefore();
    // The top bar, the player's record and the server show the same chips.
    void expectBooksAgree();
    // For a spin under way that wins free spins: its own win is paid by the time they start, and every
    // spin's win once they are over.
    void expectPaidBeforeFreeSpins();
    // With every win a big one (everyWinIsBig), a spin resting at `stops` wins the jackpot: the jackpot's
    // popup stands in for the big win's, the line win is credited with the jackpot and the machine is free
    // again. Gives the line win. With `closedAtOnce` the jackpot's popup is closed as it opens, before the
    // rest of the spin's show, which shows no big win either.
    Money expectJackpotWithBigWinPaidInFull(const slot::Stops& stops, bool closedAtOnce = false);
    // For a spin under way that wins a big win: however long its popup is left open, the machine is free
    // again within a second of its closing. Plays the spin out.
    void expectFreeSoonAfterALongPopup();
    // A popup over the machine for `seconds`; `beneath` looks at the machine before it closes.
    void underAPopup(float seconds, const std::function<void()>& beneath);
    // A popup over a feature under way for `seconds`: beneath it the free spins are set up, and no spin
    // starts before it closes. Plays the free spins out.
    void expectFreeSpinsSetUpUnderAPopup(float seconds);
    // Under a popup the whole win reaches the counter and the balance.
    void expectWinCountedInUnderAPopup(float seconds);
    // For a spin under way under auto-play that wins a big win: leaves its popup open for six seconds and
    // gives the frames from its closing to the start of the next spin.
    std::uint64_t framesToSpinAfterALongPopup();
    // For a spin just started that wins a big win: its popup opens `toPopup` frames after the score, the
    // balance shows the win `toCredit` frames after that with the popup still up, and the machine is free
    // again within `afterClose` frames of its closing. Plays the spin out.
    void expectBigWinCreditedUnderItsPopup(int toPopup, int toCredit, int afterClose);
    // For a spin under way that wins a big win: leaves its popup open `seconds` from its opening, closes it,
    // and gives the frames from the closing until the machine is free. Plays the spin out.
    int framesFreeAfterPopupHeld(float seconds);

    // For a spin just started: presses the spin button once a frame from its reels' rest on, touched and let
    // go within the frame, until a press starts the next spin. Gives the frame of the spin's timeline in
    // which that press was taken, and the spin's timeline.
    std::pair<int, slot::SpinTimeline> firstPressTaken();

    // Opens the pay table, turns every page (a screenshot of each) and returns to the game. Gives each page's
    // texts, without the blank ones.
    std::vector<std::vector<std::string>> turnPayTablePages();

    int featureCount(const std::string& name) const { return m_room->m_FeatureCounts[name]; }
    // The frames at which the effect `file` started in a finished spin.
    static std::vector<int> soundFrames(const slot::SpinTrace& spin, std::string_view file) {
        return test::soundFrames(spin.at, file);
    }
    static std::vector<int> soundFrames(const slot::SpinTimeline& at, std::string_view file) {
        return test::soundFrames(at, file);
    }
    // The fields of each spin report written to the event log since it was switched on (user's
    // m_SoundLogOn): bet, win, room, game type, kind (1 for a result), free-spin mode and the title's flag.
    std::vector<std::vector<std::string>> reportedSpins();
    // What the counters on the screen, shown with all that holds them, have drawn.
    std::vector<Money> amountsShown() const;
    bool showsAmount(Money amount) const {
        const std::vector<Money> shown = amountsShown();
        return std::ranges::find(shown, amount) != shown.end();
    }

    // Whether every picture shown by `node` and the nodes on it lies whole inside `area`, in screen points.
    static bool drawnWithin(const engine::Node& node, const engine::Rect& area);
    // Where `node` comes in the drawing of the scene it is on: each node before its children, the children by
    // their depth. -1 off the scene.
    static int drawnAt(const engine::Node& node);
    // The share of the pixels of the part of its picture file that `sprite` shows which are opaque: near 0
    // for a picture that has faded out or a part that holds nothing.
    static double solidShare(const engine::Sprite& sprite);

    std::vector<slot::SpinTrace> traces;    // every evaluated spin
    std::vector<slot::SpinTrace> finished;  // every spin once it is over, with its timeline
    bool hasLeft = false;

private:
    std::vector<std::vector<std::string>> turnOwnPayTablePages();

    engine::Ref<engine::Scene> m_scene;
    slot::Room* m_room = nullptr;
};

// The title with every win a big one: test::Machine<harbour::CHarbour, test::everyWinIsBig<harbour::title>>.
template <const slot::Title& (*title)()>
const slot::Title& everyWinIsBig() {
    static slot::Title changed = [] {
        slot::Title own = title();
        own.quirks.bigWinBets = 0;
        return own;
    }();
    return changed;
}

// The title played by a class of the test's own: test::probeOf<HarbourProbe, harbour::title>().
template <class Probe, const slot::Title& (*title)()>
const slot::Title& probeOf() {
    static const slot::Title probe = [] {
        slot::Title copy = title();
        copy.create = slot::sceneOf<Probe>;
        return copy;
    }();
    return probe;
}

// Starts in the title's first room.
template <class Class, const slot::Title& (*title)()>
class Machine : public MachineStage {
protected:
    static constexpr int kFramesAtMost = 600;

    void SetUp() override { enter(title()); }
    Class& machine() const { return dynamic_cast<Class&>(room()); }

    // Each symbol of `ids` handed out for a winning cell loops its win animation at a tenth of a second a
    // picture; handed out for any other cell it stands still.
    void expectWinningSymbolsLoop(std::initializer_list<int> ids) {
        for (const int id : ids) {
            CSlotIcon* still = machine().GetIconObjectByID(id, false);
            ASSERT_NE(still, nullptr);
            EXPECT_FALSE(still->m_IsAnimating);
            machine().m_IconPool.releaseAll();
            CSlotIcon* won = machine().GetIconObjectByID(id, true);
            ASSERT_NE(won, nullptr);
            EXPECT_TRUE(won->m_IsAnimating);
            const engine::SpriteFrame* first = won->frame();
            int frames = 0;
            for (; won->frame() == first && frames < engine::kFramesPerSecond; ++frames) step();
            EXPECT_EQ(frames, CSlotIcon::kLoopFrame * engine::kFramesPerSecond) << id;
            machine().m_IconPool.releaseAll();
        }
    }

    // Spins to `stops` (hurried by a tap when `quick`) and gives the first reel's distinct offsets from its
    // place at rest, frame by frame from its landing to the spin's end: its bounce.
    std::vector<int> firstReelLanding(const slot::Stops& stops, bool quick) {
        forceStops(stops);
        startSpin();
        if (quick) tap(machine().m_SpinButton);
        EXPECT_EQ(machine().m_IsFastSpin, quick);
        std::vector<int> offsets;
        for (int frames = 0; machine().m_StepsLeft > 0 && frames < kFramesAtMost; ++frames) {
            step();
            if (machine().IsReelRunning(0)) continue;
            const CSlotIcon* icon = machine().IconAt({0, 0});
            const engine::Vec2 atRest =
                machine().m_Layout.cellInWindow({0, 0}) - icon->contentSize().center();
            const int offset = static_cast<int>(std::lround(atRest.y - icon->position().y));
            if (offsets.empty() || offsets.back() != offset) offsets.push_back(offset);
        }
        playOut();
        return offsets;
    }

    // Switches auto-play on and gives the milliseconds from each of the next `count` stops of the reels to
    // the start of the spin after.
    std::vector<int> autoPlayPauses(std::size_t count) {
        tap(machine().m_AutoButton);
        std::vector<int> pauses;
        std::int64_t stoppedAt = 0;
        bool wasRunning = true;
        playUntil([&] {
            const bool running = machine().m_StepsLeft > 0;
            if (wasRunning && !running) stoppedAt = slot::nowMs();
            if (!wasRunning && running) pauses.push_back(static_cast<int>(slot::nowMs() - stoppedAt));
            wasRunning = running;
            return pauses.size() == count;
        });
        return pauses;
    }

    // For a machine that steers the win rate after the jackpot whatever it found: the jackpot outcome at
    // `stops`, a hit too, is drawn away by a hit ratio far below 100.
    void expectJackpotStillSteeredByTheHitRate(const slot::Stops& stops) {
        ASSERT_TRUE(machine().CheckIfJackPot(stops));
        machine().m_ReelPos = stops;
        machine().m_ReelOffset = {};
        machine().m_SlotProfitRatio1 = 1;
        machine().m_SlotProfitRatio2 = 100;
        machine().FixOutcome();
        EXPECT_FALSE(machine().CheckIfJackPot(machine().m_Targets));
        EXPECT_FALSE(machine().CheckIfHitReel(machine().m_Targets));
        machine().m_IsOutcomeFixed = false;
    }

    // How far below its rest each of the reel's symbols is drawn over the next `frames` frames, the reel
    // still running in each of them.
    std::set<int> runningOffsets(int reel, int frames) {
        std::set<int> offsets;
        for (int frame = 0; frame < frames; ++frame) {
            step();
            if (!machine().IsReelRunning(reel)) ADD_FAILURE() << "reel " << reel << " stopped";
            for (int row = 0; row < machine().RowsOf(reel); ++row) {
                const CSlotIcon* icon = machine().IconAt({reel, row});
                if (!icon || !icon->isVisible()) continue;
                const engine::Vec2 atRest =
                    machine().m_Layout.cellInWindow({reel, row}) - icon->contentSize().center();
                offsets.insert(static_cast<int>(std::lround(atRest.y - icon->position().y)));
            }
        }
        return offsets;
    }

    // Plays frame by frame until `done` holds, at most kFramesAtMost frames, and gives how many it took.
    int framesUntil(const std::function<bool()>& done) {
        int frames = 0;
        for (; !done() && frames < kFramesAtMost; ++frames) step();
        return frames;
    }
    // Plays a started spin until it is traced, and gives the frames from the last reel's last move to the
    // frame that scored it.
    int framesFromLastMoveToScore() {
        const int last = machine().m_ReelCount - 1;
        int lastMove = -1;
        int frame = 0;
        for (int at = machine().m_ReelPos[last]; traces.empty() && frame < kFramesAtMost; ++frame) {
            step(1);
            if (machine().m_ReelPos[last] != std::exchange(at, machine().m_ReelPos[last])) lastMove = frame;
        }
        return frame - 1 - lastMove;
    }
    // Whether a symbol that `picked` takes stands in `window` off every winning line of `wins`.
    static bool standsOffTheWins(const slot::Window& window, const slot::LineWins& wins, slot::PayLines lines,
                                 const std::function<bool(int)>& picked) {
        for (int reel = 0; reel < window.reels(); ++reel) {
            for (int row = 0; row < window.rows(); ++row) {
                const bool won = std::ranges::any_of(wins, [&](const slot::LineWin& win) {
                    return reel < win.count && lines[win.line][reel] == row;
                });
                if (picked(window[{reel, row}]) && !won) return true;
            }
        }
        return false;
    }
    // The symbols in the window that `picked` takes and that won nothing: each fades whole to `opacity`,
    // every part of it that shows at that opacity too, with no veil over it. Gives how many there were.
    int expectTheLosersFadeWhole(const std::function<bool(int)>& picked, int opacity) {
        int losers = 0;
        for (int reel = 0; reel < machine().m_Window.reels(); ++reel) {
            for (int row = 0; row < machine().m_Window.rows(); ++row) {
                const CSlotIcon* icon = machine().IconAt({reel, row});
                if (!icon || !picked(icon->m_Id) || machine().IsHit({reel, row})) continue;
                ++losers;
                EXPECT_EQ(icon->opacity(), opacity) << reel << "," << row;
                for (const engine::Ref<engine::Node>& part : icon->children()) {
                    if (!part->isVisible()) continue;
                    EXPECT_EQ(part->opacity(), opacity) << reel << "," << row;
                }
            }
        }
        return losers;
    }
    // Plays on until `done` holds, and gives the captions that the free-spin panel wore on show in free-spin
    // mode, beside each count that it showed.
    std::map<int, std::set<std::string>> freeSpinCaptionsUntil(const std::function<bool()>& done) {
        std::map<int, std::set<std::string>> captions;
        playUntil([&] {
            const auto* panel = machine().m_FreeSpinPanel;
            if (machine().m_FreeSpinMode && panel && panel->isVisible())
                captions[panel->m_FreeSpinCount].insert(panel->m_Caption->texture()->path());
            return done();
        });
        return captions;
    }
    // A symbol of `id`, handed out lit and placed in the first cell: how many frames each of its first
    // `changes` pictures stands. The symbols are released after.
    std::vector<int> framesPerPicture(int id, int changes = 2) {
        std::vector<int> frames;
        CSlotIcon* icon = machine().GetIconObjectByID(id, true);
        if (!icon) {
            ADD_FAILURE() << "no symbol " << id;
            return frames;
        }
        machine().reelIconSetting(*icon, *machine().m_IconLayer, {0, 0});
        for (int change = 0; change < changes; ++change) {
            const engine::SpriteFrame* shown = icon->frame();
            frames.push_back(framesUntil([&] { return icon->frame() != shown; }));
        }
        icon->StopAnimation();
        machine().ClearReel();
        return frames;
    }
    // From the reels' last step to the spin's end, taps the spin button every frame; gives the taps, at most
    // `atMost`.
    int tapSpinUntilTheSpinEnds(int atMost = 60) {
        framesUntil([&] { return machine().m_StepsLeft == 0; });
        int taps = 0;
        for (; machine().m_SpinState == slot::SpinState::Spinning && taps < atMost; ++taps) {
            tap(machine().m_SpinButton);
            step();
        }
        return taps;
    }
    // The same, beneath a popup that stands until then when `beneathAPopup`.
    int framesUntil(const std::function<bool()>& done, bool beneathAPopup) {
        if (!beneathAPopup) return framesUntil(done);
        int frames = 0;
        playUnderAPopup([&] { frames = framesUntil(done); });
        return frames;
    }
    bool isCredited() const { return user().m_Coin == machine().Balance(); }
    // Plays on until the last stop time moves: to the frame's own time, and `ms` or a frame or two more
    // after where it stood.
    void expectRestFromAfter(int ms) {
        const std::int64_t stood = machine().m_LastStopTime;
        ASSERT_GT(framesUntil([&] { return machine().m_LastStopTime != stood; }), 0);
        EXPECT_EQ(machine().m_LastStopTime, slot::nowMs());
        EXPECT_GT(slot::nowMs() - stood, ms);
        EXPECT_LE(slot::nowMs() - stood, ms + 2 * 17);
    }
    // Plays a started spin on to its big win's popup and past its closing: another popup that follows it at
    // once holds the spin's end no longer than the second in which that end is looked for again.
    void expectSpinEndsUnderAPopupThatFollowsTheBigWins(const std::function<bool()>& ended) {
        playUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); });
        while (ui::popupManager().IsExistPopup()) step(1);
        ASSERT_FALSE(ended());
        playUnderAPopup([&] { EXPECT_LE(framesUntil(ended), engine::kFramesPerSecond + 1); });
    }
    // Opens a popup, plays `play` beneath it, and closes it once it has; the popup must still stand by then.
    void playUnderAPopup(const std::function<void()>& play) {
        ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        play();
        EXPECT_TRUE(machine().CheckPopupList()) << "the popup closed beneath the play";
        ui::popupManager().RemoveAllPopup();
    }
    // Plays frame by frame while `during` holds, at most 20,000 frames, and gives for each of the spin,
    // auto-play, pay-table and bet controls the frames in which it was on.
    std::map<std::string, int> framesWithControlsOn(const std::function<bool()>& during) {
        std::map<std::string, int> on{{"spin", 0}, {"auto-play", 0}, {"pay table", 0}, {"bet", 0}};
        for (int frame = 0; during() && frame < 20'000; ++frame) {
            on["spin"] += machine().m_SpinButton->isEnabled();
            on["auto-play"] += machine().m_AutoButton->isEnabled();
            on["pay table"] += machine().m_PayTableButton->isEnabled();
            on["bet"] += machine().m_BetTouchArea->isEnabled();
            step();
        }
        return on;
    }
    // The frames, of the next `frames`, in which the symbol shows a new picture.
    std::vector<int> pictureChanges(const CSlotIcon& icon, int frames) {
        std::vector<int> changes;
        const engine::SpriteFrame* shown = icon.frame();
        for (int frame = 0; frame < frames; ++frame) {
            step();
            if (icon.frame() != shown) changes.push_back(frame);
            shown = icon.frame();
        }
        return changes;
    }
    // Once the scatters of a started spin light up for the free spins, they play on for `seconds`, their
    // sheet round more than once.
    void expectLitScattersPlayOn(float seconds) {
        playUntil([&] {
            return !machine().m_HitList.empty() &&
                   machine().m_Window[machine().m_HitList.front()] == slot::kScatterSymbol;
        });
        const CSlotIcon* scatter = machine().IconAt(machine().m_HitList.front());
        ASSERT_NE(scatter, nullptr);
        const int frames = scatter->FrameCount();
        ASSERT_GT(frames, 1);
        const int watched = static_cast<int>(std::lround(seconds * engine::kFramesPerSecond));
        EXPECT_GT(std::ssize(pictureChanges(*scatter, watched)), frames);
    }
    // How many symbols the reel layer shows in each of the next `frames` frames.
    std::vector<std::ptrdiff_t> shownIconsEachFrame(int frames) {
        std::vector<std::ptrdiff_t> counts;
        for (int frame = 0; frame < frames; ++frame) {
            step();
            counts.push_back(std::ranges::count_if(machine().m_IconLayer->children(),
                                                   [](const auto& icon) { return icon->isVisible(); }));
        }
        return counts;
    }
    // How far the symbol drawn on `cell` moves from each of the next `frames` frames to the one after, in
    // whole points: a running reel's steps within a row, and its jump back at each new row.
    std::set<int> movesOnCell(slot::Cell cell, int frames) {
        std::set<int> moves;
        float last = machine().IconAt(cell)->position().y;
        for (int frame = 0; frame < frames; ++frame) {
            step();
            const float y = machine().IconAt(cell)->position().y;
            moves.insert(static_cast<int>(std::lround(std::abs(y - last))));
            last = y;
        }
        return moves;
    }

    // How far up from its cell the reel's visible symbols are drawn, in whole points; each must agree.
    int drawnOffset(int reel) const {
        std::set<int> offsets;
        for (int row = 0; row < machine().RowsOf(reel); ++row) {
            const CSlotIcon* icon = machine().IconAt({reel, row});
            if (!icon) continue;
            const engine::Vec2 atRest =
                machine().m_Layout.cellInWindow({reel, row}) - icon->contentSize().center();
            offsets.insert(static_cast<int>(std::lround(atRest.y - icon->position().y)));
        }
        EXPECT_EQ(offsets.size(), 1u) << "reel " << reel;
        return offsets.empty() ? 0 : *offsets.begin();
    }

    // Whether the win counter, with its plate, stands whole above the pictures of the bottom row's symbols.
    bool winStandsOverTheBottomRow() const {
        const engine::Rect& window = machine().m_Layout.window;
        const float overBottomRow = window.y + machine().m_Layout.pitch().y * 0.875f;
        return drawnWithin(*machine().m_WinCounter,
                           {0, overBottomRow, slot::kScreen.width, slot::kScreen.height - overBottomRow});
    }
    // Whether `wins` are some, each of at least `least` symbols along the bottom row of its line in `lines`.
    static bool winsAlongTheBottomRow(const slot::LineWins& wins, slot::PayLines lines, int least) {
        if (wins.empty()) return false;
        for (const slot::LineWin& win : wins) {
            if (win.count < least) return false;
            for (int reel = 0; reel < win.count; ++reel) {
                if (lines[win.line][reel] != 0) return false;
            }
        }
        return true;
    }
    // The same for a spin to `rows` that wins along the bottom row, photographed as `shot`.
    void expectTheWinOverTheBottomRow(Rows rows, const std::string& shot) {
        forceWindow(rows);
        startSpin();
        playUntil([&] { return !traces.empty() && machine().m_WinCounter->isVisible(); });
        screenshot(shot);
        EXPECT_TRUE(winStandsOverTheBottomRow());
        playOut();
    }

    // The bonus's intro that plays now stands at `at` on the screen, and so does the centre of `picture`.
    void expectIntroAt(engine::Vec2 at) const {
        const CAniFileObserver* intro = find<CAniFileObserver>();
        ASSERT_NE(intro, nullptr);
        expectAt(intro->toWorld().apply(engine::Vec2{}), at);
    }
    void expectPictureAt(std::string_view picture, engine::Vec2 at) const {
        const engine::Node* shown = findNode(picture);
        ASSERT_NE(shown, nullptr) << picture;
        expectAt(shown->worldBoundingBox().center(), at);
    }
    static void expectAt(engine::Vec2 shown, engine::Vec2 at) {
        EXPECT_FLOAT_EQ(shown.x, at.x);
        EXPECT_FLOAT_EQ(shown.y, at.y);
    }

    // The same for a trigger of `scatters` scatters off the middle row with a line along the bottom row: its
    // win stands wholly under the banner `picture` that the trigger puts across the middle of the window.
    void expectTheWinUnderTheBanner(int scatter, int scatters, std::string_view picture,
                                    const std::string& shot) {
        forceWhere(
            [=](const slot::Window& window) {
                const int bottom = window[0][0];
                bool middleClear = window[0][1] != window[1][1];
                for (int reel = 0; reel < 5; ++reel) middleClear = middleClear && window[reel][1] != scatter;
                return window.count({scatter}) == scatters && bottom != scatter && window[1][0] == bottom &&
                       window[2][0] == bottom && middleClear;
            },
            3);
        startSpin();
        playUntil([&] { return findNode(picture) != nullptr; });
        screenshot(shot);
        const engine::Rect banner = findNode(picture)->worldBoundingBox();
        EXPECT_TRUE(machine().m_WinCounter->isVisible());
        EXPECT_TRUE(drawnWithin(*machine().m_WinCounter, {0, 0, slot::kScreen.width, banner.y}));
        playOut();
    }

    // Plays a spin just started frame by frame until its reels run, and gives the frames after the one that
    // started it that they wound up for, standing where they were.
    int windUpFrames() {
        const slot::Stops stood = machine().m_ReelPos;
        int frames = 0;
        for (; machine().IsWindingUp() && frames < kFramesAtMost; ++frames) {
            EXPECT_EQ(machine().m_ReelPos, stood);
            step();
        }
        return frames;
    }

    // After a losing spin of a machine without free spins: a raised free-spin ratio draws nothing afresh,
    // and a raised hit ratio keeps the winning window that it drew.
    void expectOnlyHitsSteered() {
        const slot::Stops losing = machine().m_Targets;
        ASSERT_FALSE(machine().CheckIfHitReel(losing));
        machine().m_SlotProfitRatio1 = 100;
        machine().m_SlotProfitRatio2 = 150;
        slot::Stops targets = losing;
        machine().ControlWinningRate(targets);
        EXPECT_EQ(targets, losing);
        machine().m_SlotProfitRatio1 = 150;
        int steered = 0;
        for (int tries = 0; tries < 300; ++tries) {
            targets = losing;
            machine().ControlWinningRate(targets);
            if (targets == losing) continue;
            ++steered;
            EXPECT_TRUE(machine().CheckIfHitReel(targets)) << tries;
        }
        EXPECT_GT(steered, 20);
    }
};

// The spin results that the server has heard since the last call, each as its win and the kind of spin it
// was reported as (a server::SpinReported mode).
std::vector<std::pair<Money, int>> takeReportedResults();

// For a test that opens a machine into a free-spin event: keeps the event results shown and shows no other
// offer or event. grant() sets up the event before the machine opens.
class EventPorts : slot::Offers, slot::Events {
public:
    EventPorts() { slot::ports() = {.offers = this, .events = this}; }
    // An event of `spins` spins at `bet` a line on `gameType`, whose end the server takes.
    static void grant(server::Server& server, int gameType, Money bet, int spins);

    std::vector<Money> results;  // of the events, as their popups showed them

protected:
    ~EventPorts() = default;

private:
    void showRecommendation(slot::Room&) override {}
    void showSpecialBonusChip(slot::Room&) override {}
    void showGamingVoucher(slot::Room&) override {}
    void showFreeSpinResult(Money win, int) override { results.push_back(win); }
    void showJackpotParty(slot::Room&, bool) override {}
    void showJackpotPartyEnd() override {}
};

}  // namespace test

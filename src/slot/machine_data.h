// A title's machine as one compile-time value: what its reels hold, what they pay, how they are steered and
// how they move and look. The framework and the families read it when a machine is built; what changes
// during play is the machine's own. docs/titles.md shows one written out.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "slot/bet_list.h"
#include "slot/depths.h"
#include "slot/icon_pool.h"
#include "slot/rules/bets.h"
#include "slot/rules/lines.h"
#include "slot/rules/multi_wild.h"
#include "slot/rules/points.h"
#include "slot/rules/steering.h"
#include "slot/rules/stepper.h"
#include "slot/rules/strips.h"

namespace slot {

// Whether line `line` of `lines` is numbered left of the reels.
using NumberSide = bool (*)(int line, int lines);

struct MachineStyle {
    engine::Color4 lineColor1{255, 255, 0, 204};
    engine::Color4 lineColor2{255, 0, 0, 204};
    // Won lines are drawn rather than lit. Unset, the family decides: every family but the plain base draws.
    std::optional<bool> lineDrawer;
    bool lineLamps = true;      // without a drawer, the lamps beside the reels light for won lines
    bool freeSpinPanel = true;  // the panel that counts the free spins left
    const char* freeSpinDigits = "num_freespin";  // the digit sheet of its count
    const char* spinSound = "sound/spin.mp3";
    int lineDepth =
        kReelsDepth;  // of the drawn lines on the cabinet, where the family leaves it to the title
    BetListStyle betList;
    bool betButton = true;    // btn_bet.png
    bool appBetArea = false;  // the bet area's pictures are the app's, not the package's
    const char* payoutFont = "payout_num";
    const char* payoutEffect = "";   // the multiplied family's sheet behind the counter in the second phase
    const char* music = "bg.mp3";    // the featured family's
    bool pluralCaption = false;      // the featured family's text_freespin2.png is for several spins left
    bool noneAsLastCaption = false;  // and its counter shows none left with the last spin's caption
    NumberSide numberedOnLeft = nullptr;  // unset, the first half of the lines
};

// How a bonus-layer machine shows a result (slot/families/bonus_layer.h).
struct LayerShow {
    // Seconds of the show.
    struct Times {
        float beforeMultipliers = 1.5f;  // from the line pays to the first multiplying cell
        // With multiplying cells, from the score to the line pays on the counter, with their sound.
        float basePayout = 0;
        float betweenCells = 0.5f;  // from one cell's count to the next, when they are shown one by one
        // From the credit to the bonus steps: without a win, with one, with a popup (counted from the start
        // of the credit, so the popup opens within it), and more in auto-play.
        float afterNoWin = 0.5f;
        float afterWin = 1.5f;
        float afterPopup = 3.5f;
        float autoPlayExtra = 0.5f;
        bool autoPlayExtraAfterPopup = true;
        // A spin that won nothing waits as without a popup even beside a jackpot's, and looks for its end
        // every second from there.
        bool noWinBesidePopup = false;
    };
    // Seconds from the end of the triggering spin to the scatters' greeting (after a spin that won nothing,
    // or something), from the greeting to the intro, and from the intro to the bonus layout.
    struct EntryTimes {
        float afterNoWin = 0;
        float afterWin = 0;
        float announcement = 1.4f;
        float intro = 2.3f;
        bool layoutWithIntro = true;  // the bonus layout shows as the intro starts; else as the reels return
        float normalAfterIntro = 0;   // s from the intro to the reels' hiding and the bonus layout under it
        bool shade = true;            // a black shade covers the screen while the intro plays
        // The bonus layout shows the bonus sample reels, bright; else the triggering window as it stood.
        bool sampleReels = true;
    };
    // Seconds from the bonus's end (its congratulation) to the normal layout, and from there to normal play,
    // which also waits until the title is ready for it (CSlotBaseBonusLayer::ReadyForNormalPlay).
    struct ExitTimes {
        float normalLayout = 2;
        float normalPlay = 1;
        bool reelsHidden = false;  // the reels give way from the bonus's end to the normal layout
        // The normal layout shows the normal sample reels, bright; else the last free spin's window.
        bool sampleReels = true;
        // The bonus is over for the bar (DisplayBonusEnd) as the normal layout returns, not at its end.
        bool overWithNormalLayout = false;
        // The congratulations picture fades in at the bonus's end; else the title's own closing plays alone.
        bool congratulations = true;
    };
    // The win counter's pulse as each multiplying cell's share begins to count in: the scale it jumps to
    // first (none: it grows from where it is), the scale it grows to and the seconds it stays there. A cell's
    // pulse comes `afterPop` seconds after its picture pops, and the next cell's picture `afterPump` after
    // that; or, `once`, a single pulse for all the cells shown together, `afterPop` after they show.
    struct Pump {
        float startScale = 1.1f;
        double peak = 1.29;
        float hold = 0.6f;
        float afterPop = 0;
        float afterPump = 0.05f;
        bool once = false;
        bool pops = true;  // the cell's picture, or its symbol where it has none, plays once as it shows
    };
    // How a symbol that did not win looks.
    struct Dimming {
        int opacity = 51;
        engine::Color color{204, 204, 204};
    };

    RowOrder multiplierRowOrder = RowOrder::TopDown;
    // The lines through the multiplying cells being counted in; unset, in the machine's line colours.
    std::optional<std::array<engine::Color4, 2>> multiplierLineColors;
    Dimming dimming;
    float onceFrame = 0.1f;   // s a frame of a winning symbol that plays once, where it plays on a line
    bool cellByCell = false;  // each multiplying cell's share is counted in on its own
    // The free-spin counter's last-spin caption: with one spin left, or also with none (the last one
    // running).
    bool lastCaptionWithNone = false;
    // The spin ends, and is scored, in the first step in which no reel moves on, before the last reel's
    // bounce; else once that bounce is over.
    bool endsBeforeBounce = false;
    // What of the payout goes on under a popup that it did not open itself; the hand-over to the bonus steps
    // waits for it to close unless `handOver` says otherwise.
    struct UnderPopup {
        bool waits = true;             // the waits keep their time: the cells, the credit, a big win's popup
        bool countsInBaseGame = true;  // in the base game the count-ups go on too
        bool countsInBonus = false;    // and in the bonus
        bool handOver = false;         // the hand-over after the credit comes on its time too, unless the
                                       // payout opened the popup itself
        bool leavingBonus = false;     // the way from the bonus's end to normal play keeps its time too
        bool toGreeting = false;       // so does the wait from the bonus's trigger to the scatters' greeting
        bool enteringBonus = false;    // so does the way from the scatters' greeting to the bonus layout
        bool freeSpinsWay = false;     // and the waits from the bonus layout to its free spins and from its
                                       // last one to the congratulation
    };
    UnderPopup underPopup;
    const char* pumpingSound = "multiplyPumping.mp3";
    Times times;
    EntryTimes entry;
    ExitTimes exit;
    Pump pump;
};

// The times of a win's show in the featured families (slot/families/featured.h), where a title's differ.
struct FeaturedTimes {
    float beforeBigWin = 1.5f;   // s from the end of the show's steps to a big win's popup
    float beforeCredit = 1;      // s from the end of the show's steps to the balance
    int afterWinMs = 1800;       // auto-play waits so much longer after a win
    int afterBigWinMs = 0;       // and so much more after a big one
    float beforeFeature = 0.5f;  // s from the end of auto-play's delay to a queued feature
    // s from a big win's popup to the balance, whether or not it is still open; without, once it has closed
    std::optional<float> bigWinCredit;
    // Each reel's stop sound comes as its bounce is readied, 4 steps before it stands, rather than at its
    // last advance.
    bool stopSoundBeforeStand = false;
    // How a symbol that did not win looks: faded, or tinted where a title dims by colour.
    struct Losers {
        int opacity = 100;
        engine::Color color = engine::kWhite;
    };
    Losers losers;
    bool scatterOnce = true;  // a scatter among the hits plays its frames once, not on and on
    // A queued feature's wait and its first step go on under a popup; what follows it still waits.
    bool featureRunsOn = false;
    // The pause after auto-play's delay before a queued feature goes on under a popup, once it has begun.
    bool pauseRunsOn = false;
    // A queued feature falls due under a popup too, the result's end before it going on: once auto-play's
    // delay has passed and no big win's popup is due or open; off, it waits for any popup to close.
    bool dueUnderAPopup = false;
    // "Set Scheduler" is logged as a queued feature gives play back; a title that logs it at its features'
    // own moments (which may come under a popup) turns this off.
    bool logsPlayBack = true;
    // The wait before a big win's popup goes on under another popup.
    bool bigWinRunsOn = false;
    // Where a feature or the free spins' end follows a result, the result's end and the waits before the free
    // spins' start and before their end go on under a popup; a plain spin's end still waits for it to close.
    bool resultEndRunsOn = false;
};

// The same for the hero family (slot/families/hero.h), from the score of the spin.
struct HeroTimes {
    float beforeLines = 0.05f;  // s to the won lines
    // Whether that time counts from the score rather than from the reels' stop
    bool linesFromScore = false;
    // Whether the score always comes after the frame's look for the lines and count of the shares, not only
    // when it came late: the shares' frames from the score then stand however late it came
    bool scoresAfterTheLook = false;
    float linesStandWin = 0;       // s the lines of a win stand before the payout goes on
    float linesStandLoss = 0;      // the same after a spin that won nothing
    float beforeCredit = 1.5f;     // s to the balance, for a win without multipliers and no big win
    float creditAfterPump = 0.1f;  // s from the end of the pump to the balance
    // Whether a big win without multipliers reaches the balance at `beforeCredit` too, its popup open,
    // rather than as the popup's own credit comes
    bool bigWinAtBeforeCredit = false;
    // Whether a win without multipliers sounds (win_100) as its lines show, rather than as the payout goes on
    bool winSoundWithLines = false;
    // Whether the won lines are drawn as the payout goes on, after their stand, rather than as their time
    // comes
    bool linesWithPayout = false;
    // Whether the bonus's award locks the controls as the second phase starts, rather than with the score
    bool locksAtSecondPhase = false;
    // Whether a popup over the show holds none of it: the lines, the shares' count and the payout keep their
    // times under it, and only what follows a big win's popup or the payout's end waits for it to close;
    // off, the popup holds the show until it closes
    bool payoutRunsOn = true;
    // Whether, in the base game, the end of the multiplier extra's count (the lines drawn again, the win
    // sound, a big win's popup, auto-play's delay) comes as the count ends even where the payout comes
    // later, the payout then going on at its own time; else the count's end waits for the payout
    bool countEndsBeforePayout = false;
    // Whether the free spins' count ends so too (with `countEndsBeforePayout`)
    bool freeSpinCountEndsBeforePayout = false;
};

// When the multiplied family (slot/families/multiplied.h) credits a win, from the start of its show whatever
// the count took; 0 leaves it to `FeaturedTimes::beforeCredit`.
struct MultipliedTimes {
    float creditPlain = 0;       // s to the balance, for a win without multipliers
    float creditMultiplied = 0;  // the same with them
    float bigWinPlain = 0;       // s to a big win's popup, for a win without multipliers
    float bigWinMultiplied = 0;  // the same with them
    float jackpotPopup = 0.7f;   // s from the payout result to a jackpot's popup
    // The show keeps its times under a popup that it did not open, as timers of the machine's own would.
    bool showRunsOn = false;
    // With multipliers, a payout result comes 0.1 s after the lines as well, before their count, and a
    // jackpot's popup with it rather than after the count.
    bool resultBeforeCount = false;
    // With multipliers, the spin is over as their count ends, which is also its stop time; the payout result
    // 0.1 s later is a timer of the machine's own, and finds nothing to do once the next spin runs.
    bool restAtCountEnd = false;
    // The score lights the winning symbols only; the counter and the won lines come with the payout result,
    // or with multipliers as they are about to be counted.
    bool winWithResult = false;
};

// A three-reel machine's blank stops (slot/families/three_reels.h).
struct ThreeReelPlay {
    int blankChance = 0;  // in 100, for each reel by itself
    int blankLift = 0;    // points
};

struct MachineData {
    StripSet strips;  // as the machine opens; a title whose strips change with the mode loads them itself
    std::span<const SymbolArt> symbols;
    const PayTable* pays = nullptr;
    PayLines lines = kLines25;    // all of them are played
    std::optional<int> betLines;  // what the line bet is multiplied by: the catalogue's lines
    CellLines cellLines;          // in place of `lines`, where every cell of the layout's grid is a reel
    int reelSets = 1;  // sets of reels that each play the lines, a spin paying for each: the catalogue's
    LineRules lineRules;
    Moduli moduli;                       // the four "win-rate moduli"
    int scatterThreshold = 4;            // scatters that trigger free spins
    std::span<const int> scatterReels;   // the featured family's reels that count scatters, in order
    int jackpotSymbol = kJackpotSymbol;  // five on a line win the jackpot; 0 if it is won otherwise
    PartyCut partyCut = PartyCut::None;  // where the family does not decide it
    std::array<int, kJackpotTiers> jackpotWeights{60, 27, 9, 3, 1};  // how the tiers grow
    PointPrizes prizes;                                              // the staged family's prizes by points
    int bonusSpins = 0;  // the staged and bonus-layer families' free spins for each trigger
    ReelMotion motion;
    int autoDelay = 1500;      // ms from a spin's end to the next automatic one
    bool canFastSpin = false;  // the "stop-on-click flag": the spin button hurries a running spin
    MachineStyle style;
    LayerShow layerShow;         // the bonus-layer family's
    ThreeReelPlay threeReels;    // the three-reel family's
    FeaturedTimes featured;      // the featured families'
    HeroTimes hero;              // the hero family's
    MultipliedTimes multiplied;  // the multiplied family's
};

}  // namespace slot

// Reels that spin and stop one by one, each a node of its own, in place of the machine's common reel loop: a
// column of cells, or a single cell of a grid. They read their strips from the machine (m_ReelArray), write
// what they show into its m_IndividualReelWindow, and tell it through the ISlot hooks where they will rest
// and when each has stopped. Everything counts frames of the machine's update and steps of one strip
// position.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/node.h"
#include "engine/sprite.h"
#include "slot/layout.h"
#include "slot/variants.h"

// Where one reel stands inside its set, and its cells.
struct CSingleReelInfo {
    static CSingleReelInfo create(int x, int y, engine::Rect displayRect, int iconWidth, int iconHeight,
                                  int iconGap, int rowCount, int stripLength);
    virtual ~CSingleReelInfo() = default;

    int m_PosX = 0;
    int m_PosY = 0;
    engine::Rect m_DisplayRect;  // what the title shows of it; the set clips nothing itself
    int m_IconWidth = 0;
    int m_IconHeight = 0;
    int m_IconGap = 0;  // between the rows; the pitch is the height and the gap
    int m_RowCount = 5;
    int m_StripLength = 40;
};

namespace slot {

// The reels of a layout's window, each `rowsPerReel` high: one column per reel, or, with one row each, the
// cells of a grid, reel by reel and then row by row from the bottom (reel index = row x reels + reel).
std::vector<CSingleReelInfo> reelColumns(const Layout& layout, int stripLength);
std::vector<CSingleReelInfo> reelGrid(const Layout& layout, int stripLength);

// What differs between the titles that use the reels in how a reel sounds and looks.
struct SingleReelLook {
    std::string stopSound;                       // in the package's sound folder; once as each reel lands
    std::vector<std::pair<int, int>> lowered{};  // symbol id, and how many points it sits below its row
    int stopInterval = 7;                        // steps between one reel's stop and the next one's
    bool clipsOwnRows = false;                   // each reel shows nothing beyond its own rows
    int windUpSteps = 0;  // a reel first rises so many steps, CSingleReel::kWindUpRise points each
    // Steps into the scroll at which a reel jumps by its skip and reports where it will rest: 0 as the
    // scroll begins.
    int changeAfterScrollSteps = 5;
    float hitFrameTime = 0.3f;     // of a hit symbol's animation; 0: the symbol's own
    std::string bonusStopSound{};  // in place of stopSound, for a reel told so (setSpecialStopSound)
    // Until shortly after its jump a reel shows the strip it rested on (applyBeforeReelArray), with the
    // symbols that it showed carried to where the jump takes it, so the jump and a change of strips don't
    // show.
    bool hidesJump = false;
    // A reel told to wait (setReelWait), and one given a synchronised stop, move on without counting down:
    // for so many steps, or, where 0, for CSingleReel::kWaitFrames frames.
    int waitSteps = 0;
    int syncWaitSteps = 0;
    // Not 0: while a reel scrolls it draws each symbol with the picture of its id plus this, a blurred one.
    int blurredIds = 0;
    // Each symbol that a reel draws or stops shows its sheet's still frame, the first or, in the machine's
    // bonus mode, the second. Off: a symbol keeps the picture it was made with; one whose picture is an
    // animation file's still would otherwise show that sheet's frame under it as well.
    bool showsStillFrames = true;
    // Symbols whose icon is drawn only once: each time a reel draws one again, a new icon takes the place of
    // the one it placed before, which stops and goes.
    std::vector<int> renewedIds{};
};

}  // namespace slot

// An empty sprite: it draws nothing itself, only its layer of symbols.
class CSingleReel : public engine::Sprite {
public:
    static constexpr int kTotalSteps = 1000;
    static constexpr int kJumpStep = kTotalSteps - 5;   // the change point of a reel whose look keeps it
    static constexpr int kSeedStep = kTotalSteps - 10;  // where a reel asks the machine for its spin's seeds
    static constexpr int kStopMargin = 12;
    static constexpr int kStopInterval = 7;
    static constexpr int kReadOffset = 10;
    static constexpr int kFramesPerStep = 3;
    static constexpr int kWaitFrames = 150;
    static constexpr int kHighSpeedFramesPerStep = 2;
    static constexpr int kSyncFramesPerStep = 10;

    // A prediction is the position that the reel will show in row 0 at rest, less this.
    static constexpr int kRestAfterPrediction = 5;
    static constexpr int kWindUpRise = 6;
    // A reel that hides its jump shows the strip it rested on while it has more steps left than this.
    static constexpr int kRestingStripSteps = kTotalSteps - 8;

    // `lastStopOrder`: that of the reel that stops last, which a synchronised stop gives them all.
    static engine::Ref<CSingleReel> create(ISlot& slot, int reel, int lastStopOrder,
                                           const slot::SingleReelLook& look);

    CSingleReel(ISlot& slot, int reel, int lastStopOrder, const slot::SingleReelLook& look);
    // Its stop order is its index, and it has its layer of symbols; once, however often it is called.
    bool init();

    void initReel(int stripLength, int rowCount, int iconWidth, int iconHeight, int iconGap);
    // False, and nothing changed, while it spins.
    bool RunReel();
    void onEnterFrame() { GenerateNextReel(); }
    void setFastSpin(bool fast) { m_FastSpin = fast; }
    // For the next 150 frames, or the look's steps, the steps move the strip without counting down.
    void setReelWait() { Wait(m_Look.waitSteps); }
    void setHighSpeed() { m_NextFramesPerStep = kHighSpeedFramesPerStep; }
    // By stop order, from the position at the change to the one the reel rests on; the hand-over of the
    // rest is kRestAfterPrediction short of it. By default the look's stagger, for any number of reels.
    void setReelFreeMoveNum(std::span<const int, 5> values) {
        m_ReelFreeMoveNum.emplace();
        std::ranges::copy(values, m_ReelFreeMoveNum->begin());
    }
    // Not 0: the reel stands still and holds this symbol in every row, drawing nothing of its own (the
    // machine shows what it holds), until it is released with 0.
    void setHeldSymbol(int symbol) { m_HeldSymbol = symbol; }
    int heldSymbol() const { return m_HeldSymbol; }
    // From the next frame: shares the stop of the reel that stops last, `extraSteps` later, and runs slowly.
    void setReelStopSync2(int startIndex, int extraSteps);
    // Starts the count over so as to come to rest 17 positions after `target` (for a reel whose stop order
    // is its index and that does not wait).
    void controlStartIndex(int target);
    // Moves the reel on by a fresh draw; the prediction that was `prediction` before.
    int ControlNextRetry(int prediction);
    // Moves where the reel will rest by so many positions.
    void ShiftRest(int positions);
    // The jump: returns the prediction, the position in row 0 at rest minus 5.
    int ChangeArray();
    // With (0, 0) it draws the reel at rest at that position.
    void DisplayReel(int startIndex, int offset);
    // From the machine's window, with the hits animating and the others dimmed if there are any.
    void LastDisplayReel();
    void ClearReel();
    CSlotIcon* GetIconObjectByID(int symbolId, bool hit);
    // Places the icon in the row; the one placed, a new one where the look renews its symbol.
    CSlotIcon& reelIconSetting(CSlotIcon& icon, int row, int offset);
    void allIconDim() { ColorIcons(false); }
    void allIconBright() { ColorIcons(true); }
    void StopReelByLabel();
    // The bonus stop sound in place of the usual one, until the next start.
    void setSpecialStopSound(bool bonus) { m_UseBonusStopSound = bonus; }
    // What the reel shows until shortly after its next jump: the strip as it is now.
    void applyBeforeReelArray();
    // For a spin whose rests are forced: only the strip is read, and the jump patches nothing.
    void setPlainStrips(bool plain) { m_PlainStrips = plain; }

    bool isSpinning() const { return m_Spinning; }
    int startIndex() const { return m_ReelStartIndex; }
    int reelIndex() const { return m_ReelIndex; }
    int rowCount() const { return m_RowCount; }
    // The y of a row's bottom in the reel, at rest.
    int rowY(int row) const { return row * (m_IconHeight + m_IconGap); }

protected:
    struct Pooled {
        engine::Ref<CSlotIcon> icon;
        bool isChild = false;
        bool isHit = false;
        int stopFrame = 0;  // the index last set, 0 before any
        int id = 0;         // the icon's, at hand for a search
    };
    std::vector<Pooled>& iconPool() { return m_IconPool; }
    ISlot& slot() const { return m_Slot; }

private:
    // Every icon that the reel shows goes to the machine to be drawn bright or dim.
    void ColorIcons(bool bright);
    // The strip that the reel rested on, with the symbols it showed carried to where the jump took it.
    void applyChangeReelArray();
    int SymbolAt(int index) const;

    // One frame.
    void GenerateNextReel();
    // The scroll offset and the bounce; false once the reel may stop.
    std::pair<bool, int> SetOffsetArray(bool moved);
    void SetReelStatusArray();
    // At the end of its count: at rest, and the machine is told.
    void StoppedSpin();
    int StopStep() const;
    int FreeMoves(int order) const;
    int ChangeStep() const { return kTotalSteps - m_Look.changeAfterScrollSteps; }
    // Holds the count for `steps` steps, or for kWaitFrames frames where it is 0.
    void Wait(int steps);
    void DrawRow(int row, int id, bool hit, int offset);
    // A hit symbol plays at the look's pace, or at its own.
    void AnimateHit(CSlotIcon& icon) const;
    void SetStopFrame(CSlotIcon& icon, int index, bool always);
    // Its place in the pool, if it has one.
    Pooled* pooledOf(const CSlotIcon& icon);
    CSlotIcon& Renewed(CSlotIcon& icon);

    ISlot& m_Slot;
    const int m_ReelIndex;
    const int m_LastStopOrder;
    const slot::SingleReelLook& m_Look;
    int m_StopOrder;
    // As installed by setReelFreeMoveNum(); without it FreeMoves() takes them from the look.
    std::optional<std::array<int, 5>> m_ReelFreeMoveNum;
    int m_RowCount = 5;
    int m_StripLength = 40;
    engine::Node* m_IconLayer = nullptr;
    int m_IconWidth = 0;
    int m_IconHeight = 0;
    int m_IconGap = 0;

    bool m_Spinning = false;
    bool m_FastSpin = false;
    int m_ReelStartIndex = 0;
    int m_ReelSkipCount = 0;
    int m_ReelSpinCount = 0;  // steps left; 0 at rest
    int m_FrameCount = 0;
    int m_FramesPerStep = kFramesPerStep;
    int m_NextFramesPerStep = kFramesPerStep;
    int m_ReelWait = 0;
    bool m_WaitsInSteps = false;  // m_ReelWait counts steps, not frames
    int m_BounceFrame = 0;
    int m_ExtraStopSteps = 0;
    bool m_StopSyncPending = false;
    int m_StopSyncIndex = 0;
    int m_HeldSymbol = 0;
    bool m_UseBonusStopSound = false;
    bool m_ShowBlurIcons = false;
    bool m_PlainStrips = false;
    bool m_HasStopped = false;
    int m_JumpedFrom = -1;            // where the reel jumped from in this spin, -1 before its jump
    int m_JumpedTo = 0;               // and where it landed, moved on with it by a re-draw
    std::vector<int> m_RestedStrip;   // as applyBeforeReelArray took it
    std::vector<int> m_RestingStrip;  // the same, patched at the jump
    std::vector<Pooled> m_IconPool;
    std::size_t m_LastFetched = 0;  // in the pool, the icon that GetIconObjectByID() gave last
};

// An empty sprite that holds the reels.
class CIndividualReels : public engine::Sprite {
public:
    // A wait at high speed moves a reel on by this many positions, or so it rests.
    static constexpr int kHeldMoves = CSingleReel::kWaitFrames / CSingleReel::kHighSpeedFramesPerStep;

    static engine::Ref<CIndividualReels> create(ISlot& slot, const std::vector<CSingleReelInfo>& infos,
                                                slot::SingleReelLook look);

    CIndividualReels(ISlot& slot, slot::SingleReelLook look);
    ~CIndividualReels() override;
    // How many sets are alive: none, and no scene holds one.
    static int liveCount() { return s_live; }

    // Every reel at rest at position 0.
    void initReels();
    void applyBeforeReelArray();
    void setPlainStrips(bool plain);
    // A held reel does not run: it tells the machine at once that it has stopped, and the others' hand-over
    // of where they will rest does not wait for it.
    void RunReels();
    void onEnterFrame();
    void setFastSpin();
    void setReelFreeMoveNum(std::span<const int, 5> values);
    void LastDisplayReel();
    void allIconDim();
    void StopReelByLabel();
    // From each reel at its jump; the last one hands the machine where the reels will rest, each its
    // prediction plus CSingleReel::kRestAfterPrediction, the positions that its checks read.
    void GenerateNextReels(int reel, int prediction);
    // Moves every reel by a fresh draw: the set keeps the new predictions, and `rests` takes where the reels
    // will now rest, in the same terms as the hand-over, so what the machine judges is what lands.
    void ControlNextRetryApply(slot::Stops& rests);
    // Sends the reels to rest at these positions of row 0, as a script or a forced window asks.
    void AimReels(const slot::Stops& rests);
    // The reels of these indexes come to rest at `rest` (a position of row 0); the others are held at high
    // speed, and so rest kHeldMoves further on.
    void AimAndHold(std::initializer_list<int> aimed, int rest);
    // Reels 2 and 4 come to rest at `rest`; the others are held.
    void WildChance(int rest);
    // The same for reels 1 and 2.
    void BonusEnterChance2(int rest);
    // Draws a common position and a few steps each for a synchronised stop; where each will rest, when
    // BonusEnterChance3() follows a few frames after the reels jumped. Where `drawAgain` takes the common
    // resting position, the position is drawn once more.
    void BonusEnterChance3Reserve(slot::Stops& rests, const std::function<bool(int)>& drawAgain = {});
    // Moves the reserved common position on by so many positions, each reel keeping its steps: every rest
    // in `rests` moves alike.
    void BonusEnterChance3Move(slot::Stops& rests, int positions);
    void BonusEnterChance3();
    // Reels are numbered from 1 here; another number is ignored.
    void delayReelAt(int reel);
    void respinReelAt(int reel);
    void highSpeedReelAt(int reel);

    int reelCount() const { return std::ssize(m_Reels); }
    CSingleReel& reel(int index) const { return *m_Reels[index]; }
    bool isSpinning() const;

protected:
    // The reels, one for each of `infos`; for create(), and a derived set's own.
    void init(const std::vector<CSingleReelInfo>& infos) { createSingleReels(infos); }
    void createSingleReels(const std::vector<CSingleReelInfo>& infos);
    // One reel of the set; a derived set may make its own kind.
    virtual engine::Ref<CSingleReel> MakeReel(int index, int lastStopOrder);
    const slot::SingleReelLook& look() const { return m_Look; }
    ISlot& slot() const { return m_Slot; }

private:
    CSingleReel* ReelNumbered(int reel) const;

    ISlot& m_Slot;
    const slot::SingleReelLook m_Look;
    std::vector<CSingleReel*> m_Reels;
    slot::Stops m_PredictionReel{};
    int m_PredictionCount = 0;
    int m_HeldCount = 0;
    int m_ReserveBase = 0;
    slot::PerReel m_ReserveExtra{};

    static inline int s_live = 0;
};

// A reel of its own beside a machine's, that only shows multipliers: it spins when the machine starts it,
// stops where a plain draw, or the machine, sends it, and then shows its result. By default it has three rows
// and steps slowly; its look can give it more rows and a motion of its own. The machine drives it frame by
// frame.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/clipping.h"
#include "engine/layer.h"
#include "slot/icon_pool.h"
#include "slot/rules/stepper.h"

class BonusReel : public engine::Layer, private slot::ReelStepper {
public:
    static constexpr int kRows = 3;
    static constexpr int kMostRows = 6;
    static constexpr int kFramesPerStep = 15;
    static constexpr int kMovingSteps = 12;
    static constexpr slot::ReelMotion kSlowMotion{
        .framesPerStep = kFramesPerStep, .fixAtStep = 0, .bounce = slot::kShortBounce};
    // Rows from the bottom up.
    using Result = std::vector<int>;

    struct Look {
        std::string folder;          // the package's full path
        std::span<const int> strip;  // in play order: a reel at position p shows strip[p] in its bottom row
        std::span<const slot::SymbolArt> symbols;
        engine::Size cell;
        std::string stopSound;  // none: the machine sounds the stop itself
        int rows = kRows;
        int movingSteps = kMovingSteps;  // after the wind-up, if the motion has one
        slot::ReelMotion motion = kSlowMotion;
        // The reel runs on from what it showed after its jump, rather than from where the jump took it.
        bool startsFromShown = false;
        bool bounces = false;  // the spin ends when the motion's bounce is over, not at the last step
    };

    // None when it can't be set up.
    static engine::Ref<BonusReel> create(Look look);

    explicit BonusReel(Look look);

    // Listens to touches, though it takes none, so what lies under it still gets them.
    bool init();

    // Shows the reel at rest, where it stands or from a position of its strip.
    void initReel();
    void initReel(int position);
    // False while it spins.
    bool RunReel();
    // The same, to come to rest with `stop` in its bottom row.
    bool RunReelTo(int stop);
    // Once a frame, from the machine.
    void OnEnterFrame();
    // Disabled dims it. Enabled readies it for a spin: until the spin, its steps left are -1.
    void ReelEnable(bool enabled);
    bool getReelEnable() const { return m_IsEnabled; }
    // 0 once a spin has ended, -1 from ReelEnable(true) to the next spin.
    int getReelSpinCount() const { return m_StepsLeft; }
    bool IsSpinning() const { return m_IsSpinning; }
    // The rows of the last stop; during a spin, of the one before.
    const Result& getReelResult() const { return m_Result; }
    // What the rows will show once the spin that runs has stopped.
    Result RestingResult() const;
    int RestingMiddle() const { return RestingResult()[1]; }
    // The rows, from the bottom up, that the machine drew over it at rest where they are not its strip's (a
    // mark on one): its next run starts from them.
    void ShowAtRest(Result rows) { m_RestRows = std::move(rows); }
    // While it runs past its wind-up, whatever passes through the row shows as its symbol + `mark`; a symbol
    // that already carries the mark shows as it is.
    void MarkRow(std::optional<int> row, int mark) {
        m_MarkedRow = row;
        m_Mark = mark;
    }
    // The sprite in a row of the window, if it has one.
    CSlotIcon* getReelIcon(int row) const;
    // The rows of sprites that it shows, the row above the window's too, from the bottom up: each that it
    // has from row 1 on goes into the same place of the caller's first row, the others left as they were.
    using IconRow = std::array<CSlotIcon*, kMostRows>;
    void getReelIconArr(std::span<IconRow> icons) const;
    // Every sprite back to its stop frame.
    void StopReel();
    void ClearColorTranform(bool bright);
    static void ChangeColorTranform(CSlotIcon& icon, bool bright);

private:
    // The steps of a frame, in their order.
    void UpdateReelArray();
    void GenerateNextReel();
    void ChangeArray(int reel);
    void SetReelStatusArray(int reel);
    void DecreaseReelSpinCount();
    bool SetOffsetArray(float& offset, bool moved);
    // The same steps under the names that the sixth-reel machine gives them.
    void SetReelMultiplyStatusArray() { SetReelStatusArray(0); }
    void DecreaseReelMultiplySpinCount() { DecreaseReelSpinCount(); }
    bool SetMultiplyOffsetArray(float& offset, bool moved) { return SetOffsetArray(offset, moved); }
    void DisplayReelMultiply(float offset) { DisplayReel(offset); }
    void DisplayReel(float offset);
    void StoppedSpin();
    void ClearReel() { m_IconPool.releaseAll(); }
    CSlotIcon* GetIconObjectByID(int symbol);
    int SymbolAt(int row) const { return m_Strip[slot::wrap(m_ReelPos[0] + row, m_StripLength)]; }
    Result RowsAt(int position) const;

    const Look m_Look;
    std::vector<int> m_Strip;  // the look's, with the cells it showed where a jump has taken it
    std::vector<int> m_Shown;  // those cells, from the row below the window up, until the spin ends
    int m_ShownAt = 0;         // and the position whose window they stand in
    engine::ClipRectNode* m_ReelSprite = nullptr;
    slot::IconPool m_IconPool;
    IconRow m_IconGrid{};
    Result m_Result;
    Result m_RestRows;
    std::optional<int> m_MarkedRow;
    int m_Mark = 0;
    bool m_IsSpinning = false;
    bool m_IsEnabled = false;
};

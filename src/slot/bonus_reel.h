// A reel of its own beside a machine's, that only shows multipliers: it spins when the machine starts it,
// stops where a plain draw sends it and then shows its result in its middle row. It steps slowly, and the
// machine drives it frame by frame.
#pragma once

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
    static constexpr int kFramesPerStep = 15;
    static constexpr int kMovingSteps = 12;
    using Result = std::array<int, kRows>;

    struct Look {
        std::string folder;  // the package's full path
        std::span<const int> strip;
        std::span<const slot::SymbolArt> symbols;
        engine::Size cell;
        std::string stopSound;
    };

    static engine::Ref<BonusReel> create(Look look) { return engine::make<BonusReel>(std::move(look)); }

    explicit BonusReel(Look look);

    // Shows the reel where it stands, at rest.
    void initReel();
    // False while it spins.
    bool RunReel();
    // Once a frame, from the machine.
    void OnEnterFrame();
    // Disabled dims it. Enabled readies it for a spin: until the spin, its steps left are -1.
    void ReelEnable(bool enabled);
    bool getReelEnable() const { return m_IsEnabled; }
    // 0 once a spin has ended, -1 from ReelEnable(true) to the next spin.
    int getReelSpinCount() const { return m_StepsLeft; }
    bool IsSpinning() const { return m_IsSpinning; }
    // Rows 0 to 2 of the last stop; during a spin, of the one before.
    const Result& getReelResult() const { return m_Result; }
    // What the middle row will show once the spin that runs has stopped.
    int RestingMiddle() const;
    // The sprite in a row of the window, if it has one.
    CSlotIcon* getReelIcon(int row) const;
    // Every sprite back to its stop frame.
    void StopReel();
    void ClearColorTranform(bool bright);
    static void ChangeColorTranform(CSlotIcon& icon, bool bright);

private:
    void GenerateNextReel();
    void DisplayReel(int offset);
    CSlotIcon* GetIconObjectByID(int symbol);
    int SymbolAt(int row) const { return m_Look.strip[slot::wrap(m_ReelPos[0] + row, m_StripLength)]; }

    const Look m_Look;
    engine::ClipRectNode* m_ReelSprite = nullptr;
    slot::IconPool m_IconPool;
    std::array<CSlotIcon*, kRows + 1> m_IconGrid{};
    Result m_Result{};
    bool m_IsSpinning = false;
    bool m_IsEnabled = false;
};

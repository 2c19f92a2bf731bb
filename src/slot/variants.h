// The bases of the title families. Each is only constants over CSlotBase: strips bring their own length, and
// a steering target is the reel's resting stop in all of them. A title on one gives its lines and the base's
// kMotion in its machine data (slot/machine_data.h).
#pragma once

#include "slot/slot_base.h"

class CSlotBaseExt25r40 : public CSlotBase {
public:
    static constexpr slot::ReelMotion kMotion{.speedDivisor = 5, .landingLag = 5};

    using CSlotBase::CSlotBase;
};

// This one and CSlotBaseExt40r80 wait for the last reel to settle.
class CSlotBaseExt25r60 : public CSlotBase {
public:
    static constexpr slot::ReelMotion kMotion{.speedDivisor = 3, .waitsForBounce = true, .landingLag = 2};

    using CSlotBase::CSlotBase;
    void InitVal() override;
};

// For titles whose reels spin as objects of their own (slot/individual_reels.h), which call these hooks.
class ISlot : public CSlotBase {
public:
    using CSlotBase::CSlotBase;

    // A new symbol for a reel of its own, not pooled; the win animation runs if `hit`.
    virtual engine::Ref<CSlotIcon> GetIconObjectByIDExt(int symbol, bool hit);
    virtual void ChangeColorTranform(CSlotIcon* /*icon*/, bool /*on*/) {}
    virtual void ClearColorTranform(bool /*on*/) {}
    // One reel has come to rest.
    virtual void StoppedSpinAt(int /*reel*/) {}
    virtual void RunReels() {}
    // Not 0: the reels show the second still frame of each symbol.
    virtual int getBonusMode() { return 0; }
    // Once a spin, when every reel has jumped: the position that each will show in row 0 at rest.
    virtual void GeneratePredictionReel(Stops& /*rests*/) {}
    virtual bool CheckIfHitReelExt(const Stops& /*targets*/) { return false; }
    virtual bool CheckIfFreeSpinExt(const Stops& /*targets*/) { return false; }
    virtual void setCoercionReel(int /*reel*/, int /*value*/, Stops& /*targets*/) {}
    // By each spinning reel of its own, ten steps into its scroll: for what the strips hold for this spin.
    virtual void InitRandomPigSeed() {}

    // What the reels show, written by them; the strips they read are m_ReelArray.
    slot::Window m_IndividualReelWindow{5, 5};
    std::array<std::array<CSlotIcon*, slot::kMaxRows>, slot::kMaxReels> m_IndividualReelIcon{};
};

// slot::kLines30, drawn without numbers.
class CSlotBaseExt30 : public ISlot {
public:
    using ISlot::ISlot;
    void InitVal() override;
    void makeWinLineNumber() override {}
    int MapBetLine(int line) const override;
};

class CSlotBaseExt30r40 : public CSlotBaseExt30 {
public:
    static constexpr slot::ReelMotion kMotion = CSlotBaseExt25r40::kMotion;

    using CSlotBaseExt30::CSlotBaseExt30;
};

// slot::kLines40 on four rows, drawn without numbers.
class CSlotBaseExt40 : public CSlotBase {
public:
    using CSlotBase::CSlotBase;
    void InitVal() override;
    void makeWinLineNumber() override {}
    int MapBetLine(int line) const override;

    static bool jackpot_Check(slot::Line line, int count, int symbol) {
        return slot::leadingCount(line, symbol) >= count;
    }
    bool CheckJackpotPartyRateDownSlot() const { return m_Title.quirks.partyRateDown; }
};

class CSlotBaseExt40r80 : public CSlotBaseExt40 {
public:
    static constexpr slot::ReelMotion kMotion{.speedDivisor = 3, .waitsForBounce = true, .landingLag = 5};

    using CSlotBaseExt40::CSlotBaseExt40;
    void InitVal() override;
};

// slot::kLines50 on six rows. The reels wind up, and the outcome is fixed before they move.
class CSlotBaseExt50r120 : public CSlotBaseExt40 {
public:
    static constexpr int kWindUpSteps = 7;
    static constexpr slot::ReelMotion kMotion{.windUpSteps = kWindUpSteps,
                                              .fixAtStep = -kWindUpSteps,
                                              .speedDivisor = 3,
                                              .bounce = slot::kShortBounce,
                                              .landingLag = 2};

    using CSlotBaseExt40::CSlotBaseExt40;
    void InitVal() override;
};

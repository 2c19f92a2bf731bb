// The WildSlot machine. A spin lasts until its multipliers are counted, a pause has gone by, and any show
// that opens or closes wild mode is over.
#pragma once

#include <optional>

#include "slot/families/fruit.h"
#include "titles/wild/line_effect.h"
#include "titles/wild/props.h"
#include "titles/wild/rules.h"

namespace wild {

const slot::Title& title();

// A multiplied line's badge runs over the frame, beneath the drawn lines; wild mode's light stands over it.
constexpr int kLineEffectDepth = slot::kFrameDepth;

class CSlotWild : public CSlotBaseFruit {
public:
    // The wild mode is the machine's free spins; it closes after the last of them.
    enum class Phase { Normal, WildMode, Closing };

    using CSlotBaseFruit::CSlotBaseFruit;
    // A machine of this title, opened: its values set, its screen and the props of wild mode built.
    static engine::Ref<CSlotWild> create(const slot::Title& own = title()) {
        return slot::opened<CSlotWild>(own);
    }

    void InitVal() override;
    void InitPost() override;
    void UpdateReelArray() override;
    bool RunReel() override;
    void OnEnterFrame() override;
    // The lines that scoring pays the jackpot for: five wilds of any multiplier, four at a jackpot party.
    bool CheckIfJackPot(const Stops& targets) override;
    Money CalculatePayout(bool checkOnly) override;
    // A run of the line's first symbol, before the multipliers.
    Money getPayOut(slot::Line line, int count) const override;
    void CalculateScore() override;
    void DrawBettingLine(int line) override;
    // A pooled symbol of that id, or a new one; the triple seven carries the player's photo.
    CSlotIcon* GetIconObjectByID(int id, bool animate, bool alwaysNew = false) override;
    void DisplayEnterBonusMode() override;

    std::vector<CWildSlotLineEffect*> m_LineEffects;
    CWildSteel* m_Door = nullptr;
    CWildFreeSpin* m_Revolver = nullptr;
    CWildCowboy* m_Cowboy = nullptr;

private:
    void InitValue();
    const StripSet& StripsInPlay() const;
    void ArmLineEffects();
    void OnEndLineEffect(engine::Object* effect);
    void AfterPause();
    static std::int64_t FrameNow();
    // The balance takes the win, and the pause after it starts.
    void SettleOnceCounted();

    // Wild mode (wild_mode.cpp), in the order of the show
    void BuildWildMode();
    void StartWildMode();
    void OnBeginWildMode();
    void OnSetFreeSpin();
    void OnCowboyShot();
    void MoveCowboy();
    void OnCowboyGone();
    void CountFreeSpin();
    void StopWildMode();
    void OnEndWildMode();

    int m_RunningMultiplier = 0;  // positions in kMultipliers: of the next spin's strips, and of this one's
    int m_SavedMultiplier = 0;
    slot::LineWins m_Wins;
    Money m_ShownWin = 0;
    int m_PendingLineEffects = 0;
    bool m_IsCreditDue = false;               // the spin's win waits for its multipliers to be counted
    std::optional<std::int64_t> m_PauseFrom;  // the frame from which the pause after a result runs
    std::int64_t m_PauseFrames = 0;
    bool m_IsPauseOver = false;
    int m_ShotCount = 0;
    bool m_IsCowboyEntering = false;
    bool m_IsCowboyLeaving = false;
    Phase m_Phase = Phase::Normal;
    engine::Node* m_WildModeLight = nullptr;
};

}  // namespace wild

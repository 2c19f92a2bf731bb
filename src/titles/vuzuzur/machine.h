// The Vuzuzur machine: its reels and lines (machine.cpp), what follows a stop: the Medusa's stones, the black
// Pegasus's marks, the super wild and the win's show (result.cpp), and the bonus spins with their artifacts,
// torches and line numbers (bonus.cpp).
#pragma once

#include <optional>

#include "slot/slot_base.h"
#include "titles/vuzuzur/rules.h"

namespace vuzuzur {

const slot::Title& title();

class CVuzuzur : public CSlotBase {
public:
    using CSlotBase::CSlotBase;
    // The machine, made and set up: what the machine table's scene opens.
    static engine::Ref<CVuzuzur> create(const slot::Title& own = title()) {
        return slot::opened<CVuzuzur>(own);
    }
    // The title's values come from its descriptor and InitVal; the framework's set-up runs the hooks.
    void init() { CSlotBase::init(); }

    // What covers a cell of reels 1 to 4, under its overlay.
    enum class Mark { None, Stone, Black };

    void InitPost() override;
    void UpdateReelArray() override;
    bool RunReel() override;
    // Every frame: nothing under a popup or before the login; then the strips and the reels, the automatic
    // spin (a respin among them) once auto-play's delay has passed, and at rest the controls and the win
    // counter's time on show.
    void OnEnterFrame() override;
    void GenerateNextReel() override;
    void FixOutcome() override;
    bool CheckIfHitReel(const Stops& targets) override;
    int CheckScatter(int reel) override;
    void playSpinStopSound(int reel) override;
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    void CalculateScore() override;
    void DisplayEnterBonusMode() override;
    void DisplayBonusEnd() override;
    CSlotIcon* GetIconObjectByID(int id, bool animate, bool alwaysNew = false) override;

    void makeWinLineNumber() override;
    void showLineNumber(int line) override;
    void hideAllLineNumber() override;
    void hideAllWinLines() override;
    void showLine(int line) override;
    void hideLine(int line) override;

    Mark MarkAt(Cell cell) const { return m_Marks[cell.reel][cell.row]; }
    // The window drawn as a result: with a win, the cells that are not hits are dimmed.
    void DisplayWildReel(bool dim);

    int m_SuperWildReel = 0;  // of this spin; 0 for none
    bool m_IsBlackMark = false;
    bool m_IsBonusJustTriggered = false;
    bool m_IsFreeSpinTriggerComing = false;
    int m_AllWinsMultiple = 0;
    std::vector<int> m_CollectedArtifacts;
    Money m_LineWin = 0;  // of the last spin, before the all-wins multiple
    // A respin win counted in line by line.
    Money m_CountedAmount = 0;
    int m_CountIndex = 0;
    std::array<Money, 25> m_LineAmounts{};
    CVMMoneyObject* m_BonusTotal = nullptr;  // under the congratulation, while it stands

private:
    void LoadSet(StripSet set);
    void RebuildHeld();
    void SetMark(Cell cell, Mark mark);
    void ClearMarks(Mark which);
    // The stop time from which auto-play's delay and the win counter's stay count; the release takes it
    // again over the framework's own.
    void MarkSpinEnd(std::int64_t at) { m_LastStopTime = m_ReleaseTime = std::max<std::int64_t>(at, 1); }

    // result.cpp
    void StoneAction();
    void PegasusAction();
    void ModifyReelStatus();
    void ModifyReelStatusAfter(float seconds);
    void RunAfter(float seconds, std::function<void()> action);
    void AfterPopupsClosed(std::function<void()> action);
    void SetBalance();
    void LightningEffectStart();
    void removeOneReelWild();
    void DrawOneBettingLine();
    void StopCoinAnimation();
    void ResumeAnimation();
    void DrawAllBettingLine();
    void SweepBanner(float after);
    void Release();

    // bonus.cpp
    void BuildScreen();
    void SetBonusModeResource();
    void GetAllWinsText();
    engine::Sprite* GetIconSprite(int symbol);
    engine::Vec2 GetBonusIconIndex(int multiple) const;
    void PlayBonusHitSound(float after);
    void CollectArtifact(int symbol, int order);
    void ChangeBonusBackGround();
    void ClearEnterBonusResource();
    void ClearBonusMode();
    void ChangeBonusEnd();
    void removeBonusModeResource();
    void removePegasusBlackIcon();
    void OnEffectFireNormal(CSlotIcon* icon);
    void OnEffectFireBonus(CSlotIcon* icon);
    void ShowTorches(bool bonusFlame);
    void HideTorches();
    void removeEffectFireCache();

    StripSet m_LoadedSet = NormalSet;
    std::array<std::array<Mark, kRows>, kMarkedReels> m_Marks{};
    std::array<std::array<CSlotIcon*, kRows>, kMarkedReels> m_Overlays{};
    engine::Node* m_OverlayLayer = nullptr;
    CSlotIcon* m_SuperWildIcon = nullptr;
    int m_HeldWildReel = 0;          // whose cells the super wild holds, while its image stands
    std::int64_t m_ReleaseTime = 1;  // auto-play's delay counts from here once the spin is over
    bool m_IsStonesInPlay = false;
    bool m_IsBigRespinWin = false;
    bool m_IsEntryAfterBigWin = false;  // the bonus begins a second after the popups have closed
    int m_NewArtifacts = 0;             // in this evaluation
    // The black Pegasus of a respin counted in line by line: its wait from the count's last line.
    std::optional<float> m_PegasusAfterCount;

    CSlotIcon* m_LeftTorch = nullptr;
    CSlotIcon* m_RightTorch = nullptr;
    bool m_IsBonusFlame = false;
    engine::Node* m_ArtifactLayer = nullptr;
    std::array<engine::Sprite*, kArtifacts> m_ArtifactIcons{};
    std::array<engine::Sprite*, kArtifacts> m_BonusMultiImages{};
    engine::Sprite* m_ArtifactPanel = nullptr;  // covers the bet displays, whose texts the bonus hides
    std::array<engine::Sprite*, 3> m_AllWinsBanners{};
    engine::Sprite* m_AllWinsText = nullptr;
    engine::Sprite* m_BonusFog = nullptr;
    engine::Sprite* m_BonusText = nullptr;
    engine::Sprite* m_BonusCongratulation = nullptr;
    std::vector<engine::Sprite*> m_BonusLineNumbers;
};

}  // namespace vuzuzur

// The Halloween machine: its reels (machine.cpp), the trick-or-treat respin and the jack-o'-lantern
// (tricks.cpp), and free spins (bonus.cpp).
#pragma once

#include <algorithm>
#include <array>
#include <optional>

#include "slot/families/featured.h"
#include "titles/halloween/rules.h"

namespace halloween {

const slot::Title& title();

class CHalloween : public CSlotBaseFeatured {
public:
    using CSlotBaseFeatured::CSlotBaseFeatured;
    // The machine, made and set up: what the machine table's scene opens.
    static engine::Ref<CHalloween> create(const slot::Title& own = title()) {
        return slot::opened<CHalloween>(own);
    }
    ~CHalloween() override;

    void InitPost() override;
    void UpdateReelArray() override;
    bool RunReel() override;
    // A result is a feature's for the server only in free spins: the trick-or-treat's respin in the base game
    // is reported as a plain spin.
    bool IsFeatureSpin() const override { return m_FreeSpinMode; }
    Money CalculatePayout(bool checkOnly) override;
    // One reading of a line, led by its symbol: five jackpot symbols pay nothing on it, five with a wild
    // among them pay as five wilds.
    Money getPayOut(slot::Line line, int count) const override {
        const slot::Line run = line.first(std::min<std::size_t>(count, line.size()));
        const bool wildAmongJackpots =
            line[0] == Jackpot && count == slot::kLineLength && std::ranges::find(run, Wild) != run.end();
        return kPays.pay(wildAmongJackpots ? Wild : line[0], count) * m_LineBet;
    }
    void CalculateScore() override;
    std::string CurrentFeature() const override;
    // The features, and the free spins' start and end, follow the result so long after the stop: 0.5 s in
    // auto-play, 1.5 s more after a win, 2.5 s more after a big win or a jackpot, whose popup must also
    // have closed, at a whole second after that; under any other popup they keep their time. With none of
    // these, the next frame.
    void WaitBeforeFeature() override;
    // Every reel's stop sound comes as its bounce is readied, 4 steps before it stands; a scatter is
    // greeted once its reel has settled, on the first reel always, on the third with two so far, with the
    // crowd, and on the fifth with three.
    void SetReelStatusArray(int reel) override {
        if (ArmBounce(reel)) PlayInstanceSound("spin_stop.mp3");
    }
    void playSpinStopSound(int /*reel*/) override {}
    // Each reel is greeted as it settles, by StoppedSpin.
    void OnReelLanded(int /*reel*/) override {}
    // As each reel settles, from the left, the scatters so far are counted; the crowd goes quiet as the fifth
    // settles, whatever it brings. Once every step is taken, the spin is scored.
    void StoppedSpin() override;
    // No scatter is greeted in free spins.
    int Scatter_CountFunc(int reels) override;
    void EnableScatterEffect(int reel, int scatters) override;
    // The jackpot's popup opens a second after the score; the result's steps wait for it.
    void DisplayJackpotWin() override;
    // While a result or a feature holds the machine, neither the spin nor the auto button takes a tap; else
    // the spin button does.
    void CheckButtonStatus() override;
    // The won lines run through their own points, over the upper reel layer.
    void makeWinLineDrawer() override;
    // Each number's picture is the cabinet's height, standing on its lower left corner beside the reels.
    void makeWinLineNumber() override;
    // The machine's hold while a feature shows, beside that of the steps under way.
    void LockReel() { LockControls(true); }
    void UnLockReel() { LockControls(false); }
    bool IsHolding() const {
        return m_Steps.busy() || (m_SpinState == slot::SpinState::Spinning && m_StepsLeft == 0);
    }

    // A cell's fixed symbol over the reels, and the symbol it counts as.
    struct Fixed {
        CSlotIcon* icon = nullptr;
        int symbol = 0;
    };
    using Grid = std::array<std::array<Fixed, 3>, 5>;

    int m_SpinCount = 0;  // base spins, 1 to 100
    int m_CrowdSound = CSoundBase::kNoSound;
    int m_StopCountdown = -1;                      // the reels still to settle when the next one is greeted
    std::array<CSlotIcon*, 5> m_ScatterEffects{};  // a reel's, over a scatter it greets, until the score
    int m_FeatureAfterMs = 0;                      // from the stop of the last spin, see WaitBeforeFeature
    bool m_FeatureAfterPopup = false;
    bool m_HasWaitedForFeature = false;
    bool m_IsRespinDue = false;        // from the trick-or-treat's end to the respin's start
    Grid m_TrickGrid{};                // for this respin
    Grid m_FixedWilds{};               // the jack-o'-lanterns of free spins
    std::optional<Outcome> m_Outcome;  // of the last trick-or-treat

    enum Depth { kFixedDepth = 2, kClipDepth = 5, kIntroDepth = 8, kBoardDepth = 7 };
    // On the reel layer.
    enum HitDepth { kHitDepth = 10, kHitWildDepth = 20 };

private:
    static constexpr int kFeatureSprites = 10000;  // the ids of the flashes and jack-o'-lanterns lie above
    static constexpr int kChangeSprite = 10001;
    static constexpr int kLanternSprite = 10002;
    static constexpr int kIntroId = 222;

    // The result: its sound, the wait it sets for what follows, a big win's credit, and what follows.
    void DisplayBasePayout(Money win);
    void CalculateTotalPayout(Money win);
    void DisplayTotalPayout(Money win);
    void OpenBigWin(Money win) override { popup_ShareBigHit(win); }
    void CreditAfterShow(Money win) override;
    // The big win's popup, and the win in the balance 1.5 s later while it still stands.
    void popup_ShareBigHit(Money win);
    void CalculateExtraHit(Money win);
    void displaySampleReel();
    // A symbol bright, or greyed, when the ghost and the candy also stop; every symbol on the reels so.
    void ChangeColorTranform(CSlotIcon* icon, bool bright);
    void ClearColorTranform(bool bright);
    void allIconBright();
    // Every symbol dimmed, and the scatters' greetings gone.
    void allIconDim();
    // The window redrawn with its hits bright, raised over the others, and its wilds over them all.
    void LastDisplayReel();
    void showBonusSpinLeft();

    // The trick-or-treat and the jack-o'-lantern (tricks.cpp)

    void FixedIconPasteToPlayLines();
    void trickOrTreat_Process();
    CSlotIconTwoAni* createTrickTreatClip(Outcome outcome);
    // The cells of the window, reels from the left and rows from the bottom, that hold the symbol, a low
    // symbol or a middle symbol.
    std::vector<Cell> reelIcon_Check(int symbol) const;
    std::vector<Cell> reelIcon_Check_low() const;
    std::vector<Cell> reelIcon_Check_middle() const;
    void trickOrTreat_Process2(const std::vector<std::pair<Cell, int>>& cells);
    void trickOrTreat_Process3(const std::vector<std::pair<Cell, int>>& cells);
    void bonusReSpin();
    void StartDueRespin();
    void trickOrTreat_Clean();
    bool jackOLantern_Check() const;
    void jackOLantern_Process();
    // The spin is through, once its wilds are fixed, or as what follows it falls due where no feature does:
    // auto-play's own half second runs again from now.
    void oneCycle_initialization();
    void endJackOLantern();
    // Releases the fixed wilds of the cells in `won`.
    void jackOLantern_Clean(const std::vector<Cell>& won);
    void extra_Clean();
    // Whether the window leads into a trick-or-treat, and its start.
    bool Calculate_trickOrTreat() const;
    void Calculate_Finish_2();
    // The sprites over the reels: a cell's flash, a jack-o'-lantern, or a fixed wild or happy face.
    engine::Ref<CSlotIcon> GetIconObjectByID_2(int id, bool hit) const;
    CSlotIcon* PlaceFixed(int id, Cell cell, bool hit);
    void Release(Fixed& fixed);

    // Free spins (bonus.cpp)

    void checkScatterBonusProcess();
    void scatterBonus_Process();
    void hideNormalUI();
    void showBonusUI();
    void bonusReelReady();
    void bonusMode_Process();
    void bonusModeStart();
    void showBonusOutro() override { checkBonusFinish(); }
    void checkBonusFinish();
    void bonusModeFinish();
    void hideBonusUI();
    void makeBonusAwardBoard();
    void hideBonusAwardBoard();
    void showNormalUI();
    void returnNormalUI();
    void normalModeStart();
    void setBonusUI();
    void setNormalUI();
    void setBackgrounds(bool bonus);

    CSlotIconTwoAni* m_TrickClip = nullptr;  // while the trick-or-treat's outcome plays
    CSlotIconCcbi2* m_Intro = nullptr;
    engine::Sprite* m_Board = nullptr;
};

}  // namespace halloween

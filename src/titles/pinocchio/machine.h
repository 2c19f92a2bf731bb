// The Pinocchio machine: its strips and lines (machine.cpp), the wild animal reels and the fairy's multiplied
// wins (wild_reels.cpp), and the free spins (free_spins.cpp).
#pragma once

#include <optional>

#include "slot/observers.h"
#include "slot/slot_base.h"
#include "titles/pinocchio/rules.h"

namespace pinocchio {

const slot::Title& title();

// The mask the symbols animate in: the whole cell, or for the animals a cell with a rounded bottom. Its
// stencil, centred on the symbol, is drawn once when it is made.
class CPinocchioClippingIconNode : public engine::ClippingNode {
public:
    enum Shape { Square, RoundedBottom };
    static constexpr int kHalfCell = 77;
    // The rounded bottom is drawn with spokes from the centre, so its rim stands a point inside the cell's.
    static constexpr int kBottomRadius = 76;

    // 1 for the animals' shape, 0 for the square.
    static engine::Ref<CPinocchioClippingIconNode> create(int flag);
    static engine::Ref<CPinocchioClippingIconNode> create() {
        return engine::make<CPinocchioClippingIconNode>();
    }
    static constexpr Shape shapeOf(int symbol) { return isAnimal(symbol) ? RoundedBottom : Square; }
    // Whether a point, from the symbol's centre, shows through the mask.
    static constexpr bool contains(Shape shape, float x, float y) {
        if (x < -kHalfCell || x > kHalfCell || y > kHalfCell || y < -kHalfCell) return false;
        return shape == Square || y >= 0 || x * x + y * y <= kBottomRadius * kBottomRadius;
    }
    Shape shape() const { return m_shape; }

    // A mask that cuts nothing of what its pictures show draws them as they are, in the batches of their
    // neighbours rather than each in a clip of its own: a square that they stay inside, or a rounded bottom
    // over pictures that are clear wherever it cuts.
    void visit(engine::Renderer& renderer, const engine::Affine& parent) override;

private:
    bool ChildrenStayInside() const;
    bool ChildrenClearOutside() const;

    Shape m_shape = Square;
};

// A symbol that shows its still frame at rest and plays its animation file inside its mask while the still
// is hidden: the scatter and the wild Pinocchio once, the others over and over, the wild columns of the free
// spins' intro a sequence of their own.
class CPinocchioIcon : public CSlotIcon {
public:
    static constexpr const char* kStillSheet = "StillImages.plist";

    // Null when it cannot be made.
    static engine::Ref<CPinocchioIcon> create(std::string sceneFile, std::string rootFolder,
                                              std::string stillFrame, std::string spriteSheet, int id);

    CPinocchioIcon(std::string sceneFile, std::string rootFolder, std::string stillFrame,
                   std::string spriteSheet, int id);
    // Still, and in use.
    bool init();
    // The still frame, from the sprite sheet that this loads into the frame cache.
    void displayStillImage();
    void StartAnimation() override;
    void StartIncreaseAnimation() override { StartAnimation(); }
    void StartIncreaseAnimation(float) override { StartAnimation(); }
    // Its sequence once, whatever the frame time.
    void StartAnimationOnce(float = kOnceFrame) override { PlayScene(kOnce); }
    void StartAnimationForPinocchioWild() { PlayScene(kWildColumn); }
    void StopAnimation() override;
    // While it animates, the opacity is the animation's: the still picture stays hidden.
    void setOpacity(int opacity) override;
    CPinocchioClippingIconNode* mask() const { return m_mask; }
    // The running animation file, which is also the node that shows it; null when none runs.
    engine::Animation* animation() const { return m_animation; }

    static constexpr std::string_view kOnce = "icon_animate";
    static constexpr std::string_view kLoop = "icon_animate_loop";
    static constexpr std::string_view kWildColumn = "icon_animate1";
    static constexpr std::string_view kRest = "default";

private:
    void PlayScene(std::string_view sequence);

    engine::Animation* m_animation = nullptr;
    CPinocchioClippingIconNode* m_mask = nullptr;
    const std::string m_sceneFile;
    const std::string m_rootFolder;
    const std::string m_stillFrame;
    const std::string m_spriteSheet;
};

class CPinocchio : public CSlotBase {
public:
    using CSlotBase::CSlotBase;
    ~CPinocchio() override;

    // A machine of this title, opened: its values set and its screen built.
    static engine::Ref<CPinocchio> create(const slot::Title& own = title());
    // The machine in a scene of its own, with the room's values: what the machine table opens.
    static engine::Ref<engine::Scene> scene(const slot::Title& own, const slot::LoginData& login) {
        return slot::sceneOf<CPinocchio>(own, login);
    }
    // The room opened, the title's values set and its screen built, the showcase on the reels.
    void init() { CSlotBase::init(); }

    static constexpr int kAutoDelay = 1000;
    static constexpr int kWinDelay = 2500;
    static constexpr int kFairyDelay = 6000;
    static constexpr int kWildReelsDelay = 4000;
    static constexpr int kDimmed = 50;

    // The framework's values and the title's state as a machine opens, the showcase on the reels.
    void InitVal() override;
    void InitPost() override;
    void UpdateReelArray() override;
    bool RunReel() override;
    // A reel sounds in the frame after its last step.
    void GenerateNextReel() override;
    void OnReelLanded(int reel) override;
    // A tap while the reels run stops them quickly, and one after they stopped quickens the next spin; it is
    // refused while a spin is scored or free spins are won, begin or end, and starts a spin only once the bet
    // may be changed.
    void OnSpinClick() override;
    // A swipe starts a spin only while the bet may be changed: it never stops one.
    void onTouchEnded(const engine::Touch& touch) override;
    // Not while a spin is scored or free spins are won or played; between two automatic spins it stops them.
    void OnAutoPlayClick() override;
    // Until then the bet, the pay table and the top bar stay locked, and with them a new spin, unless a big
    // win's, a jackpot's or a level-up's popup has closed since the stop: that gives them back at once.
    void CheckButtonStatus() override;
    bool IsWaitingAfterStop() const;
    void OnBigWinClose() override;
    void OnLevelUpClose() override;
    void OnJackPotClose() override;
    // Whenever no free spin is left: the last free spin and the spins of free-spin events are steered too.
    bool IsControlWinningRate() override { return m_FreeSpinLeft <= 0; }
    // While free spins are left only a trigger among them is noted.
    void ControlWinningRate(Stops& targets) override;
    // The jackpot is retried and thinned as usual, but an outcome that holds one is still steered by the
    // hit and free-spin rates, which may draw it away.
    bool ControlJackpotRetry(Stops& targets) override;
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    void CalculateScore() override;
    void DisplayEnterBonusMode() override;
    void DisplayBonusEnd() override;
    engine::Ref<CSlotIcon> CreateNewIconById(int id) override;
    // A symbol from its animation file and its still frame, both of this title.
    engine::Ref<CPinocchioIcon> MakeIcon(std::string_view sceneFile, std::string_view stillFrame,
                                         int id) const;
    void makeWinLineDrawer() override;
    void makeWinLineNumber() override;
    // The per-frame driver, which rests under a popup: the strips, the reels' steps, the automatic spins and
    // the idle checks. The wild reels' show and the way into the free spins run as steps of the settlement.
    // An idle machine takes a new bet or spin once 1.2 times what has passed since the stop is past
    // auto-play's delay, and puts the last win away once it is 1.2 s past it.
    void OnEnterFrame() override;
    // Draws the reels: every pooled symbol put away, back to full opacity and still, then the window.
    void DisplayReel(const Stops& stops, const Offsets& offsets) override;
    // A pooled symbol of that id, which animates when it has won, or a new one, which stays still.
    CSlotIcon* GetIconObjectByID(int id, bool hit, bool alwaysNew = false) override;
    // One win line in the drawer's colours, and its number.
    void DrawBettingLine(int line) override;
    // Every win line and every line number.
    void hideAllWinLines() override;

    // Every symbol on the reels back to full opacity, its animation stopped.
    virtual void ClearIconAnimations();
    // Every symbol on the reels whose cell has not won, or every symbol, down to the dimmed opacity.
    void hideUnhitIcons();
    void hideAllIcons();
    // Evaluates, reports and settles the spin, after the wild reels' show where there is one.
    void SecondCalculate_Score();
    // Whether two or more reels are covered by one animal; unless `checkOnly` they are marked.
    bool ChangeWildCheck(bool checkOnly);
    // Auto-play's delay after the last spin's stop, in ms; the free spins start after it too.
    std::int64_t SpinDelay() const;

    std::array<bool, kReels> m_fixedWildReel{};
    int m_fixWildFrame = 0;  // of the wild reels' show; 0 when none runs
    Money m_fairyExtraWin = 0;
    int m_scatterCount = 0;
    int m_paidSpinCount = 0;  // chooses the base set
    bool m_freeSpinsWon = false;
    bool m_bonusTransition = false;
    bool m_scoring = false;
    bool m_quickStop = false;  // until the next settlement
    bool m_fixWildBusy = false;
    bool m_multiplyBusy = false;
    bool m_showStartStrips = true;
    bool m_showBonusStartStrips = false;
    RowMultipliers m_rowMultiplier{};
    Money m_lineWin = 0;  // of the last settlement, before the fairies

private:
    StripSet CurrentStrips() const;
    void EndSettlement(Money total);
    void EndPinocchioSpin();
    void ShowFreeSpinCount();
    std::int64_t m_stopTime = 0;
    bool m_popupFreedControls = false;  // since the stop
    bool m_fixedWildShown = false;
    int m_stopSoundsDue = 0;   // of the reels that made their last step in the last frame
    bool m_isSwiping = false;  // while a touch's end is handled, the only way it reaches OnSpinClick

    // wild_reels.cpp
    void BuildOverlays();
    // Empties the effects layer, the fairies' multipliers with it.
    void ClearEffects();
    // One frame of the wild reels' show; false once it is over.
    bool PlayWildIcon();
    void ShowMultiplied();
    void ShowMultipliedMoneyIncreasing();
    void afterMultiplyAnimation();
    engine::Node* m_effectLayer = nullptr;
    // The animal wilds over the cells, made as they are first needed.
    std::array<std::array<std::array<engine::Ref<CSlotIcon>, 4>, kRows>, kReels> m_animalWilds{};

    // free_spins.cpp
    void BuildBonus();
    void StartBonusInAnimation();
    void ChangeToBonusMode();
    void EnterBonusEnded();
    void ChangePinocchioToWild();
    void AfterBonusEnded();
    void StartBonusOutAnimation();
    void ExitBonusEnded();
    void ShowShowcase(bool bonus);
    engine::Sprite* m_bonusBackground = nullptr;
    engine::Sprite* m_bonusEndBanner = nullptr;
    CVMMoneyObject* m_bonusEndTotal = nullptr;  // what the free spins won, under the banner
    engine::Node* m_bonusEndPlate = nullptr;    // its dark plate, which fades with it
    CAniFileObserver* m_bonusIntro = nullptr;
    bool m_bonusIntroEnded = false;  // its timeline, since it last began
    engine::Node* m_wildColumnLayer = nullptr;
    std::array<std::array<engine::Ref<CSlotIcon>, kRows>, kReels> m_wildColumns{};
    std::optional<StripSet> m_loadedStrips;
};

}  // namespace pinocchio

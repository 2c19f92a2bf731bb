// The Zoded Ozavovavad machine: its reels (machine.cpp, reels.cpp), the result with its penguins and its
// presentation (result.cpp), the bonus screens and their timelines (bonus.cpp), and the ice-fishing pick
// (ice_fishing.cpp).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "slot/utils.h"
#include "slot/variants.h"
#include "titles/zodedozavovavad/rules.h"

namespace zodedozavovavad {

const slot::Title& title();

// The pick that the scatters open: ten ice holes, a penguin that fishes in the one picked and two buckets
// that count the all-wins multiple and the free spins. The machine has drawn the whole outcome before the
// game shows; this only replays it, and tells when the end can has come up.
class CZodedOzavovavadIceFishing : public engine::Sprite {
public:
    static constexpr int kHoles = 10;
    static constexpr const char* kFinished = "FINISH_ICE_FISHING";
    static constexpr const char* kAutoSelectChanged = "CHANGE_AUTO_SELECT_MODE";
    // Frames: the start wait, the idle countdown to automatic picks, and one pick's flight.
    static constexpr int kFishingStarts = 60;
    static constexpr int kFirstAutoPick = 240;
    static constexpr int kCountShown = 360;
    static constexpr int kCountdown = 600;
    static constexpr int kFlightFrames = 174;

    static engine::Ref<CZodedOzavovavadIceFishing> create();
    CZodedOzavovavadIceFishing();
    ~CZodedOzavovavadIceFishing() override;

    void setStartData(int allWinsMultiple, int freeSpins);
    void setCurrentData(int allWinsMultiple, int freeSpins);
    void setWaiting() { m_IsWaiting = true; }
    void setFishingItemList(BonusKind kind) { m_ItemKinds = itemKinds(kind); }
    void setFishingResult(const IceFishing& result);
    void showFishingGame();
    void stopAndHideObjects();
    void changeAutoSelectMode();
    void changeNormalSelectMode();
    void Dispose();

    void OnClickHole(engine::Node* button);
    void OnClickAutoSelect();
    void OnEnterFrame();

    // Where a touch would pick a hole now, if one would.
    std::optional<engine::Vec2> OpenHole() const;
    bool IsSelecting() const { return m_IsCountdown && !m_IsFlight && !m_IsWaiting; }

    bool m_IsAutoSelectMode = false;
    int m_PickCount = 0;
    int m_CurrentAllWins = 0;
    int m_CurrentFreeSpins = 0;

private:
    void init();
    void initSelect();
    void showStartObjects();
    void hideStartObjects();
    void startFishing();
    void beginSelecting();
    void stopCountdown();
    void endCountdown();
    void AutoSelectHole();
    void SelectHole(int hole);
    void showFishingItem();
    void updateFlight();
    void landFlight();
    void showAward(bool allWins);
    void endFishing();
    void stopFishingGame();
    void showArrows(bool show);
    void restPenguins();
    engine::Vec2 HolePosition(int hole) const;
    float HoleScale(int hole) const;
    engine::Ref<CSlotIconCcbi2> MakeAnimation(const std::string& name) const;
    CSlotIconCcbi2* Rebuild(CSlotIconCcbi2*& display, const char* format, int value, engine::Vec2 at, int z);

    std::string m_Folder;
    std::string m_BonusFolder;
    ItemKinds m_ItemKinds = kFirstItems;
    IceFishing m_Result;
    int m_StartAllWins = 0;
    int m_StartFreeSpins = 0;

    engine::Sprite* m_FreeSpinPick = nullptr;
    engine::Sprite* m_AllWinsPick = nullptr;
    CSlotIconCcbi2* m_FreeSpinBucket = nullptr;
    CSlotIconCcbi2* m_AllWinsBucket = nullptr;
    CSlotIconCcbi2* m_FreeSpinDisplay = nullptr;
    CSlotIconCcbi2* m_AllWinsDisplay = nullptr;
    CSlotIcon* m_IdlePenguin = nullptr;
    CSlotIcon* m_FishingPenguin = nullptr;
    CSlotIconCcbi2* m_FreeSpinFish = nullptr;
    CSlotIconCcbi2* m_AllWinsFish = nullptr;
    CSlotIconCcbi2* m_CountDisplay = nullptr;
    engine::Sprite* m_AutoPanel = nullptr;
    CVMButton* m_AutoButton = nullptr;
    engine::Menu* m_HoleMenu = nullptr;
    std::array<CVMButton*, kHoles> m_HoleButtons{};
    std::array<CSlotIconCcbi2*, kHoles> m_Arrows{};
    std::array<CSlotIconCcbi2*, kHoles> m_ResultObjects{};
    std::array<bool, kHoles> m_IsPicked{};
    int m_CurrentHole = -1;

    bool m_IsFlight = false;
    int m_FlightFrame = 0;
    int m_FlightIndex = 0;
    Item m_RevealedKind = Item::EndCan;
    CSlotIconCcbi2* m_RevealedItem = nullptr;
    CSlotIconCcbi2* m_FlyingItem = nullptr;
    engine::Vec2 m_FlightStart;
    engine::Vec2 m_FlightTarget;
    std::array<float, 60> m_FlightA{};  // the rise of the arc, which passes the bucket's line and comes back
    std::array<float, 60> m_FlightB{};  // across, and the shrinking

    bool m_IsCountdown = false;
    int m_CountdownFrame = 0;
    bool m_IsWaiting = false;
    int m_WaitFrame = 0;
    bool m_IsDisposed = false;
    std::vector<std::function<void()>> m_Taps;  // the buttons' taps of this frame, answered in its update
};

class CZodedOzavovavad : public CSlotBaseExt40 {
public:
    // Where the bonus stands; m_FreeSpinMode is on from the first bonus spin to the end of the closing.
    enum class Phase { Base, Pending, Bonus, Closing };
    static constexpr int kDimmed = 102;
    enum WindowDepth { kLitDepth = 10, kLitWildDepth = 20, kTallDepth = 50 };
    // In the back of the cabinet: the reels' clip and the penguin layer, then the pick game at the same
    // depth.
    enum BackDepth { kPenguinLayerDepth = slot::kReelsDepth, kCountedPenguinLayerDepth };

    using CSlotBaseExt40::CSlotBaseExt40;
    // The machine the factory opens: its values set and its screen built, the display table on the reels.
    static engine::Ref<CZodedOzavovavad> create(const slot::Title& own = title());
    // The descriptor names the game type and the folders; the framework's init runs the hooks.
    void init() { CSlotBaseExt40::init(); }
    ~CZodedOzavovavad() override;

    void InitVal() override;
    void InitPost() override;
    void UpdateBetLineCount() override;
    int SetJackpotValue() override;
    void UpdateReelArray() override;
    // Whether the window of the proposed stops pays on any line.
    bool CheckIfHitReel(const Stops& targets) override { return CSlotBaseExt40::CheckIfHitReel(targets); }
    // The framework's rule, and not in a granted event: only paid base spins are steered.
    bool IsControlWinningRate() override {
        return CSlotBaseExt40::IsControlWinningRate() && !IsSuperFreeSpin();
    }
    void OnSpinClick() override;
    // A touch's end is not logged, a swipe that rises more than 5 points spins, and a popup opened since the
    // touch began does not keep it from the bet area or the swipe.
    void onTouchEnded(const engine::Touch& touch) override {
        EndTouch(touch, SwipeRise::MoreThanFive, UnderPopup::Taken);
    }
    bool RunReel() override;
    // The framework's stepping, with the title's divisor, bounce and stop lag.
    void GenerateNextReel() override { CSlotBaseExt40::GenerateNextReel(); }
    void DecreaseReelSpinCount() override { CSlotBaseExt40::DecreaseReelSpinCount(); }
    // The running reels, an expanded penguin drawn once per reel from its lowest cell.
    void DisplayReel(const Stops& stops, const Offsets& offsets) override;
    bool IsDrawnInCell(int id, Cell cell) const override { return id != ExpandedPenguin || cell.row < 1; }
    // The frame's offsets go through the title's own form, with a prediction per reel that nothing reads.
    bool SetOffsetArray(Offsets& offsets, bool moving) override {
        Offsets prediction{};
        return SetOffsetArray(offsets, prediction, moving);
    }
    virtual bool SetOffsetArray(Offsets& offsets, Offsets& /*prediction*/, bool moving) {
        return CSlotBaseExt40::SetOffsetArray(offsets, moving);
    }
    void SetReelStatusArray(int reel) override;
    void StoppedSpin() override;
    void OnEnterFrame() override;
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override {
        return slot::priceRun({line[0], count}, line, kLineRules, Pays{}) * m_LineBet;
    }
    void CalculateScore() override;
    void OnJackPotClose() override;
    std::optional<engine::Vec2> FeatureTap() const override;
    std::string CurrentFeature() const override;
    // The pick game is on show until the result takes its place, its last items greyed in the holes left.
    std::string ShownFeature() const override;

    // What a spin's lines paid before the multiplier, and what the multiplier added, in chips.
    Money m_BaseSum = 0;
    Money m_MultiplierExtra = 0;
    int m_TotalMultiplier = 0;  // 0: none
    Money m_SpinWin = 0;

    Phase m_Phase = Phase::Base;
    PenguinFlags m_PenguinFlags{};
    StripTable m_SpinTable{};  // what the strips in play are copied from
    struct LoadedStrips {
        bool bonus = false;
        PenguinFlags penguins{};
        bool operator==(const LoadedStrips&) const = default;
    };
    std::optional<LoadedStrips> m_LoadedStrips;
    std::vector<Cell> m_PenguinCells;  // of this spin, before they spread
    int m_PenguinMultiplier = 0;
    int m_AllWinsMultiple = 0;  // the bonus's
    bool m_IsAllWinsActive = false;
    slot::Window m_WindowCopy;  // as the reels landed
    BonusKind m_BonusKind = BonusKind::None;
    IceFishing m_IceFishingResult;
    int m_RetriggerCount = 0;
    bool m_IsAllWinsCounting = false;  // the multiplier's extra is being counted in
    bool m_IsJackpotLine = false;      // the spin won a jackpot on a line: its show runs on under the popup
    bool m_IsFrozen = false;           // a big win's moment: not even the framework's frame work runs
    bool m_BigWinOutlastsCredit = false;  // the big win's popup still stood as its win was credited
    // The bonus timeline about to start comes after its own step in this frame: its count first rises in the
    // next one.
    bool m_IsTimelineLate = false;

    // The bonus (bonus.cpp)
    CZodedOzavovavadIceFishing* m_IceFishing = nullptr;
    bool m_IsAutoSelect = false;  // the player's last choice in the pick, for the next one
    bool m_IsWaitingForFishing = false;
    Money m_BonusPotTotal = 0;
    bool m_IsPotUsed = false;

    // The reels (reels.cpp)
    // A reel's scatters are counted once a spin, as it settles.
    void OnReelLanded(int reel) override { checkLeftReelCount(reel); }
    void checkLeftReelCount(int settledReel) { Scatter_CountFunc(settledReel + 1); }
    void EnableScatterEffect(int reel, int scatters) override;
    void LastDisplayReel(const slot::Window& window);
    // Lines three points wide through the title's own points, at the depth InitVal gives them.
    void makeWinLineDrawer() override;
    // Every symbol is handed out bright; the window at rest dims what did not win.
    CSlotIcon* GetIconObjectByID(int id, bool animate, bool alwaysNew = false) override;
    // A spread penguin's picture is as tall as its reel.
    engine::Ref<CSlotIcon> CreateNewIconById(int id) override;
    // A lit symbol loops its win animation, a frame every 0.1 s.
    void AnimateIcon(CSlotIcon& icon) override { icon.StartIncreaseAnimation(); }
    static void ChangeColorTranform(CSlotIcon& icon, bool bright);
    void allIconBright() { ClearColorTranform(true); }
    void ClearColorTranform(bool bright);
    void allIconDim();
    void clean_DisplayReel2();
    void clean_DirectedReelLayer();
    // Centred on reel `reel` of the penguin layer.
    void setPositionIconReel(CSlotIcon& icon, int reel) const;
    // Placed by SetReelPosition, and added to the layer when it is not on it yet.
    void reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset = 0) override;
    void SetReelPosition(CSlotIcon& icon, Cell cell, int offset = 0) const;
    static void reviseIconPosition(CSlotIcon& icon);
    // A scene-editor symbol's sprites show the icon's colour.
    static void setChildColor(const std::vector<engine::Ref<engine::Node>>& children);
    // The wild list and the no-pay list, as the line rules hold them.
    static bool checkInWildSymbolList(int symbol) { return kWilds.contains(symbol); }
    static bool checkInNoPaySymbolList(int symbol) { return symbol == Scatter; }

    // The result (result.cpp)
    // The cells that hold `id`, reel by reel and in the window's row order within each reel.
    void reelIcon_Check(int id, std::vector<Cell>& cells) const;
    bool checkPenguinWildAppear();
    void penguinWildExpand();
    bool CalculateScatterSymbol();
    void resetIceFishingResult() { m_IceFishingResult = {}; }
    void calculateIceFishing();
    void calculateAddIceFishing();
    void makeIceFishingOtherList();

    // The presentation, in its order (result.cpp)
    void DisplayPenguinWildExpand();
    slot::Steps& Shown(slot::Steps& steps) const;
    void penguinWildJumpingUp();
    void penguinWildFishing();
    void stopPenguinWildFishingSymbols();
    void DisplaySpinResultReel();
    void DisplayBasePayout();
    bool checkAllWinPumping() const { return m_IsAllWinsActive && m_SpinWin > 0; }
    void DisplayAllWinPumping();
    void startAllWinPumping();
    void allWinCoin_Pumping();
    void stopAllWinsPumpingSymbols();
    void DisplayMultiPayoutEffect();
    // Every frame while the multiplier's extra is counted in; true once it is all shown.
    bool onAllWinCoinEnterFrame();
    void IncreaseMultiMoney() { TickCountUp(); }
    void winCoin_Pumping2() { m_Pulse.target = 1; }
    void playWinSound();
    void DisplayTotalPayout();
    void popup_ShareBigHit();
    // A big win's or a jackpot's popup is still to close.
    bool popup_ShareBigHit_Check() const { return m_IsBigHitMission || m_IsJackpotWin; }
    void ProcessBigWinBalance() {
        m_BigWinOutlastsCredit = m_IsBigHitMission;
        m_IsFrozen = false;
    }
    void DelayDisplayBalance() { SettleWin(); }
    void DisplayPayoutAfter();
    void CalculateExtraHit();

    // The bonus (bonus.cpp)
    void checkScatterBonusProcess();
    void checkScatterAddBonusProcess();
    void scatterBonus_Process();
    void scatterAddBonus_Process();
    void DisplayBonusOpening(bool reEnter);
    void DisplayBonusReEnter() { DisplayBonusOpening(true); }
    void showBonusOpening();
    void showBonusReEntering();
    void hideBonusOpening(CSlotIconCcbi2& opening);
    void removeBonusOpening(CSlotIconCcbi2& opening);
    void hideBonusReEntering(CSlotIconCcbi2& opening) { hideBonusOpening(opening); }
    void removeBonusReEnter(CSlotIconCcbi2& opening) { removeBonusOpening(opening); }
    void playBonusOpeningSound();
    void startBonusIceFishing();
    void OnFinishIceFishingGame(engine::Object*);
    void OnChangeAutoSelectMode(engine::Object*);
    void makeBonusIceFishingResult();
    void showBonusIceFishingResult();
    void removeBonusIceFishingResult();
    void makeBonusIceFishingResultNum();
    void showBonusIceFishingResultNum();
    void hideBonusIceFishingResultNum();
    void removeBonusIceFishingResultNum();
    void bonusReelReady(bool reEnter);
    void bonusModeStart();
    void checkBonusFinish();
    void DisplayBonusClosing();
    void showCongratulation();
    void hideCongratulation();
    void removeCongratulation();
    void normalModeStart();
    void makeBonusIceFishingGame();
    void removeBonusIceFishingGame();
    void showBonusSpinLeft();
    void showBonusAllWins();
    void createBonusAllWinsEffect();
    void removeBonusAllWinsEffect();
    void makeBonusPot();
    void removeBonusPot();
    static void removeCache(const std::string& folder, const std::string& name);
    void BonusPotAdd();
    void endBonusPotAdd();
    void setBonusUI() { setBackgrounds(true); }
    void setNormalUI() { setBackgrounds(false); }
    void showBonusUI();
    void showNormalUI();
    void hideNormalUI();
    void hideBonusUI();
    void returnNormalUI();
    void hideUI() { ShowTexts(false); }
    void unHideUI() { ShowTexts(true); }
    void hideReel() { ShowReels(false); }
    void unHideReel() { ShowReels(true); }
    void showReelBG();
    void OnDelayMemoryClear() { CMiscFunc::PurgeMemoryLite(); }
    void displaySampleReel();

    engine::Node* m_PenguinLayer = nullptr;  // the landing penguins, the fishing and the multiplier pictures
    std::array<CSlotIconCcbi2*, kReels> m_ScatterEffects{};
    std::array<CSlotIcon*, kReels> m_LandingIcons{};
    std::array<CSlotIcon*, kReels> m_FishingIcons{};      // the one-penguin picture of each reel
    std::array<CSlotIcon*, kReels + 1> m_MultiFishing{};  // by multiplier, 2 to 5
    std::array<CSlotIconCcbi2*, kReels + 1> m_PumpingIcons{};
    CSlotIcon* m_PayoutEffect = nullptr;
    CSlotIconCcbi2* m_AllWinsEffect = nullptr;
    engine::Sprite* m_ReelBg = nullptr;
    engine::Sprite* m_AllWinsImage = nullptr;
    CVMMoneyObject* m_AllWinsNumber = nullptr;
    CVMMoneyObject* m_BonusPot = nullptr;
    // The console's amounts in the title's own digits, in place of the framework's texts.
    CVMMoneyObject* m_LineBetLabel = nullptr;
    CVMMoneyObject* m_TotalBetLabel = nullptr;
    CVMMoneyObject* m_JackpotLabel = nullptr;
    engine::Sprite* m_BonusPotPlate = nullptr;
    CSlotIconCcbi2* m_OpeningIcon = nullptr;
    CSlotIconCcbi2* m_StartIcon = nullptr;
    std::array<CSlotIconCcbi2*, 2> m_ResultNumbers{};  // free spins, all-wins multiple

private:
    void setBackgrounds(bool bonus);
    void ShowTexts(bool show);
    void ShowConsoleAmount(CVMMoneyObject* label, const char* box, Money amount);
    void ShowReels(bool show);
    void ShowTriggerScatters();
    CSlotIconCcbi2* ShowBonusTitle(const char* name);
    void ShowTimedOpening(bool reEnter);
    void ShowBonusPot(Money amount);
    CSlotIconCcbi2* AddAnimation(const std::string& folder, const std::string& name, engine::Vec2 at, int z,
                                 int id = 0);
};

}  // namespace zodedozavovavad

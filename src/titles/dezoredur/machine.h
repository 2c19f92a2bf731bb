// The Dezoredur machine: its reels and screen (machine.cpp), the spin with the quarterback's hold and the
// reel sides (reels.cpp), the pitchout, the bonus wilds' all-wins multiplier and the payout (payout.cpp), and
// the free spins (free_spins.cpp).
#pragma once

#include <array>

#include "slot/depths.h"
#include "slot/variants.h"
#include "titles/dezoredur/rules.h"

namespace dezoredur {

const slot::Title& title();

enum Depth {
    kSideDepth = slot::kFrameDepth + 1,  // the reel sides beside the window, over the frame
    kOverlayDepth = slot::kReelsDepth,   // the pitchout, the hit frames and the glow, over the symbols
    kLinesDepth,                         // the won lines, over them
    kCheerleaderDepth = slot::kWinEffectDepth,
    kOpeningDepth = slot::kWinEffectDepth,  // the free spins' opening, where the cheerleader stands
    kBoardDepth = slot::kTextDepth,         // the congratulation, at the bet texts' depth
};

class CDezorEdur : public CSlotBaseExt40 {
public:
    static constexpr int kDimmedOpacity = 230;
    static constexpr int kDimmedShade = 66;

    using CSlotBaseExt40::CSlotBaseExt40;
    ~CDezorEdur() override;

    // A machine of this title, made and set up.
    static engine::Ref<CDezorEdur> create(const slot::Title& own = title()) {
        return slot::opened<CDezorEdur>(own);
    }
    // The machine in a scene of its own, with the room's values.
    static engine::Ref<engine::Scene> scene(const slot::Title& own, const slot::LoginData& login) {
        return slot::sceneOf<CDezorEdur>(own, login);
    }
    void init() { CSlotBaseExt40::init(); }

    // machine.cpp: the machine and its screen
    void InitVal() override;
    void InitPost() override;
    void UpdateBetLineCount() override;
    int SetJackpotValue() override;
    void UpdateReelArray() override;
    bool CheckIfHitReel(const Stops& targets) override;
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override {
        return slot::priceRun({line[0], count}, line, kLineRules, Pays{}) * m_LineBet;
    }
    static bool checkInWildSymbolList(int symbol) { return kWilds.contains(symbol); }
    static bool checkInNoPaySymbolList(int symbol) { return symbol == Scatter; }
    void OnJackPotClose() override;
    void makeWinLineDrawer() override;
    // A symbol handed out for a winning cell loops its win animation, at a tenth of a second a picture.
    void AnimateIcon(CSlotIcon& icon) override { icon.StartIncreaseAnimation(); }
    void ChangeColorTranform(CSlotIcon& icon, bool bright) const;
    static void setChildColor(CSlotIcon& icon, engine::Color color);
    void ClearColorTranform(bool bright);
    void setPositionIconReel(CSlotIcon& icon, int reel, int row) const;
    // Placed by SetReelPosition, once on the layer.
    void reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset = 0) override;
    // Centred on its cell, lowered by the reel's offset.
    void SetReelPosition(CSlotIcon& icon, Cell cell, int offset = 0) const;
    static void reviseIconPosition(CSlotIcon& icon);
    void removeCache(const std::string& folder, const std::string& name) const;
    void clean_FixedSymbol();
    void clean_DirectedReelLayer();
    void clean_DisplayReel2();
    void makeNormalEffects();
    std::string CurrentFeature() const override;

    // reels.cpp: the spin
    void OnSpinClick() override;
    // A touch's end is not logged, and a swipe that rises more than 5 points spins.
    void onTouchEnded(const engine::Touch& touch) override { EndTouch(touch, SwipeRise::MoreThanFive); }
    bool RunReel() override;
    // The steps, with the quarterback's hold (HoldReels) counted among them, and the hold's clock.
    void GenerateNextReel() override;
    // While the quarterback holds the reels the held steps go by and the spin's stay.
    void DecreaseReelSpinCount() override { CSlotBaseExt40::DecreaseReelSpinCount(); }
    // The frame's offsets go through the three-argument form; its change array is carried and never read.
    bool SetOffsetArray(Offsets& offsets, bool moving) override {
        Offsets changeArray{};
        return SetOffsetArray(offsets, changeArray, moving);
    }
    virtual bool SetOffsetArray(Offsets& offsets, Offsets& /*changeArray*/, bool moving) {
        return CSlotBaseExt40::SetOffsetArray(offsets, moving);
    }
    void DisplayReel(const Stops& stops, const Offsets& offsets) override;
    void SetReelStatusArray(int reel) override;
    void OnReelLanded(int /*reel*/) override {}  // StoppedSpin() runs the stop stages
    // No scatter is counted or greeted in the free spins.
    int Scatter_CountFunc(int reels) override {
        return m_FreeSpinMode ? 0 : CSlotBaseExt40::Scatter_CountFunc(reels);
    }
    void EnableScatterEffect(int reel, int scatters) override;
    bool checkReelQuarterBack(int stage, bool checkOnly);
    void showReelDelayEffects(int reel, int row);
    void makeReelSideOpen();
    void makeReelDezorEdur();
    // The closed sides go half a second on, from the frame after this one if `fromNextFrame`.
    void reelSideClose(bool fromNextFrame = false);
    void makeReelSideClose();
    void removeReelSide();
    void removeReelDezorEdur();
    void StoppedSpin() override;

    // payout.cpp: from the stop to the next spin
    void OnEnterFrame() override;
    bool PreCalculate();
    void playPitchout(int row);
    void makePitchout(int row);
    void makePitchout2();
    void FixedLayerAddIcon(CSlotIcon* icon, int reel, int row);
    void removePitchout();
    void CalculateScore() override;
    void LastDisplayReel(const slot::Window& window);
    int getScatterCount() const { return m_Window.count(Scatter); }
    void CalculateScatterSymbol();
    void flipAllWinsWild();
    void flipAllWinsWildEnd();
    void DisplayBasePayout();
    void CalculateTotalPayout();
    void ShowAllWinsEffect();
    void allWinCoin_Puming();
    void HideAllWinsEffect();
    void removeAllWinsEffect();
    void onAllWinCoinEnterFrame();
    // A frame of the count, by the leading digit of what is still to come.
    bool IncreaseMultiMoney() { return TickCountUp(); }
    void winCoin_Pumping2() { m_Pulse.target = 1; }
    void DisplayTotalPayout();
    void DelayDisplayBalance() { SettleWin(); }
    void popup_ShareBigHit();
    void ProcessBigWinBalance();
    bool popup_ShareBigHit_Check() const { return m_IsBigHitMission || m_IsJackpotWin; }
    void CalculateExtraHit();
    void playWinSound();
    void playPompomChangeSound();
    void playPitchoutEffectSount1() { PlaySound("wildChange1.mp3"); }
    void playPitchoutEffectSount2() { PlaySound("wildChange2.mp3"); }
    void playSoundDezorEdur() { PlaySound("dezoredur.mp3"); }
    void playPitchoutEffectSount4() { PlaySound("wildChange4.mp3"); }

    // free_spins.cpp
    bool checkScatterBonusProcess();
    void scatterBonus_Process();
    void allIconDim() { ClearColorTranform(false); }
    void allIconBright();
    void bonusModeEffect();
    void hideNormalUI();
    void showBonusOpening();
    void playBonusOpeningSound();
    void hideBonusOpening();
    void removeBonusOpening();
    void setBonusUI();
    void showReelBG();
    void hideReelBG();
    void bonusReelReady();
    void showBonusUI();
    void displaySampleReel(bool bonus);
    void bonusMode_Process();
    void showBonusSpinLeft();
    void bonusPompomChange();
    void bonusModeStart();
    bool checkBonusFinish();
    void bonusModeFinish();
    void hideBonusUI();
    void removeBonusIcons();
    void makeBonusAwardBoard();
    void returnNormalUI();
    void showNormalUI();
    void normalModeStart();
    void hideUI() { ShowTexts(false); }
    void unHideUI() { ShowTexts(true); }
    void hideReel() { ShowReels(false); }
    void unHideReel() { ShowReels(true); }
    static void OnDelayMemoryClear();

    // The spin's evaluation
    Money m_SpinWin = 0;
    Money m_BasePayTotal = 0;  // the lines, before the all-wins multiplier
    bool m_AllWinsActive = false;
    int m_AllWinsMultiplier = 1;
    int m_BonusWildCount = 0;
    int m_PitchoutRow = -1;
    // The quarterback's hold on the clock: taps are refused from its start until the clock has passed
    // twice its length.
    std::int64_t m_ReelDelayUntil = 0;
    int m_ReelDelayMs = 2500;
    int m_ReelsExpected = kReels - 1;  // the count of reels still moving at which the next stop stage comes
    bool m_PitchoutActive = false;     // a pitchout ran in the last base spin; its sides close with the next
    bool m_SpinByTouch = false;        // while a touch's spin click runs
    float m_WinCounterY = 0;  // its height, a row lower than it stands after a pitchout along the bottom
    bool m_ScatterBonusTriggered = false;
    bool m_AllWinsCounting = false;
    bool m_BigWinPending = false;  // a big win's moment: not even the framework's frame work runs
    std::int64_t m_ReelsStoppedAt = 0;
    enum class Strips { None, Base, FreeSpin };
    Strips m_LoadedStrips = Strips::None;
    bool m_InBonus = false;  // from the free spins' entry to their last screen

    // The screen
    CVMMoneyObject* m_BetCounter = nullptr;
    CVMMoneyObject* m_JackpotCounter = nullptr;
    CVMMoneyObject* m_TotalBetCounter = nullptr;
    std::array<CSlotIcon*, kReels> m_ScatterEffects{};
    CSlotIcon* m_QuarterStartupIcon = nullptr;
    CSlotIcon* m_RunningStartupIcon = nullptr;
    engine::Node* m_FixedLayer = nullptr;   // the pitchout
    engine::Node* m_EffectLayer = nullptr;  // the hit frames and the glow
    std::array<std::array<CSlotIcon*, kRows>, kReels> m_HitFrames{};
    engine::Sprite* m_ReelBackground = nullptr;
    engine::Sprite* m_SideImageLeft = nullptr;
    engine::Sprite* m_SideImageRight = nullptr;
    CSlotIcon* m_ReelDelayGlow = nullptr;
    CSlotIconCcbi2* m_ReelSideLeft = nullptr;
    CSlotIconCcbi2* m_ReelSideRight = nullptr;
    CSlotIcon* m_DezoredurLeft = nullptr;
    CSlotIcon* m_DezoredurRight = nullptr;
    CSlotIcon* m_PitchoutThrow = nullptr;
    CSlotIcon* m_PitchoutRun = nullptr;
    CSlotIconCcbi2* m_Cheerleader = nullptr;
    CSlotIconCcbi2* m_BonusOpening = nullptr;
    engine::Sprite* m_AwardBoard = nullptr;
    CVMMoneyObject* m_AwardTotal = nullptr;  // on the board, with it

private:
    static void ShowDigits(CVMMoneyObject& counter, Money amount, float room, float foot);
    void ShowTexts(bool show);
    void ShowReels(bool show);
    CSlotIcon* PlaceOnCell(int id, int reel, int row, bool once);
    template <class Icon>
    static void stopAndRemove(Icon*& icon) {
        if (!icon) return;
        icon->StopAnimation();
        icon->stopAllActions();
        std::exchange(icon, nullptr)->removeFromParent();
    }
    void PlaySound(std::string_view name) const { PlayInstanceSound(name); }
};

}  // namespace dezoredur

// The Duvoruvuz Orez machine: its reels and steering (machine.cpp), the result and its settlement
// (result.cpp), the coloured wilds' show and count (wilds.cpp), the three jackpots (jackpot.cpp) and the free
// spins (bonus.cpp).
#pragma once

#include "slot/observers.h"
#include "slot/variants.h"
#include "titles/duvoruvuzorez/rules.h"

namespace duvoruvuzorez {

const slot::Title& title();

// The free spins' opening: one animation file, and a notice 0.3 s after its timeline ends.
class CDuvoruvuzOrezBonusIn : public engine::Sprite {
public:
    static constexpr const char* kDoneNotice = "USER_SLOT_DUVORUVUZOREZ_BONUS_IN_DONE";

    // Null when init() fails.
    static engine::Ref<CDuvoruvuzOrezBonusIn> create() {
        auto opening = engine::make<CDuvoruvuzOrezBonusIn>();
        return opening->init() ? opening : nullptr;
    }
    bool init() { return true; }

    void play();
    // The file while it plays, and until the notice leaves.
    engine::Animation* node() const { return m_Node; }

private:
    void onEndPlay();
    void onDelayExit();

    engine::Animation* m_Node = nullptr;
};

class CDuvoruvuzOrez : public CSlotBaseExt25r60 {
public:
    // The ids of the result pictures that are no symbols.
    static constexpr int kScatterAppear = 9000;
    static constexpr int kJackpotAppear = 9001;
    static constexpr int kWinner = 9002;
    static constexpr int kPartyBadge = 9003;
    static constexpr int kBadges = 9100;  // + the multiple, 2 to 10
    static constexpr int kLightning = 1;  // + the colour's place in kColours, among the effects
    static constexpr int kReelEffect = 8;

    static constexpr int kGrey = 100;
    // The settlement counts from 1 in the frame that starts it, and acts when it reaches 51: 49 frames on.
    static constexpr int kBeforeFinish = 49;
    static constexpr int kTinted = 230;
    static constexpr int kBlackLayerTag = 1002;

    using CSlotBaseExt25r60::CSlotBaseExt25r60;

    // A machine of this title, made and set up.
    static engine::Ref<CDuvoruvuzOrez> create(const slot::Title& own = title()) {
        return slot::opened<CDuvoruvuzOrez>(own);
    }
    // The machine in a scene of its own, with the room's values.
    static engine::Ref<engine::Scene> scene(const slot::Title& own, const slot::LoginData& login) {
        return slot::sceneOf<CDuvoruvuzOrez>(own, login);
    }
    // The framework's room and screen with the title's own, then the music of the mode at its volume.
    void init() {
        CSlotBaseExt25r60::init();
        LazyPlayBackGroundMusic();
        nomalizeBGMVolume();
    }

    void InitVal() override;
    void InitPost() override;
    // A symbol placed in its cell, less the reel's scroll, and added to its layer once.
    void reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset = 0) override {
        CSlotBaseExt25r60::reelIconSetting(icon, layer, cell, offset);
    }
    void UpdateBetLineCount() override;
    void UpdateReelArray() override;
    void CheckButtonStatus() override;
    bool IsCanAutoRun() override;
    bool RunReel() override;
    void GenerateNextReel() override;
    void StoppedSpin() override;
    void OnEnterFrame() override;
    bool CheckIfHitReel(const Stops& targets) override;
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    void CalculateScore() override;
    engine::Ref<CSlotIcon> CreateNewIconById(int id) override;
    int SetJackpotValue() override;
    void DisplayJackpotWin() override;
    void OnJackPotClose() override;
    void OnBigWinClose() override;
    void OnUpdateBet() override;
    void setBetBtn(engine::Object* item) override;
    std::string CurrentFeature() const override;

    // machine.cpp
    void UpdateReelArray_Fake(Showcase screen);
    void GetPayLine_Before(int line, const slot::Window& window, int* out) const;
    int CheckJackHit(int n) const { return duvoruvuzorez::CheckJackHit(m_PreReadWindow, ActiveLines(), n); }
    int findGoodIdx() const { return duvoruvuzorez::findGoodIdx(m_PreReadWindow); }
    void checkReelWait(int n);
    void setTransWildColor();
    engine::Ref<CSlotIcon> getSceneIcon(int id) const;
    // The bolts and the reels' suspense.
    engine::Ref<CSlotIcon> getEffectIcon(int id) const;
    static void ChangeColorTranform(engine::Node& sprite, int level, bool full);
    static void ClearColorTranform(engine::Node& layer, bool full);
    void LazyPlayBackGroundMusic();
    void nomalizeBGMVolume();

    // result.cpp
    void DisplayNormalResult();
    void LastDisplayReel(const slot::Window& grid);
    void resumeHitAnimation();
    // The reels' symbols stop, and the result's pictures over them go back to their still frames.
    void StopReel();
    void CalculateFinish();
    // Whether the free spins' way in, the coloured wilds' show and the way out are idle.
    bool checkBonusEnterTick() const { return !m_IsBonusEntering; }
    bool checkTransformWildTick() const { return !m_IsTransformingWild; }
    bool checkBonusOutTick() const { return !m_IsBonusLeaving; }
    void popup_ShareBigHit();
    void initializeImageNumber();
    // The won lines stand over the result's pictures on the hit layer, and over the cabinet, each through
    // its own points.
    void makeWinLineDrawer() override;
    void makeWinLineNumber() override {
        CSlotBaseExt25r60::makeWinLineNumber();
        initializeWinNumberPos();
    }
    // Each line's number in its column beside the end of its drawn line.
    void initializeWinNumberPos();

    // wilds.cpp
    // Turns the colour's symbols of the reel window into rainbow wilds; its multiple before the cap.
    int setSymbolToWild(int colour, CDuvoruvuzOrezTransformWildInfo& record, bool /*flag*/) {
        return duvoruvuzorez::setSymbolToWild(colour, record, m_Window, m_LandingGrid);
    }
    void TransformWildActionFirstPrepare();
    void TransformWildActionSecond_Dimming();
    void TransformWildActionThird_Transform();
    void TransformWildActionFourth_DisplayHit();
    void transformWildDisplayReel(const std::vector<CDuvoruvuzOrezTransformWildInfo>& records);
    void transformWildScene(int colour, int fromReel, int fromRow, int toReel, int toRow);
    void IncreaseMultiMoneyFirst_Prepare();
    void IncreaseMultiMoneySecond_Increase();
    void WinCoinSpritePumping();
    void removeEffect();
    void removeCache(const std::string& folder, const std::string& name);

    // Where a number of our digit sheets stands to show in the middle of a box: counters stand on their foot.
    engine::Vec2 NumberFoot(std::string_view box) const;

    // jackpot.cpp
    void initializeJackpotMoneyView();
    void addJackpotSprite();
    void setMultiJackPotValue();
    Money getJackpotMoney(int tier) const { return TotalBet() * tierFactor(tier); }
    int getJackpotType() const { return m_JackpotType; }
    void ClaimJackpot();
    void ProcessJackpotWin();
    void shareDuvoruvuzorezJackpot(Money amount, int tier);
    void shareTierJackPot(Money amount, int tier, int) override { shareDuvoruvuzorezJackpot(amount, tier); }
    void displayWinner();
    void removeWinnier();
    void CheckJackpotParty();
    void changeJackpotPartyUI(bool party);
    void placeJackpotHint();
    // A jackpot panel's lower left corner.
    engine::Vec2 PanelCorner(int index) const;

    // bonus.cpp
    void BonusEnterFirst_PlayScatter();
    void BonusEnterSecond_PlayOpening();
    void BonusEnterThird_PrepareBonusRun();
    void BonusEnterFourth_ExpandBonusReel();
    void BonusEnterFifth_RunBonusMode();
    void BonusOutFirst_Prepare(bool heard = false);  // heard: from a notice, before the frame's steps
    void BonusOutSecond_PlayClosing();
    void BonusOutThird_DisplayLastWinMoney();
    void BonusOutFourth_RunNormalMode();
    void setUIbyType(int mode);
    void displayBonusSpinLeft(int count);
    void DisplayFakeReel(Showcase screen);
    void createBonusIn();
    void removeBonusIn();
    void createExpandReel();
    void removeExpandReel();
    void createNomalReel();
    void removeNormalReel();
    void createBonusOut();
    void removeBonusOut();
    void DisplayLastWinMoney(Money amount);
    void makeBlackLayer();
    void removeBlackLayer();

    // The spin's colours: the base game takes the first, free spins one for each of reels 2 to 4.
    std::array<int, 3> m_TransWildColors{Purple, Purple, Purple};
    int m_PlaceholderRoll = 0;
    int m_ColorRoll = 0;
    slot::Window m_PreReadWindow;
    bool m_IsFirstSuspense = false;      // reels 4 and 5 ran longer
    bool m_IsSecondSuspense = false;     // and reel 5 longer still
    int m_ReelStopCounter = kReels - 1;  // the reels still moving as the next comes to rest

    // Of the spin under way or the last one.
    std::vector<CDuvoruvuzOrezTransformWildInfo> m_TransformWilds;
    slot::Window m_DisplayGrid;  // what the result shows, lightning and all
    slot::Window m_LandingGrid;  // as the reels stopped
    slot::LineWins m_Wins;
    TierFlags m_Tiers;
    Money m_LineWin = 0;  // the line pays, jackpot lines' fixed parts among them
    Money m_MultiplierExtra = 0;
    Money m_JackpotMoney = 0;  // the won tier's fixed part
    Money m_JackpotShare = 0;  // and its share of the pool, My Pot with the top tier
    int m_JackpotType = 0;
    int m_ScatterCount = 0;
    bool m_IsFreeSpinTriggered = false;  // from the scatters' spin to the end of the free spins
    bool m_IsBonusEntering = false;
    bool m_IsTransformingWild = false;
    bool m_IsBonusLeaving = false;
    Money m_MultiRemainder = 0;  // of the multipliers' count
    Money m_ShownWin = 0;
    Money m_LastFreeSpinWin = 0;
    std::int64_t m_LastCountStep = 0;
    bool m_IsCountStepped = false;  // a step of the count waits for its pulse
    bool m_IsPartyShown = false;

    engine::Node* m_HitLayer = nullptr;
    engine::Node* m_EffectLayer = nullptr;
    engine::Node* m_NormalReel = nullptr;
    engine::Node* m_ExpandReel = nullptr;
    engine::Node* m_BlackLayer = nullptr;
    engine::Sprite* m_BonusOut = nullptr;
    CVMMoneyObject* m_LastWinMoney = nullptr;
    CDuvoruvuzOrezBonusIn* m_BonusIn = nullptr;
    CSlotIcon* m_ReelEffect = nullptr;
    CSlotIcon* m_Winner = nullptr;
    CSlotIcon* m_PartyBadge = nullptr;
    std::array<CSlotIcon*, kTierCount> m_JackpotPanels{};  // by the framework's index: five symbols first
    std::array<CVMMoneyObject*, kTierCount> m_JackpotTexts{};
    CVMMoneyObject* m_BetDigits = nullptr;
    CVMMoneyObject* m_TotalBetDigits = nullptr;

private:
    void PrepareIcons();
    void playAppear(int reel);
    void drawOnHitLayer(int id, slot::Cell cell, bool loop, engine::Vec2 nudge = {});
    void Dim(int frames, int counter, engine::Node& layer);
    void PumpWinCounter();
};

}  // namespace duvoruvuzorez

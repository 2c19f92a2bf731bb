// Zudovi Zodar: stacked dragon wilds on reels 2 to 4 that break into 2x and 3x multiplier wilds where they
// win, each such reel then counting its share in; all wins ten times over when all nine of their cells win;
// and three scatters that switch to a bonus layout for three rounds of a firecracker pick, whose awards go
// into a pot that is paid once, on an award board, at the end.
#pragma once

#include "slot/families/bonus_layer.h"
#include "slot/rules/pick_clock.h"
#include "titles/zudovizodar/rules.h"
#include "ui/money_object.h"

namespace zudovizodar {

const slot::Title& title();

class CZudoviZodar : public CSlotBaseBonusLayer {
public:
    using CSlotBaseBonusLayer::CSlotBaseBonusLayer;
    // The machine, made and set up: what the machine table's scene opens.
    static engine::Ref<CZudoviZodar> create(const slot::Title& own = title()) {
        return slot::opened<CZudoviZodar>(own);
    }
    // The title's values come from its descriptor; the framework's set-up runs the hooks.
    void init() { CSlotBaseBonusLayer::init(); }
    ~CZudoviZodar() override;

    void InitPost() override;
    bool RunReel() override;
    // The strips of play, while the reels run.
    void UpdateReelArray() override;
    void OnBigWinClose() override;
    void OnSpinClick() override;
    void onTouchEnded(const engine::Touch& touch) override;
    bool IsControlWinningRate() override;
    Money CalculatePayout(bool checkOnly) override;
    void CalculateScore() override;
    void EnableScatterEffect(int reel, int count) override;
    // A run of 2x or 3x wilds is one tall picture, drawn from its lowest cell over the run.
    void reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset = 0) override;
    // Won lines run through points of the machine's own. Their numbers keep a place each by the window's
    // edges: on their lines' ends, those of a row would stand on one another.
    void makeWinLineDrawer() override;
    Money getPayOut(slot::Line line, int count) const override {
        return slot::priceRun({familyOf(line[0]), count}, line, kLineRules, kPays) * m_LineBet;
    }
    std::optional<engine::Vec2> FeatureTap() const override;
    std::string CurrentFeature() const override;

    // The dragons (dragons.cpp)

    // Breaks the winning dragons of m_Window into multiplier wilds, or marks all wins ten times over.
    void CalculateHitWildSymbol();
    void changeDragonStackWild();
    // The overlay of the multiplier reel whose share is counted in next.
    void DisplayMultipleReel(const CMultiWildInfo& reel);
    void clean_MultiReelLayer();
    void hideScatterEffects();
    void clean_DirectedReelLayer();
    void makeAllWinBrokenWild();
    void removeAllWinBrokenWild();
    void allWinCoin_Puming();
    // One frame of the all-wins count; true once it is in and the counter stands still again.
    bool onAllWinCoinEnterFrame();
    // One frame of a multiplier reel's count; true once it is in and the counter stands still again.
    bool CountMultiplierFrame() override { return onWinCoinEnterFrame(); }
    bool onWinCoinEnterFrame();
    // A multiplier reel's share starts counting in, the counter pumping.
    void CoinPumpingEffect(Money sum);
    void setPumpingEffect() override;
    // Folds the multiplier cells into one count for each reel, from its lowest cell that earned something.
    int calculateMultipleReelCount();
    void setPositionIconReel(CSlotIcon* icon, int reel, int row) const;
    void removeAllWinsPicture();
    // Before a big win's popup the multiplier wilds freeze: a still picture of each takes its place.
    void createLastWildStackedIcons();
    void removeWildStackedIcons();
    void removeLastWildStackedIcons();

    bool m_IsAllWinsX10 = false;
    int m_DragonHitCount = 0;
    // One greeting for each reel, over the window: a landing scatter plays it once, and the score hides them.
    std::array<CSlotIcon*, kReels> m_ScatterEffects{};
    std::array<CSlotIcon*, kReels> m_Overlay2x{};
    std::array<CSlotIcon*, kReels> m_Overlay3x{};
    std::vector<engine::Sprite*> m_BrokenWilds;
    engine::Sprite* m_AllWinsPicture = nullptr;
    std::vector<engine::Sprite*> m_StillMultipliers;  // until the next spin
    // The frame in which the last count-up began: the counters step from the frame after.
    std::uint64_t m_CountBegunAt = 0;
    engine::Node* m_OverlayLayer = nullptr;
    // Over the symbols, under the frame and the drawn lines: the broken dragons, the all-wins picture and the
    // frozen multiplier wilds.
    engine::Node* m_EffectLayer = nullptr;

    // The firecracker pick (firecracker.cpp)

    void makeBonusRoundResult();
    void bonusRoundResultReset();
    void makeBonusFireCracker();
    void settingBonusGameRound();
    void showBonusGameStage();
    void hideBonusGameStage();
    void appearFireCracker();
    void readyFireCracker();
    // One frame of the pick clock; true once a firecracker is picked.
    bool waitFireCrackerPick();
    void playTimeLimitClip();
    void autoSelectFireCracker();
    void checkTouchBonusFireCracker(engine::Vec2 point);
    void selectFireCracker();
    void resultSelectFireCracker();
    void openAllFireCracker();
    void playAllFireSoundEffect();
    void resultAllFireCracker();
    void selectAllFireCracker();
    void resultOtherFireCracker();
    void removeFireCracker();
    void removeBonusFireCracker();
    void removeBonusRoundResult();
    // The current round's award, as multiples of the line bet, and its stage (0 to 2).
    int pickStage() const { return kPickRounds - 1 - m_FreeSpinLeft; }
    int pickedAward() const;
    engine::Vec2 fireCrackerPosition(int position) const;

    engine::Node* m_FireCrackerLayer = nullptr;
    engine::Sprite* m_PickStage = nullptr;  // what the firecrackers stand on
    engine::Node* m_RevealLayer = nullptr;
    engine::Node* m_RoundResult = nullptr;
    std::array<engine::Sprite*, kPickRounds> m_StagePictures{};
    std::array<engine::Node*, kPickRounds> m_StageResults{};
    CVMMoneyObject* m_AwardSumCounter = nullptr;
    engine::Sprite* m_AwardSumLabel = nullptr;
    std::array<CSlotIcon*, kFirecrackers> m_Stay{};
    std::array<engine::Sprite*, kFirecrackers> m_None{};  // over those not picked
    std::array<int, kFirecrackers> m_Dealt{};             // award index by position
    std::array<engine::Node*, 2> m_CountClips{};
    engine::Node* m_StageBanner = nullptr;
    engine::Node* m_BetweenRounds = nullptr;
    slot::PickClock m_PickClock;
    bool m_IsPickEnabled = false;
    bool m_IsPickLocked = false;  // while a pick's win goes into the pot
    int m_AwardSum = 0;
    // A pick's pay: its frame, whether it opened a big win's popup, and when its hand-over comes after it.
    std::uint64_t m_PickPaidAt = 0;
    bool m_PickWasBig = false;
    float m_PickHandOverAfter = 0;
    std::uint64_t m_PickPopupClosedAt = 0;  // the frame in which its big win's popup closed
    engine::Vec2 m_FireCrackerOrigin{100, 250};

    // The bonus mode (bonus.cpp)

    void RunBonusPotAdd();
    void endBonusPotAdd();
    void makeBonusAwardBoard();
    void bonusAwardBoardShow();
    void checkBonusTotalPayout();
    void hideBonusAwardBoard();
    void removeBonusAwardBoard();
    void DisplayBonusTotalPayout();
    void checkBonusFinish() override;
    void hideUI();
    void unHideUI();
    void showBetControls(bool show);
    void showSpinButtons(bool show);

    CVMMoneyObject* m_BoardAwardSum = nullptr;
    CVMMoneyObject* m_BoardPot = nullptr;
    engine::Node* m_BonusClip = nullptr;

protected:
    slot::LineWins EvaluateLines(bool checkOnly) override { return PayLines(kLineRules, kPays, checkOnly); }
    void LoadSampleStrips(bool /*bonus*/) override { CopyReelArray(kSampleStrips); }
    void OnScored() override;
    void OnMultiplierCellShown(const CMultiWildInfo& cell) override;
    void CalculateTotalPayout() override;
    void showBonusIntro() override;
    void hideBonusIntro() override;
    void bonusStart() override;
    void scatterBonus_Process() override;
    void setBonusUI() override;
    void playBonusOpeningSound();
    void bonusReelReady();
    void bonusModeStart();  // the pick game's first round
    // The title's own ends of the bonus, in place of the family's.
    void bonusModeFinish();
    void hideBonusUI() override;
    void returnNormalUI() override;
    void showNormalUI();
    void setNormalUI() override;
    void normalModeStart();

private:
    // One clip of the title folder at most at a time, centred below the middle of the screen.
    void showBonusClip(const char* name, engine::Vec2 at);
    void removeBonusClip();
    void removeSpriteIcons();
    void removeBonusSprite();
    void rebuildCountClips();
    static void removeCache(const std::string& folder, std::initializer_list<const char*> sheets);
    void payFireCrackerRound();
    // The family's settlement, and the multiplier wilds frozen when it makes a big win.
    void settleSpin();
    // Done once `seconds` have passed since the last pick's pay, a popup's time included.
    std::function<bool()> sincePickPaid(float seconds) const;
    // The frame of the last pick's hand-over: its time after the pay, or, where its big win's popup still
    // stood then, the first whole second after that at which the popup had closed.
    std::uint64_t PickHandOverFrame() const;
};

}  // namespace zudovizodar

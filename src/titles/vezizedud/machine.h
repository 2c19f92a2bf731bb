// Veziz Edud: a reel that comes to rest full of plain wilds becomes a column of multiplier wilds, counting
// up 1x to 5x along a chain of such reels, and holds the reels after it while the coming result pays; and
// three scatters that start the ladder bonus, in which a golden pot climbs from the trunk the player picks
// and takes a prize on each of the ladder's three levels.
#pragma once

#include <functional>

#include "slot/families/bonus_layer.h"
#include "slot/rules/count_up.h"
#include "slot/rules/pick_clock.h"
#include "titles/vezizedud/rules.h"
#include "ui/money_object.h"

namespace vezizedud {

const slot::Title& title();

// One prize of the ladder, bright until another on its level is taken.
class CLadderGameItem : public engine::Sprite {
public:
    static engine::Ref<CLadderGameItem> create(std::string folder);
    explicit CLadderGameItem(std::string folder) : m_Folder(std::move(folder)) {}
    ~CLadderGameItem() override;

    void setItem(int level, Money amount);
    void setEnable(bool enabled);
    void Dispose();

    int m_Column = 0;
    int m_Level = 0;
    Money m_Amount = 0;

private:
    std::string m_Folder;  // the bonus folder
    engine::Sprite* m_Color = nullptr;
    engine::Sprite* m_Gray = nullptr;
    CVMMoneyObject* m_Counter = nullptr;
    CVMMoneyObject* m_GrayCounter = nullptr;
};

// Six trunks, the branches between them and three rows of prizes; the golden pot climbs it ten points every
// 0.02 s, crossing every branch it meets, and tells of each prize it takes and of reaching the top.
class CLadderGame : public engine::Sprite {
public:
    static constexpr int kPointsPerTick = 10;
    static constexpr float kTickSeconds = 0.02f;
    static constexpr float kTrunkPitch = 113;
    static constexpr float kTrunkX = 56;
    static constexpr float kRowPitch = 43;
    static constexpr float kTopY = 812;
    // The board is as wide as the window, 19 points wider on each side than the trunks' own; the trunks and
    // all on them stand 19 points further in, where they would stand on a board of their own width.
    static constexpr engine::Vec2 kAreaOrigin{35, 90};
    // How far the pot hops up with each of its first two prizes.
    static constexpr float kHop = 20;

    static engine::Ref<CLadderGame> create(std::string titleFolder);
    explicit CLadderGame(std::string titleFolder)
        : m_Folder(titleFolder), m_BonusFolder(titleFolder + "/bonus") {
        setAnchorPoint({0, 0});
    }
    ~CLadderGame() override;

    void initValue();
    void initLayer();
    void makeLadder();
    void setUnitBet(Money bet) { m_UnitBet = bet; }
    void attachItems(const std::array<std::array<int, 6>, kLadderPrizes>& prizes);
    void drawItems();
    void drawLadder();
    void initTestClip();
    void resetResult() { m_TakenColumns = {}; }
    void showBranchRoad();
    void selectTrunk(int column);
    void startMove();
    void pauseMove();
    void resumeMove();
    // One tick of the climb, unless paused.
    void onMoveTime();
    void movingClip();
    void Dispose();

    bool isPaused() const { return m_IsPaused; }
    bool isFinished() const { return m_IsFinished; }
    // The pot has settled in the middle at the top with its coins: the climb is over for the title.
    bool isFinishShown() const { return m_IsFinishShown; }
    // What the pot will take, as multiples of the line bet, level by level: known once the trunk is chosen.
    std::array<int, kLadderPrizes> prizesFrom(int column) const;
    int prizeAt(int level, int column) const { return m_Prizes[level][column]; }
    // The pot's clip, which stands where the pot climbs, and the glow behind it.
    const CSlotIconCcbi2& pot() const { return *m_Pot; }
    const CSlotIconCcbi2* potBack() const { return m_Back; }
    // The animation files they play; none behind the pot in the middle at the top.
    const std::string& potClip() const { return m_PotClip; }
    const std::string& potBackClip() const { return m_BackClip; }
    // The branches that show only once the pot is chosen.
    const std::vector<engine::Sprite*>& hiddenBranches() const { return m_HiddenBranches; }
    // Where the pot climbs, which it is drawn at but for its hop with a prize.
    float climbedTo() const { return m_Y; }
    const CLadderGameItem& item(int level, int column) const { return *m_Items[level][column]; }

    // Told with the taken column at once, and through the common queue once the pot has settled at the top.
    static constexpr const char* kTakeItemNotice = "USER_SLOT_VEZIZ_EDUD_TAKE_ITEM";
    static constexpr const char* kFinishNotice = "USER_SLOT_VEZIZ_EDUD_GAME_FINISH";
    LadderGrid m_Grid;

private:
    void makeBranchRoad();
    // A level's prizes, shuffled onto the trunks.
    void mixItemPosition(const std::array<int, 6>& prizes, int level);
    void makeItemPoint();
    void drawLevelItems(int level);
    void removeItems();
    void drawTrunkRoad();
    void drawBranchRoad();
    void moveStep();
    void moveStepTrace();
    void checkTurningPoint();
    void checkItemPoint();
    void checkFinishLine();
    void selectItem(int column);
    void takeItem(int level, int column);
    // The pot grows into the next level's.
    void goldenPotGlowEffect();
    void finishEffect();
    void finishEffect2();
    // The pot's clip and the one behind it: they grow with each level; in the middle at the top the pot
    // stands without one behind.
    void goldenPotClipChange(const std::string& name, const std::string& back = {});
    void goldenPotMoveEffect();
    // Coins bursting from the pot for a while: small ones with a prize, and more at the top.
    CSlotIcon* addPotCoin(const char* name, engine::Vec2 offset);
    void showGoldenPotMiniCoin();
    void hideGoldenPotCoin(CSlotIcon* coins);
    void showGoldenPotCoin();
    void removeMoveClip();
    // Where the pot is on the grid, if it stands on a point of it.
    std::optional<slot::Cell> gridPoint() const;

    std::string m_Folder;
    std::string m_BonusFolder;
    LadderGrid::Cells m_Branches{};  // those not yet crossed
    std::array<std::array<bool, LadderGrid::kGridRows>, LadderGrid::kColumns> m_ItemPoints{};
    std::array<std::array<int, 6>, kLadderPrizes> m_Prizes{};  // by level and trunk
    std::array<std::array<CLadderGameItem*, 6>, kLadderPrizes> m_Items{};
    std::array<int, kLadderPrizes> m_TakenColumns{};
    Money m_UnitBet = 0;
    int m_Level = 0;
    int m_TraceCount = 0;
    float m_X = 0;
    float m_Y = 0;
    int m_Dx = 0;
    int m_Dy = 1;
    bool m_IsMoving = false;
    bool m_IsPaused = false;
    bool m_IsFinished = false;
    bool m_IsFinishShown = false;
    bool m_IsItemsDrawn = false;
    engine::Node* m_LadderNode = nullptr;
    engine::Node* m_TraceLayer = nullptr;
    engine::Node* m_BackLayer = nullptr;
    engine::Node* m_ItemLayer = nullptr;
    engine::Node* m_PotLayer = nullptr;
    engine::Node* m_MoveNode = nullptr;  // runs the climb, a tick every 0.02 s
    CSlotIconCcbi2* m_Pot = nullptr;
    CSlotIconCcbi2* m_Back = nullptr;
    std::string m_PotClip;
    std::string m_BackClip;
    std::vector<engine::Sprite*> m_HiddenBranches;
};

class CVezizEdud : public CSlotBaseBonusLayer {
public:
    static constexpr int kPotCount = 6;

    using CSlotBaseBonusLayer::CSlotBaseBonusLayer;
    // The machine, made and set up: what the machine table's scene opens.
    static engine::Ref<CVezizEdud> create(const slot::Title& own = title()) {
        return slot::opened<CVezizEdud>(own);
    }
    // The title's values come from its descriptor and InitVal; the framework's set-up runs the hooks.
    void init() { CSlotBaseBonusLayer::init(); }
    ~CVezizEdud() override;

    void InitPost() override;
    void makeWinLineDrawer() override;
    bool RunReel() override;
    void OnSpinClick() override;
    void onTouchEnded(const engine::Touch& touch) override;
    bool IsControlWinningRate() override;
    bool CheckIfHitReel(const Stops& targets) override;
    // The strips of play, while the reels run.
    void UpdateReelArray() override;
    // Each reel that has come to rest, left to right: its column wild; then the framework's end of the spin.
    void StoppedSpin() override;
    // The framework's stepping; once the outcome is fixed, whether the reels after a column wild are to hold,
    // and at the end of a hold the held reels sent on to their stops.
    void GenerateNextReel() override;
    void DecreaseReelSpinCount() override;
    // Lights the scatters of reel 1, of reel 3 when it makes two and of reel 5 when it makes three.
    void EnableScatterEffect(int reel, int count) override;
    void hideScatterEffects();
    // The glow behind each winning horseshoe, hat, beer, pipe and card symbol.
    void showCellGlows();
    // The winning cells that hold a plain wild.
    int plainWildHits() const;
    void hideCellGlows();
    Money getPayOut(slot::Line line, int count) const override {
        return slot::priceRun({familyOf(line[0]), count}, line, kLineRules, kPays) * m_LineBet;
    }
    std::optional<engine::Vec2> FeatureTap() const override;
    std::string CurrentFeature() const override;

    // True for a paying line with a run of at least `length`, or a full wild column on reel 1 or 2.
    bool CheckIfHitReel3(const Stops& targets, int length);

    // The column wilds (columns.cpp)

    // For reel 1 to 5 as it comes to rest; true when it extends the chain.
    bool checkReelColumnWild(int reel, bool checkOnly);
    void ColumnWildEffect(int reelIndex);
    void fadeOutColumnEffect();
    void hideColumnEffect();
    bool IsReelHeld() const { return m_HoldEndTime != 0; }

    int m_ColumnWildCount = 0;
    // While the reels after a column wild are held: the step count stands still, and the running reels turn
    // on until the hold's duration has passed its end time; they then rest where they were going to.
    std::int64_t m_HoldEndTime = 0;
    int m_HoldDuration = 2500;
    Stops m_HeldStops{};
    int m_ColumnCheckedReels = 0;  // the reels of this spin whose column wild has been looked at
    bool m_IsPredictedHit = false;
    int m_LastRunLength = 0;
    CSlotIcon* m_HoldEffect = nullptr;
    std::array<CSlotIcon*, kReels> m_ScatterEffects{};                // one for each reel, over its scatter
    std::array<std::array<CSlotIcon*, kRows>, kReels> m_CellGlows{};  // under the symbols
    CSlotIcon* m_PayoutEffect = nullptr;
    engine::Node* m_GlowLayer = nullptr;  // the cells' glows, on the reels' clip

    // The ladder bonus (bonus.cpp)

    void settingBonusLadderGame();
    void createBonusCloud();
    void removeBonusCloud();
    // The pot's panel with the prize counting in and the bonus's total, hidden.
    void makeBonusRoundResult();
    void removeBonusRoundResult();
    engine::Vec2 onBoard(engine::Vec2 onBack) const;
    void appearGoldenPot();
    void showBonusDescription();
    void hideBonusDescription();
    void readyGoldenPot();
    // One frame of the pick clock; true once a pot is chosen.
    bool playTimeLimitClip();
    void playTimeLimitSound(bool final);
    void autoSelectGoldenPot();
    void checkTouchBonusGoldenPot(engine::Vec2 point);
    void selectGoldenPot();
    void startLadderGame();
    // One frame of the climb and of a prize's transfer into the pot; true once the pot has left the top.
    bool climbLadder();
    void onTakeItemLadderGame(int column);
    void checkBonusBigWinPopup();
    void RunBonusPotAdd();
    // How far up (or down, below 0) a box in world points has to go, the least it can, so as to hide no prize
    // of the ladder nor the pot, hopping or not, inside the window; 0 when it cannot.
    float liftClearOfLadder(const engine::Rect& box) const;
    // The win counter, with its plate, at the height nearest its place where it hides none of them.
    void keepWinClearOfLadder();
    void endBonusPotAdd();
    void decreaseBonusWinMoney();
    void DisplayBonusWinCoin(Money win);
    void onFinishLadderGame();
    void checkBonusFinish() override;
    void bonusModeFinish();
    void hideBonusUI() override;
    void bonusAwardAheadShow();
    void makeBonusAwardBoard();
    void bonusAwardBoardShow();
    void checkBonusTotalPayout();
    void DisplayBonusTotalPayout();
    void hideBonusAwardBoard();
    void removeBonusAwardBoard();
    void removeBonusLadderGame();
    void removeSpriteIcons();
    void makeNormalEffects();
    void setPositionIconReel(CSlotIcon& icon, int reel, int row) const;
    void removeNormalEffects();
    // Lets the frame cache forget sheets of a folder, or pictures of the title's.
    // Drops the sheets "FOLDER/NAME.plist" from the frame cache.
    static void removeCache(const std::string& folder, std::initializer_list<const char*> sheets);
    void dropPictures(std::initializer_list<const char*> pictures) const;

    engine::Node* m_BoardClip = nullptr;  // the ladder board's, over the cabinet's front
    CLadderGame* m_Ladder = nullptr;
    std::array<CSlotIconCcbi2*, kPotCount> m_Pots{};
    CSlotIconCcbi2* m_Description = nullptr;
    std::array<CSlotIconCcbi2*, kPotCount> m_Arrows{};
    CSlotIconCcbi2* m_PotHit = nullptr;  // the chosen pot, until the climb starts
    CSlotIconCcbi2* m_Cloud = nullptr;   // over the ladder until the climb starts
    CSlotIconCcbi2* m_CountClip = nullptr;
    slot::PickClock m_PickClock;  // of the pot, 10 s
    bool m_IsPotTouch = false;
    bool m_IsPotAdding = false;
    int m_LadderCountdown = 0;
    slot::CountUp m_Transfer;  // of the last prize into the pot's counter
    int m_TransferCounter = 0;
    CVMMoneyObject* m_PrizeCounter = nullptr;
    CVMMoneyObject* m_BonusTotalCounter = nullptr;
    CVMMoneyObject* m_AwardCounter = nullptr;
    engine::Sprite* m_PotPanel = nullptr;
    CSlotIconCcbi2* m_BonusIn = nullptr;

protected:
    slot::LineWins EvaluateLines(bool checkOnly) override { return PayLines(kLineRules, kPays, checkOnly); }
    void LoadSampleStrips(bool /*bonus*/) override {
        hideCellGlows();
        CopyReelArray(kSampleStrips);
    }
    void CalculateExtraHit() override;
    // The scatters shown alone: what lit the reels for the result goes with it.
    void scatterBonus_Process() override;
    void showBonusIntro() override;
    void showBonusOpening();
    void playBonusOpeningSound();
    void hideBonusIntro() override;
    void bonusReelReady();
    void OnScored() override;
    // The multiplier money counting into the win: a burst over the counter for each of its pumps.
    void setPumpingEffect() override;
    // A multiplying cell's count, a frame at a time, the counter pumping as it grows.
    bool CountMultiplierFrame() override { return onWinCoinEnterFrame(); }
    bool onWinCoinEnterFrame() { return IncreaseMultiMoney(); }
    void hideMultiPayoutEffect();
    void bonusStart() override;
    void bonusModeStart();
    void setBonusUI() override;
    void setNormalUI() override;

private:
    bool IsColumnWild(int reelIndex) const;
};

}  // namespace vezizedud

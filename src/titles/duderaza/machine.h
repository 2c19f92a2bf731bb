// Duder Aza: hunters who turn the animals they catch into meat wilds, a volcano whose lava burns cells into
// wilds while the reels turn, and free spins in which every catch fills a meat gauge that, full, grants two
// more spins and doubles every later win.
#pragma once

#include "engine/layer.h"
#include "engine/renderer.h"
#include "slot/families/bonus_layer.h"
#include "slot/observers.h"
#include "titles/duderaza/rules.h"

namespace duderaza {

const slot::Title& title();

// One cell of the window, with what a feature shows there.
struct CHunterIconInfo {
    CHunterIconInfo(int reel, int row) : m_Reel(reel), m_Row(row) {}
    CHunterIconInfo(int reel, int row, engine::Ref<CSlotIcon> icon)
        : m_Reel(reel), m_Row(row), m_Icon(std::move(icon)) {}
    CHunterIconInfo(int reel, int row, engine::Ref<engine::Sprite> sprite)
        : m_Reel(reel), m_Row(row), m_Sprite(std::move(sprite)) {}

    slot::Cell cell() const { return {m_Reel, m_Row}; }

    int m_Reel;
    int m_Row;
    engine::Ref<CSlotIcon> m_Icon;
    engine::Ref<engine::Sprite> m_Sprite;
};

// The animations of the hunter's leap, the bonus intro and the bonus end: each plays one file of the
// package's bonus folder, its root standing at a point of its own from the player, and tells when it is over.
// The players stand 43 above the screen's bottom, a little right of its middle.
inline constexpr engine::Vec2 kPlayerPosition{slot::kScreen.width / 2 + 2, 43};

// Plays the player's file with its root at `root`, centred there.
void playFrom(CAniFileObserver& player, engine::Vec2 root, engine::Callback<> ended = {});

class CDuderAzaHunterMotion : public CAniFileObserver {
public:
    static constexpr const char* kDoneNotice = "USER_SLOT_DUDER_AZA_HUNTER_MOTION_DONE";
    static constexpr engine::Vec2 kRoot{-160, 263};
    static engine::Ref<CDuderAzaHunterMotion> create();
    CDuderAzaHunterMotion() : CAniFileObserver("duderaza/bonus/", "manhit.ccbi", kDoneNotice) {}
    ~CDuderAzaHunterMotion() override;
    void play(engine::Callback<> ended = {}) { playFrom(*this, kRoot, std::move(ended)); }
    // The leap's last picture goes a moment after it lands, well before the notice.
    void init() {
        setVisible(false);
        setTimeline("man_hit");
        setHideDelay(kHideDelay);
    }

private:
    static constexpr float kHideDelay = 0.2f;
};

class CDuderAzaBonusIn : public CAniFileObserver {
public:
    static constexpr const char* kDoneNotice = "USER_SLOT_DUDER_AZA_BONUS_IN_DONE";
    static constexpr engine::Vec2 kRoot{-2, 236.7f};
    static engine::Ref<CDuderAzaBonusIn> create();
    CDuderAzaBonusIn() : CAniFileObserver("duderaza/bonus/", "bonus_in.ccbi", kDoneNotice) {}
    ~CDuderAzaBonusIn() override;
    void play() { playFrom(*this, kRoot); }
    void init() {
        setVisible(false);
        setTimeline("bonus_in");
    }

protected:
    // Its last picture goes as it tells of its end.
    void BeforeNotice() override { stop(); }
};

class CDuderAzaBonusOver : public CAniFileObserver {
public:
    static constexpr const char* kDoneNotice = "USER_SLOT_DUDER_AZA_BONUS_OVER_DONE";
    static constexpr engine::Vec2 kRoot = CDuderAzaBonusIn::kRoot;
    static engine::Ref<CDuderAzaBonusOver> create();
    CDuderAzaBonusOver() : CAniFileObserver("duderaza/bonus/", "bonus_out.ccbi", kDoneNotice) {}
    ~CDuderAzaBonusOver() override;
    void play() { playFrom(*this, kRoot); }
    // Normal play waits for its end: one that never comes is given up after a while.
    void init() {
        setVisible(false);
        setTimeline("bonus_out");
        setTimeOut(kLimit);
    }

protected:
    void BeforeNotice() override { stop(); }

private:
    static constexpr float kLimit = 8;
};

// The cells around a volcano that its bombs may hit, painted red while they fall; in the window's
// coordinates, on a grid of boxes of its own.
class CVolcanoPrediction : public engine::Layer {
public:
    static constexpr engine::Size kBox{156, 154};
    static constexpr engine::Color4 kColor{255, 0, 0, 102};  // red at 40 %
    static constexpr engine::Vec2 kDrawOffset{1, 1};

    static engine::Ref<CVolcanoPrediction> create();
    // No area yet, and nothing painted.
    bool init();

    // The area around it, shuffled.
    void setCenterPos(int reel, int row);
    int getDrawAreaNum() const { return static_cast<int>(m_Area.size()); }
    // The next cell of the shuffled area, round and round.
    slot::Cell getDrawAreaPosition();
    slot::Cell getVolcanoPosition() const { return m_Centre; }
    void drawPredictionArea() { m_Painting = true; }
    void clearPredictionArea() { m_Painting = false; }
    // What draw() paints: two triangles for each cell of the area, none while it is not painted.
    std::vector<engine::Vertex> paintedTriangles() const;
    void draw(engine::Renderer& renderer) override;

private:
    bool m_Painting = false;
    slot::Cell m_Centre{0, 0};
    std::vector<slot::Cell> m_Area;
    std::size_t m_Cursor = 0;
};

// On the menu bar in the free spins: a piece of meat for every catch, four of them grant the benefit.
class CBonusStackGauge : public engine::Node {
public:
    static constexpr int kMeats = 4;

    static engine::Ref<CBonusStackGauge> create(const std::string& folder);
    explicit CBonusStackGauge(std::string folder) : m_Folder(std::move(folder)) {}
    ~CBonusStackGauge() override;

    void init();
    // For the next bonus.
    void initialize();
    void plusMeat();
    static engine::Ref<engine::Action> GetMeatAction(float x, float y);
    // True once, when the gauge has filled.
    bool getStackSuccess();
    // Lights the gauge once its benefit has been granted.
    void checkAllWin();
    int stackCount() const { return m_StackCount; }

private:
    std::string m_Folder;
    engine::Sprite* m_Background = nullptr;
    std::array<engine::Sprite*, kMeats> m_Meats{};
    CSlotIcon* m_Wink = nullptr;
    int m_StackCount = 0;
    bool m_Success = false;
};

// What the full gauge grants, shown once in a bonus: "all wins x2" and "2 spins", which fly to their places.
class CBonusStackSuccessEffect : public engine::Node {
public:
    static engine::Ref<CBonusStackSuccessEffect> create(const std::string& folder);
    explicit CBonusStackSuccessEffect(std::string folder) : m_Folder(std::move(folder)) {}
    ~CBonusStackSuccessEffect() override;

    void init();
    void initialize();
    void showSuccessBenefit();
    void applySuccess();
    static engine::Ref<engine::Action> getBounceAction();
    engine::Ref<engine::Action> getAllWinAction();
    engine::Ref<engine::Action> getSpinsAction();

private:
    std::string m_Folder;
    engine::Sprite* m_AllWins = nullptr;
    engine::Sprite* m_TwoSpins = nullptr;
    bool m_Shown = false;
};

class CDuderAza : public CSlotBaseBonusLayer {
public:
    // The hunters, their catches, the meat, the volcano and its bombs play once, a tenth of a second a frame.
    static constexpr float kOnceFrame = 0.1f;

    // The machine of its title, set up.
    static engine::Ref<CDuderAza> create(const slot::Title& own = title());
    using CSlotBaseBonusLayer::CSlotBaseBonusLayer;
    ~CDuderAza() override;

    void InitPost() override;
    void makeWinLineDrawer() override;
    void makeWinLineNumber() override;
    void UpdateReelArray() override;
    bool RunReel() override;
    bool isCanFastSpin() override { return !m_IsVolcanoTriggered && CSlotBaseBonusLayer::isCanFastSpin(); }
    void DecreaseReelSpinCount() override;
    bool IsControlWinningRate() override;
    bool CheckIfHitReel(const Stops& targets) override;
    Money CalculatePayout(bool checkOnly) override;
    void StoppedSpin() override;
    // The scatters of the reels landed so far, as the strips show them.
    int Scatter_CountFunc(int reels) override;
    Money getPayOut(slot::Line line, int count) const override {
        return slot::priceRun({familyOf(line[0]), count}, line, kLineRules, kPays) * m_LineBet;
    }

    // The hunt (hunter.cpp)

    // Before the spin is scored: true if the hunters set out, who score it themselves when they are back.
    bool CalculateHunterSymbol();
    bool hunterSymbol_Check();
    void reelIcon_Check(int id, std::vector<Cell>& cells) const;
    void reelIcons_Check(const slot::SymbolSet& ids, std::vector<Cell>& cells) const;
    void reelIcons_Check(const slot::SymbolSet& ids, std::vector<CHunterIconInfo>& cells) const;
    void hunterAttacks_Process1();
    void hunterAttacks_Process2();
    void hunterAttacks_Motion();
    void hunterAttackSound();
    void tryHunterAttacks();
    void hunterSuccessWilds();
    void hunterAttacks_finish();
    // Shakes the cabinet so many times, 0.24 s each (six moves of 0.04 s).
    void bgClipQuake(int times);

    Odds m_Odds;

    std::vector<CHunterIconInfo> m_TargetList;
    std::vector<CHunterIconInfo> m_CatchList;
    std::vector<CHunterIconInfo> m_X2Labels;  // of this spin's big meat wilds
    engine::Node* m_X2Layer = nullptr;
    int m_CatchRoll = 0;
    int m_MeatRoll = 0;

    // The eruption (volcano.cpp)

    void volcanism_Process1();
    void volcanism_sound();
    void volcanism_Process2();
    void volcanism_Process3();
    void volcanism_Process4();
    void createVolcanicBomb();
    void volcanism_Process5();

    int m_VolcanoRoll = 0;
    int m_BombCount = 0;
    bool m_IsVolcanoTriggered = false;  // in this spin
    bool m_IsEruptionRunning = false;   // the reels turn on and don't count down
    CVolcanoPrediction* m_Prediction = nullptr;

    // The free spins (bonus.cpp)

    void checkBonusSuccessBenefit();
    void bonusStackSuccessShow();
    void bonusStackSuccessApply();
    void bonusStackSuccessEnd();
    void allWinCoin_Pumping();
    // The notices of the bonus's intro and closing picture, 0.9 s after each has played.
    void OnBonusInDone();
    void OnBonusOverDone();

    bool m_IsAllWins = false;  // every later win of this bonus is doubled
    CBonusStackGauge* m_MeatGauge = nullptr;
    CBonusStackSuccessEffect* m_BenefitEffect = nullptr;

protected:
    slot::LineWins EvaluateLines(bool checkOnly) override { return PayLines(kLineRules, kPays, checkOnly); }
    // Outside a spin the reels show the strips of the mode.
    void LoadSampleStrips(bool bonus) override { CopyReelArray(bonus ? kFreeSpinStrips : kNormalStrips); }
    void OnScored() override;
    void hideBonusUI() override;
    // Normal play starts once the bonus's closing picture has told of its end.
    bool ReadyForNormalPlay() const override { return m_IsBonusOverDone; }
    void OnMultiplierCellShown(const CMultiWildInfo& cell) override;
    // Only the labels mark the cell being counted in; every winning line shows again at the end.
    void DrawMultiHitBettingLine(int /*line*/) override {}
    void CalculateTotalPayout() override;
    void CalculateExtraHit() override;
    void checkBonusFinish() override;
    void showBonusIntro() override;
    void hideBonusIntro() override {}
    void bonusStart() override;
    void setBonusUI() override;
    void setNormalUI() override;

private:
    void ClearFeatureLayers();
    void clean_SuperSymbol();
    void PlaceOnDirected(const engine::Ref<CSlotIcon>& icon, Cell cell);

    bool m_IsBonusInDone = false;
    bool m_IsBonusOverDone = false;
    bool m_IsStarted = false;  // the first spin has loaded the strips of play
    engine::Node* m_PredictionHolder = nullptr;
    std::vector<Cell> m_DirectedCells;
    engine::Sprite* m_AllWinsPicture = nullptr;
    CDuderAzaHunterMotion* m_HunterMotion = nullptr;
    CDuderAzaBonusIn* m_BonusIn = nullptr;
    CDuderAzaBonusOver* m_BonusOver = nullptr;
};

}  // namespace duderaza

// The Vuvizo Voruraz machine: its reels and pays (machine.cpp), the trains that turn gold (gold_trains.cpp)
// and the free spins, each led by a train of wild cars (train.cpp).
#pragma once

#include <functional>

#include "slot/families/hero.h"
#include "titles/vuvizovoruraz/rules.h"

namespace vuvizovoruraz {

const slot::Title& title();

class CVuvizoVorurazBonusIn : public CAniFileObserver {
public:
    // Null when init() fails.
    static engine::Ref<CVuvizoVorurazBonusIn> create() {
        auto intro = engine::make<CVuvizoVorurazBonusIn>();
        return intro->init() ? intro : nullptr;
    }
    CVuvizoVorurazBonusIn()
        : CAniFileObserver("vuvizovoruraz/bonus/", "bonus_in.ccbi", "USER_SLOT_VUVIZOVORURAZ_BONUS_IN_DONE") {
        setResolutionScale(2);
    }
    // Empty until it plays.
    bool init() { return true; }
};

// An engine pulling five cars across one row; the wild cars stay on their cells once it has stopped. A sprite
// with no picture of its own: only its pieces draw.
class CTrainWithWilds : public engine::Sprite {
public:
    static engine::Ref<CTrainWithWilds> create() {
        engine::Ref<CTrainWithWilds> train = engine::make<CTrainWithWilds>();
        return train->init() ? train : nullptr;
    }
    // Empty and hidden, at the start of its run.
    bool init();

    // A new picture of the train by its id (trainIcon), drawn from the machine's symbols; null for none.
    engine::Ref<CSlotIcon> GetIconObjectByID(int id) const;
    // The cars over the cells of their row, ahead of them the engine, all `run` points to the left. Each wild
    // car brings its glow, and is marked, once the train stands.
    void StartMove(const Cars& values, const std::vector<engine::Ref<CSlotIcon>>& glows,
                   const std::string& marker, const std::vector<engine::Vec2>& cells, float run);
    // Moves on by `speed`; true once the cars stand over their cells.
    bool Advance(float speed);
    // Only the wild cars stay, marked and glowing.
    void Disappear();
    // A wild car on a winning line gives way to its hit picture, played once; one on none fades, unmarked.
    void HitTrain(int car);
    void NoHitTrain(int car);
    void Dispose();

    Cars m_CarValues{};
    std::vector<CSlotIcon*> m_CarIcons;
    std::vector<CSlotIcon*> m_WildEffects;     // null for an empty car
    std::vector<engine::Node*> m_WildMarkers;  // likewise
    CSlotIcon* m_Engine = nullptr;
    float m_PosX = 0;
    float m_Run = 0;
    std::function<engine::Ref<CSlotIcon>(int symbol)> m_MakeIcon;
};

class CVuvizoVoruraz : public CSlotBaseHero {
public:
    // Posted as the train stands.
    static constexpr const char* kTrainStands = "USER_SLOT_VUVIZOVORURAZ_FINISH_MOVE_TRAIN";
    // A machine of this title, opened: its values set and its screen built.
    static engine::Ref<CVuvizoVoruraz> create(const slot::Title& own = title()) {
        return slot::opened<CVuvizoVoruraz>(own);
    }
    // The machine in a scene of its own, with the room's values.
    static engine::Ref<engine::Scene> scene(const slot::Title& own, const slot::LoginData& login) {
        return slot::sceneOf<CVuvizoVoruraz>(own, login);
    }

    using CSlotBaseHero::CSlotBaseHero;

    // The row, counted from the top, of pay line `line` on `reel`; -1 off the table.
    static int GetYIdxByX(int reel, int line) { return lineRow(reel, line); }

    void InitPost() override;
    bool RunReel() override;
    void CalculateScore() override;
    void UpdateReelArray() override;
    bool IsCanAutoRun() override;
    void OnEnterFrame() override;
    void EnableScatterEffect(int reel, int scatters) override;
    bool CheckIfFreeSpin(const slot::Stops& targets) override;
    Money getPayOut(slot::Line line, int count) const override;
    std::string CurrentFeature() const override;

    int m_StripStart = 0;  // where this spin's wilds begin to take the cycle
    std::optional<int> m_ScatterRow;
    bool m_TrainChange = false;  // the first reel was all trains: every train is gold and x2
    std::vector<Cell> m_GoldTrains;
    int m_ScatterSounds = 0;
    // Free spins: the train of the coming spin has run, and what its cars were.
    bool m_TrainRun = false;
    bool m_TrainMoving = false;
    Cars m_Cars{};
    int m_TrainRow = -1;
    int m_TrainSoundId = CSoundBase::kNoSound;  // the running train's, stopped as it stands
    int m_TrainWait = 0;                        // frames since the next train became due, after a free spin
    bool m_FrameLoopRan = false;                // in this frame
    CTrainWithWilds* m_Train = nullptr;
    CSlotIcon* m_ScatterHit = nullptr;  // the pair as one while the bonus opens

private:
    engine::Ref<CAniFileObserver> MakeBonusIntro() const override { return CVuvizoVorurazBonusIn::create(); }
    int CountScatters() const override;
    std::vector<Cell> ScatterCells() const override;
    // The scatters' show plays no sound of its own: the bonus music starts with it.
    std::string Sound(std::string_view name) const override {
        return name == "madeScatter" ? "" : CSlotBaseHero::Sound(name);
    }
    void ProcessStartBonusGame() override;
    void DisplayEnterBonusMode() override;
    void AppearBonusIntroEffect() override;
    void RunFeature() override;
    std::vector<Handover> MultiHandovers() const override;
    void ShowPumping(const Handover& share) override;
    void LastDisplayReel() override;
    void ShowBonusEntry() override;
    void HideBonusEntry() override;
    void AtClosingPicture() override;

    // The gold trains (gold_trains.cpp)
    void RunTrainChangeEffect(Cell cell);
    void RunTrainHitEffect(Cell cell);
    void RunX2HitEffect(Cell cell);

    // The free spins' trains (train.cpp)
    // The coming free spin's train is due: its sound now, the train a second later (runBonusTrain).
    void TrainIsDue();
    // Puts the last spin's result away and sends the coming free spin's train off.
    void runBonusTrain();
    bool CountNextTrainWait();
    void StartTrainSound();
    void soundStopExpress();
    // Takes away what the last spin's features left on the reels.
    void ClearTrainffect();
    void ShowBonusStrips();
    // Draws the five cars of a train.
    void SetTrain(Cars& cars);
    void moveTrain(int freeSpinsLeft);
    void OnFinishMoveTrain();
    void runBonusReel();
    void eraseTrain();
    // The cars stand in the window as wilds.
    void ChangeValue();

    StripTable m_Strips{};
    engine::Node* m_TrainLayer = nullptr;
};

}  // namespace vuvizovoruraz

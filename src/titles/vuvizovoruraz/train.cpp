// The free spins: each begins with a train running across one row, the top row first, and its wild cars
// stay over their cells while the reels spin beneath them.
#include "titles/vuvizovoruraz/machine.h"

namespace vuvizovoruraz {

namespace {

constexpr float kTrainSpeed = 8;  // points a frame
constexpr int kRunFrames = 96;
constexpr float kSoundLeads = 1;
constexpr float kBeforeTheSpin = 1.3f;
constexpr float kAfterTheStop = 1;

}  // namespace

void CTrainWithWilds::StartMove(const std::vector<engine::Ref<CSlotIcon>>& cars,
                                engine::Ref<CSlotIcon> engine, const std::vector<engine::Vec2>& cells,
                                float run) {
    Dispose();
    m_Run = run;
    for (std::size_t car = 0; car < cars.size(); ++car) {
        if (!cars[car]) continue;
        auto* icon = addAt(cars[car], cells[car]);
        icon->setAnchorPoint({0.5f, 0.5f});
    }
    if (engine && !cells.empty()) {
        const engine::Vec2 ahead{cells.back().x + (cells.back().x - cells.front().x) / 4, cells.back().y};
        auto* icon = addAt(engine, ahead);
        icon->setAnchorPoint({0.5f, 0.5f});
        icon->StartIncreaseAnimation();
    }
    m_PosX = -run;
    setPositionX(m_PosX);
    setVisible(true);
}

bool CTrainWithWilds::Advance(float speed) {
    m_PosX = std::min(m_PosX + speed, 0.0f);
    setPositionX(m_PosX);
    return m_PosX >= 0;
}

void CTrainWithWilds::Dispose() {
    removeAllChildren();
    m_PosX = 0;
    setPositionX(0);
    setVisible(false);
}

// The free spin's row: with four left the top one, with one left the bottom one.
void CVuvizoVoruraz::runBonusTrain() {
    hideWinCoin();
    ClearBettingLine();
    m_EffectLow->removeAllChildren();
    m_EffectHigh->removeAllChildren();
    SetReelOpacity(kFaded);
    moveTrain(m_FreeSpinLeft);
}

void CVuvizoVoruraz::moveTrain(int freeSpinsLeft) {
    if (freeSpinsLeft < 1 || freeSpinsLeft > kRows) return;
    m_TrainMoving = true;
    m_Cars = SetTrain([](int n) { return CMiscFunc::GetRandomIntUnder(n); });
    m_TrainRow = freeSpinsLeft - 1;
    m_Held.clear();
    StopReel();
    DisplayReel(m_ReelPos, {});
    std::vector<engine::Ref<CSlotIcon>> cars;
    std::vector<engine::Vec2> cells;
    for (int reel = 0; reel < kReels; ++reel) {
        cars.push_back(CreateNewIconById(m_Cars[reel] == kNoCar ? EmptyCar : m_Cars[reel]));
        cells.push_back(m_Layout.cellInWindow({reel, m_TrainRow}));
    }
    PlayInstanceSound(Sound("moveTrain"));
    m_Steps.wait(kSoundLeads).then([this, cars, cells] {
        m_Train->StartMove(cars, CreateNewIconById(Engine), cells, kTrainSpeed * kRunFrames);
    });
    m_Steps.until([this] { return m_Train->Advance(kTrainSpeed); }).then([this] { OnFinishMoveTrain(); });
    m_Steps.wait(kBeforeTheSpin).then([this] {
        m_TrainMoving = false;
        m_TrainRun = true;
    });
}

// The train stands: the empty cars and the engine go, the wild cars stay as wilds of the window.
void CVuvizoVoruraz::OnFinishMoveTrain() {
    after(kAfterTheStop, [this] { PlayInstanceSound(Sound("stopBonusExpress")); });
    eraseTrain();
    ChangeValue();
    SetReelOpacity(kOpaque);
    DisplayReel(m_ReelPos, {});
}

void CVuvizoVoruraz::eraseTrain() { m_Train->Dispose(); }

void CVuvizoVoruraz::ChangeValue() {
    for (int reel = 0; reel < kReels; ++reel) {
        if (m_Cars[reel] != kNoCar) m_Held.hold({reel, m_TrainRow}, m_Cars[reel]);
    }
}

// The bonus opens on its own strips.
void CVuvizoVoruraz::ShowBonusEntry() {
    CopyReelArray(kBonusDisplayStrips);
    m_ReelPos = {};
    ClearHitStatus(true);
}

void CVuvizoVoruraz::HideBonusEntry() {
    eraseTrain();
    m_Held.clear();
    m_Cars = {};
    m_TrainRow = -1;
    m_TrainRun = false;
}

}  // namespace vuvizovoruraz

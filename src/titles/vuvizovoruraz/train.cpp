// The free spins: each begins with a train running across one row, the top row first, and its wild cars
// stay over their cells while the reels spin beneath them.
#include "titles/vuvizovoruraz/machine.h"

#include "core/notification_center.h"
#include "core/sound.h"

namespace vuvizovoruraz {

namespace {

constexpr float kTrainSpeed = 8;  // points a frame
// From where it sets off to where it stands: 96 frames, the last step 2 points longer (Advance).
constexpr float kRun = 770;
constexpr float kSoundLeads = 1;  // from when the train is due to its start
constexpr float kFirstSoundAt = 0.01f;
constexpr float kLaterSoundAt = 0.1f;
constexpr float kBeforeTheSpin = 1.3f;
constexpr float kAfterTheStop = 1;

int framesOf(float seconds) { return static_cast<int>(std::lround(seconds * engine::kFramesPerSecond)); }

}  // namespace

bool CTrainWithWilds::init() {
    Dispose();
    return true;
}

engine::Ref<CSlotIcon> CTrainWithWilds::GetIconObjectByID(int id) const {
    const int symbol = trainIcon(id);
    return symbol != 0 && m_MakeIcon ? m_MakeIcon(symbol) : nullptr;
}

void CTrainWithWilds::StartMove(const Cars& values, const std::vector<engine::Ref<CSlotIcon>>& glows,
                                const std::string& marker, const std::vector<engine::Vec2>& cells,
                                float run) {
    Dispose();
    m_CarValues = values;
    m_Run = run;
    for (std::size_t car = 0; car < values.size() && car < cells.size(); ++car) {
        CSlotIcon* glow = nullptr;
        engine::Node* mark = nullptr;
        const engine::Ref<CSlotIcon> made = GetIconObjectByID(values[car]);
        if (values[car] >= Wild) {
            // The mark is centred 70 right of the car's lower left corner and 58 above it, about the car's
            // middle, and frames it; the glow over it; both hidden while the train runs.
            const engine::Size size = made ? made->contentSize() : engine::Size{};
            const engine::Vec2 corner = cells[car] - engine::Vec2{size.width / 2, size.height / 2};
            mark = addAt(engine::Sprite::create(marker), corner + engine::Vec2{70, 58});
            mark->setVisible(false);
            if (car < glows.size() && glows[car]) {
                glow = addAt(glows[car], cells[car]);
                glow->setAnchorPoint({0.5f, 0.5f});
                glow->setVisible(false);
            }
        }
        m_WildEffects.push_back(glow);
        m_WildMarkers.push_back(mark);
        // The car itself draws over its mark and glow.
        CSlotIcon* icon = made ? addAt(made, cells[car]) : nullptr;
        if (icon) icon->setAnchorPoint({0.5f, 0.5f});
        m_CarIcons.push_back(icon);
    }
    if (const engine::Ref<CSlotIcon> engine = GetIconObjectByID(kEngineId); engine && !cells.empty()) {
        const engine::Vec2 ahead{cells.back().x + (cells.back().x - cells.front().x) / 4, cells.back().y};
        m_Engine = addAt(engine, ahead);
        m_Engine->setAnchorPoint({0.5f, 0.5f});
        m_Engine->StartIncreaseAnimation();
    }
    m_PosX = -run;
    setPositionX(m_PosX);
    setVisible(true);
}

// It stands once it is within 4 points of its place, its last step going 2 points further: at 8 a frame that
// is 2 short of it, so that it stands on its cells.
bool CTrainWithWilds::Advance(float speed) {
    constexpr float kStandsWithin = 4;
    constexpr float kLastStep = 2;
    m_PosX += speed;
    const bool stands = m_PosX >= -kStandsWithin;
    if (stands) m_PosX += kLastStep;
    setPositionX(m_PosX);
    return stands;
}

void CTrainWithWilds::Disappear() {
    if (m_Engine) m_Engine->setVisible(false);
    for (std::size_t car = 0; car < m_CarIcons.size(); ++car) {
        if (m_CarIcons[car] && m_CarValues[car] == kNoCar) m_CarIcons[car]->setVisible(false);
        if (m_WildMarkers[car]) m_WildMarkers[car]->setVisible(true);
        if (CSlotIcon* glow = m_WildEffects[car]) {
            glow->setVisible(true);
            glow->StartIncreaseAnimation();
        }
    }
}

void CTrainWithWilds::HitTrain(int car) {
    if (car < 0 || car >= std::ssize(m_CarIcons) || !m_CarIcons[car] || m_CarValues[car] < Wild) return;
    const engine::Ref<CSlotIcon> hit = GetIconObjectByID(m_CarValues[car] + kHitCarId);
    if (!hit) return;
    CSlotIcon* icon = addAt(hit, m_CarIcons[car]->position());
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->StartAnimationOnce();
    m_CarIcons[car]->setVisible(false);
}

void CTrainWithWilds::NoHitTrain(int car) {
    if (car < 0 || car >= std::ssize(m_CarIcons) || !m_CarIcons[car]) return;
    m_CarIcons[car]->setOpacity(CSlotBaseHero::kFaded);
    if (m_WildMarkers[car]) m_WildMarkers[car]->setVisible(false);
    if (CSlotIcon* glow = m_WildEffects[car]) {
        glow->StopAnimation();
        glow->setVisible(false);
    }
}

void CTrainWithWilds::Dispose() {
    removeAllChildren();
    m_CarIcons.clear();
    m_WildEffects.clear();
    m_WildMarkers.clear();
    m_Engine = nullptr;
    m_CarValues = {};
    m_PosX = 0;
    setPositionX(0);
    setVisible(false);
}

// The train is due: its sound leads it, and a second after it is due the last spin's result gives way to it.
void CVuvizoVoruraz::TrainIsDue() {
    if (m_FreeSpinLeft < 1 || m_FreeSpinLeft > kRows) return;
    m_TrainMoving = true;
    // The first train's sound comes on the next frame; a later one's a moment after it is due. Both are
    // counted from the frame the train is due on, as is its run; none of it stops for a popup.
    const int soundAt = std::max(1, framesOf(m_TrainRow >= 0 ? kLaterSoundAt : kFirstSoundAt));
    m_Steps.waitFrames(soundAt).runsOn().then([this] { StartTrainSound(); }).runsOn();
    m_Steps.waitFrames(framesOf(kSoundLeads) - soundAt).runsOn().then([this] { runBonusTrain(); }).runsOn();
    // It moves from the frame after it is built, and stands: it tells the machine, which hears of it on a
    // later frame, and leaves its wild cars a second on.
    m_Steps.waitFrames(1)
        .runsOn()
        .until([this] { return m_Train->Advance(kTrainSpeed); })
        .runsOn()
        .then([this] {
            core::post(kTrainStands);
            after(kAfterTheStop, [this] { m_Train->Disappear(); });
        })
        .runsOn();
}

void CVuvizoVoruraz::runBonusTrain() {
    hideWinCoin();
    ClearBettingLine();
    ClearTrainffect();
    moveTrain(m_FreeSpinLeft);
}

// The free spins begin: on the next frame their reels show and the first train is due, under a popup too.
void CVuvizoVoruraz::DisplayEnterBonusMode() {
    CSlotBaseHero::DisplayEnterBonusMode();
    if (!m_FreeSpinMode || m_TrainMoving || m_TrainRow >= 0) return;
    m_Steps.waitFrames(1)
        .runsOn()
        .then([this] {
            ShowBonusStrips();
            TrainIsDue();
        })
        .runsOn();
}

void CVuvizoVoruraz::soundStopExpress() { PlayInstanceSound(Sound("stopBonusExpress")); }

void CVuvizoVoruraz::StartTrainSound() { m_TrainSoundId = PlayInstanceSound(Sound("moveTrain")); }

void CVuvizoVoruraz::ClearTrainffect() {
    m_EffectLow->removeAllChildren();
    m_EffectHigh->removeAllChildren();
}

void CVuvizoVoruraz::SetTrain(Cars& cars) {
    cars = drawTrain([](int n) { return CMiscFunc::GetRandomIntUnder(n); });
}

// The free spin's row: with four left the top one, with one left the bottom one.
void CVuvizoVoruraz::moveTrain(int freeSpinsLeft) {
    if (freeSpinsLeft < 1 || freeSpinsLeft > kRows) return;
    SetTrain(m_Cars);
    m_TrainRow = freeSpinsLeft - 1;
    m_Held.clear();
    m_Train->Dispose();
    ClearReel();  // the train crosses an empty window, and its wild cars stand there alone until the spin
    std::vector<engine::Ref<CSlotIcon>> glows;
    std::vector<engine::Vec2> cells;
    for (int reel = 0; reel < kReels; ++reel) {
        glows.push_back(m_Cars[reel] >= Wild ? CreateNewIconById(WildEffect) : nullptr);
        cells.push_back(m_Layout.cellInWindow({reel, m_TrainRow}));
    }
    m_Train->StartMove(m_Cars, glows, Path("BonusTrain_00.png"), cells, kRun);
}

// The train stands: the empty cars and the engine go, the wild cars stay as wilds of the window.
void CVuvizoVoruraz::OnFinishMoveTrain() {
    if (!m_TrainMoving) return;
    if (m_TrainSoundId > 0)
        core::sound().StopInstanceSound(std::exchange(m_TrainSoundId, CSoundBase::kNoSound));
    // The machine hears of it before the frame's own work: its waits count from the next frame, as they do
    // for what the frame itself starts. They are timers of their own, so nothing the machine has queued,
    // nor a popup, holds them.
    scheduleOnce("trainStands", 0, [this](float) {
        after(kAfterTheStop, [this] { soundStopExpress(); });
        after(kBeforeTheSpin, [this] { runBonusReel(); });
    });
    ChangeValue();
    SetReelOpacity(kOpaque);
}

// The train has run: the free spin starts at once, unless a popup holds it until it closes.
void CVuvizoVoruraz::runBonusReel() {
    m_TrainMoving = false;
    m_TrainRun = true;
    if (!CheckPopupList() && m_IsLogin && IsCanAutoRun()) RunReel();
}

void CVuvizoVoruraz::eraseTrain() { m_Train->Dispose(); }

// The train's own cars show them: the reels draw nothing in their cells.
void CVuvizoVoruraz::ChangeValue() {
    for (int reel = 0; reel < kReels; ++reel) {
        if (m_Cars[reel] != kNoCar) m_Held.holdOverlaid({reel, m_TrainRow}, m_Cars[reel]);
    }
}

// The free spins' reels come a frame after free-spin mode (DisplayEnterBonusMode).
void CVuvizoVoruraz::ShowBonusEntry() {}

// The bonus opens on its own strips.
void CVuvizoVoruraz::ShowBonusStrips() {
    CopyReelArray(kBonusDisplayStrips);
    m_ReelPos = {};
    ClearHitStatus(true);
}

// The last train's cars stand a moment into the end, going on the next frame.
void CVuvizoVoruraz::HideBonusEntry() {
    after(0.01f, [this] { eraseTrain(); });
    m_Held.clear();
    m_Cars = {};
    m_TrainRow = -1;
    m_TrainWait = 0;
    m_TrainRun = false;
}

}  // namespace vuvizovoruraz

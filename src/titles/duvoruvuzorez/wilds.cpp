// The coloured wilds' show: the reels darken, lightning runs from each wild to the symbols of its colour, the
// result shows their multiples, and what the multiples add is counted in after the line win. The outcome was
// decided when the spin was scored.
#include "titles/duvoruvuzorez/machine.h"

#include <cmath>
#include <numbers>

#include "engine/sprite_frame.h"

namespace duvoruvuzorez {

using namespace engine;

namespace {

// A stage counts from 1 in the frame that starts it and acts when it reaches its mark; one started by the
// stage before it in the frame's order takes its first count in that same frame, so it comes a frame before
// its round number.
constexpr int kDimming = 70;
constexpr int kBeforeLightning = 29;
constexpr int kLightningShown = 89;
constexpr int kBeforeCount = 49;
constexpr int kCountStepMs = 20;
constexpr Money kCountParts = 100;
constexpr Money kLeastCountStep = 150;
constexpr float kQuietMusic = 0.5f;
constexpr float kMusicVolume = 0.8f;
constexpr float kCountMusicBack = 2.3f;
constexpr double kSwollen = 1.25;
constexpr double kSwellStep = 0.1;
constexpr float kSwollenFor = 0.6f;
constexpr int kPitch = 140;      // between the centres of two cells, across and up
constexpr int kReelPitch = 142;  // where a cell's column begins

// The bolt's width by the distance it spans.
float boltScale(int distance) {
    constexpr std::pair<int, float> kScales[]{{504, 1.0f},  {442, 0.9f},  {420, 0.8f}, {395, 0.7f},
                                              {313, 0.55f}, {280, 0.45f}, {197, 0.2f}, {140, 0.1f}};
    const auto found = std::ranges::find(kScales, distance, &std::pair<int, float>::first);
    return found == std::end(kScales) ? 1.0f : found->second;
}

// Where the bolt stands from the target's column and row, by where the wild is.
Vec2 boltOffset(int reels, int rows) {
    float x = 70;
    switch (reels) {
        case 1: x = 170; break;
        case 2: x = 240; break;
        case 3: x = 320; break;
        case -1: x = 40; break;
        case -2: x = -15; break;
        case -3: x = -80; break;
        case 0: x = 120; break;
        default: x = 70; break;
    }
    const bool sameReel = reels == 0;
    float y = 70;
    switch (rows) {
        case 2: y = sameReel ? 220 : 210; break;
        case 1: y = sameReel ? 220 : 140; break;
        case -1: y = sameReel ? -60 : 0; break;
        case -2: y = sameReel ? -60 : -70; break;
        default: y = 70; break;
    }
    return {x, y};
}

int colourPlace(int colour) {
    return static_cast<int>(std::ranges::find(kColours, colour) - kColours.begin());
}

}  // namespace

void CDuvoruvuzOrez::TransformWildActionFirstPrepare() {
    m_EffectLayer->removeAllChildren();
    m_HitLayer->removeAllChildren();
    for (const CDuvoruvuzOrezTransformWildInfo& record : m_TransformWilds) {
        if (!record.getIsEnable()) continue;
        for (const slot::Cell cell : record.getHitPositionArray()) {
            if (const Ref<CSlotIcon> icon = getSceneIcon(m_LandingGrid[cell]))
                reelIconSetting(*icon, *m_EffectLayer, cell);
        }
        if (const Ref<CSlotIcon> wild = getSceneIcon(record.getWildId()))
            reelIconSetting(*wild, *m_EffectLayer, record.getPosition());
    }
    m_Steps.then([this] { TransformWildActionSecond_Dimming(); }).runsOn();
}

// Frame by frame the reels behind the effect layer go dark.
void CDuvoruvuzOrez::TransformWildActionSecond_Dimming() {
    auto counter = std::make_shared<int>(0);
    m_Steps
        .until([this, counter] {
            Dim(kDimming, ++*counter, *m_IconLayer);
            return *counter >= kDimming;
        })
        .runsOn();
    m_Steps.waitFrames(kBeforeLightning)
        .runsOn()
        .then([this] { TransformWildActionThird_Transform(); })
        .runsOn();
}

void CDuvoruvuzOrez::Dim(int frames, int counter, Node& layer) {
    const int level = static_cast<int>(1 + 255 * 0.7 * (-static_cast<double>(counter) / frames));
    for (const auto& child : layer.children()) ChangeColorTranform(*child, level, false);
}

void CDuvoruvuzOrez::TransformWildActionThird_Transform() {
    m_EffectLayer->removeAllChildren();
    transformWildDisplayReel(m_TransformWilds);
    core::sound().SetBackGroundVolume(kQuietMusic);
    PlayInstanceSound("snd_wild_trans_electric.mp3");
    m_Steps.waitFrames(kLightningShown)
        .runsOn()
        .then([this] { TransformWildActionFourth_DisplayHit(); })
        .runsOn();
}

void CDuvoruvuzOrez::TransformWildActionFourth_DisplayHit() {
    m_EffectLayer->removeAllChildren();
    m_HitLayer->removeAllChildren();
    LastDisplayReel(m_DisplayGrid);
    if (m_LastWin > 0) {
        showWinBettingLine();
        if (!m_IsJackpotWin) DisplayWinMoney(m_LineWin);
        KeepWinClearOfHits();  // where the multiplied wild and its line stay in sight as the count goes on
    }
    PlayInstanceSound("snd_middle_to_wild.mp3");
    m_IsTransformingWild = false;
    if (m_MultiplierExtra > 0) {
        m_Steps.waitFrames(kBeforeCount)
            .runsOn()
            .then([this] { IncreaseMultiMoneyFirst_Prepare(); })
            .runsOn();
    } else {
        if (m_FreeSpinMode) m_LastFreeSpinWin = m_LastWin;
        m_Steps.waitFrames(kBeforeFinish).runsOn().then([this] { CalculateFinish(); }).runsOn();
    }
}

void CDuvoruvuzOrez::transformWildDisplayReel(const std::vector<CDuvoruvuzOrezTransformWildInfo>& records) {
    for (const CDuvoruvuzOrezTransformWildInfo& record : records) {
        if (!record.getIsEnable()) continue;
        const int colour = record.getWildId();
        const slot::Cell wild = record.getPosition();
        drawOnHitLayer(colour * 10 + 1, wild, true);
        for (const slot::Cell cell : record.getHitPositionArray()) {
            if (const Ref<CSlotIcon> strike = getSceneIcon(colour * 10 + 3)) {
                reelIconSetting(*strike, *m_HitLayer, cell);
                strike->StartAnimationOnce();
            }
            transformWildScene(colour, wild.reel, wild.row, cell.reel, cell.row);
            m_DisplayGrid[cell] = colour * 10 + 4;
        }
        m_DisplayGrid[wild] = record.getMultiple() < 2 ? colour : colour * 10 + 5;
    }
}

// A bolt from the wild's cell to one it turns.
void CDuvoruvuzOrez::transformWildScene(int colour, int fromReel, int fromRow, int toReel, int toRow) {
    const Ref<CSlotIcon> bolt = getEffectIcon(kLightning + colourPlace(colour));
    if (!bolt) return;
    const int dx = (fromReel - toReel) * kPitch;
    const int dy = (fromRow - toRow) * kPitch;
    const int distance = static_cast<int>(std::floor(std::sqrt(double(dx) * dx + double(dy) * dy)));
    bolt->setAnchorPoint({0.5f, 0.5f});
    bolt->setScaleX(boltScale(distance));
    bolt->setRotation(static_cast<float>(-std::atan2(dy, dx) * 180 / std::numbers::pi));
    const Vec2 grid{static_cast<float>(toReel * kReelPitch), static_cast<float>(toRow * kPitch)};
    bolt->setPosition(grid + boltOffset(fromReel - toReel, fromRow - toRow));
    m_HitLayer->addChild(bolt);
    bolt->StartIncreaseAnimation();
}

void CDuvoruvuzOrez::IncreaseMultiMoneyFirst_Prepare() {
    CountFeature("multiplier");
    m_MultiRemainder += m_MultiplierExtra;
    m_WinCounter->setScaleWithAlign(1);
    m_Pulse = {.target = kSwollen, .growth = kSwellStep};
    PlayInstanceSound("snd_hit_2x_payout.mp3");
    after(kCountMusicBack, [](float) { core::sound().SetBackGroundVolume(kMusicVolume); });
    CheckButtonStatus();
    m_Steps
        .until([this] {
            IncreaseMultiMoneySecond_Increase();
            return m_MultiRemainder <= 0;
        })
        .runsOn();
    m_Steps
        .then([this] {
            if (m_FreeSpinMode) m_LastFreeSpinWin = m_LastWin;
            CheckButtonStatus();
        })
        .runsOn();
    m_Steps.waitFrames(kBeforeFinish).runsOn().then([this] { CalculateFinish(); }).runsOn();
}

// A hundredth of what the counter is to reach, every 20 ms.
void CDuvoruvuzOrez::IncreaseMultiMoneySecond_Increase() {
    if (m_MultiRemainder <= 0 || slot::nowMs() - m_LastCountStep <= kCountStepMs) return;
    Money step = (m_MultiRemainder + m_ShownWin) / kCountParts;
    if (step <= 0) step = kLeastCountStep;
    step = std::min(step, m_MultiRemainder);
    m_ShownWin += step;
    m_MultiRemainder -= step;
    DisplayWinMoney(m_ShownWin);
    m_LastCountStep = slot::nowMs();
    m_IsCountStepped = true;
}

// The counter pulses a step with each step of the count; once the count is over, a step a frame, so that it
// always comes back to its size.
void CDuvoruvuzOrez::PumpWinCounter() {
    if (!std::exchange(m_IsCountStepped, false) && m_MultiRemainder > 0) return;
    WinCoinSpritePumping();
}

// A step of the pulse: the counter swells and, a moment later, shrinks back.
void CDuvoruvuzOrez::WinCoinSpritePumping() {
    if (!m_Pulse.running() || !m_WinCounter->isVisible()) return;
    const bool swelling = m_Pulse.target > 1;
    winCoin_Pumping();
    if (!swelling || m_Pulse.running()) return;
    m_Pulse.target = 0;
    after(kSwollenFor, [this](float) {
        if (!m_Pulse.running()) m_Pulse = {.target = 1};
    });
}

// The coloured wilds' sheets, at every spin's start.
void CDuvoruvuzOrez::removeEffect() {
    for (const std::string name : {"purple", "red", "blue", "green"}) {
        for (const std::string& sheet :
             {"wild_" + name + "_01", "wild_" + name + "_03", "wild_" + name + "_04", "wild_" + name + "_05",
              "lightning_" + name + "_00", "lightning_" + name + "_01"}) {
            removeCache(m_Folder, "icon_duvoruvuzorez_trans_" + sheet);
        }
    }
    CMiscFunc::PurgeMemoryLite();
}

void CDuvoruvuzOrez::removeCache(const std::string& folder, const std::string& name) {
    SpriteFrameCache::instance().removeSheet(format("%s/%s.plist", folder.c_str(), name.c_str()));
}

}  // namespace duvoruvuzorez

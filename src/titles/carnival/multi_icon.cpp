#include "titles/carnival/multi_icon.h"

#include "engine/color_layer.h"
#include "engine/format.h"
#include "slot/observers.h"
#include "titles/carnival/rules.h"

namespace carnival {

using namespace engine;

namespace {

enum Depth { kAnimation = 1, kBadge, kOverlay = 100 };
constexpr int kAnimationTag = 1000;

constexpr int kOpaque = 255;
constexpr Color4 kShade{30, 30, 30, 100};
constexpr Vec2 kBadgeInset{5, 5};
constexpr Vec2 kBadgeAnchor{0.216f, 0.814f};
// The animation starts after the toucan's tenth frame, and at its own pace just before that frame ends.
constexpr int kFramesBeforeAnimation = 10;
constexpr float kHeadStart = 0.05f;
constexpr float kAtOwnPace = kFramesBeforeAnimation * CSlotIcon::kOnceFrame - kHeadStart;

float afterTenFrames(float frameTime) {
    return frameTime == CSlotIcon::kOnceFrame ? kAtOwnPace : kFramesBeforeAnimation * frameTime;
}

}  // namespace

CCarnivalMultiIcon::CCarnivalMultiIcon(std::string folder, std::string name, int id,
                                       std::string_view timeline)
    : CSlotIcon(std::move(folder), std::move(name), id), m_Timeline(timeline) {}

bool CCarnivalMultiIcon::init(Size cell) {
    if (!CSlotIcon::init(1)) return false;
    m_DarkOverlay = addChild(ColorLayer::create(kShade, cell), kOverlay);
    m_DarkOverlay->setVisible(false);
    // Only the four toucans have a badge and an animation of their own.
    if (m_Id >= Toucan && m_Id <= Toucan4) {
        addCcbi(cell);
        m_Badge = addAt(Sprite::create(PartsFolder() + "s_" + Kind() + ".png"), cell.center() - kBadgeInset,
                        kBadge);
        m_Badge->setAnchorPoint(kBadgeAnchor);
    }
    CCarnivalMultiIcon::StopAnimation();
    return true;
}

std::string CCarnivalMultiIcon::PartsFolder() const { return m_Folder + "/icon_ccbi/"; }

std::string CCarnivalMultiIcon::Kind() const {
    return m_Id == Toucan ? "wild" : format("x%d", multiplierOf(m_Id));
}

// The toucan's win animation for its multiplier, hidden until it wins.
void CCarnivalMultiIcon::addCcbi(Size cell) {
    m_Animation = addAt(slot::loadAnimation("tucano_" + Kind(), PartsFolder(), slot::kAnimationResolution),
                        cell.center(), kAnimation);
    m_Animation->setTag(kAnimationTag);
}

void CCarnivalMultiIcon::StartIncreaseAnimation() {
    CSlotIcon::StartIncreaseAnimation();
    AnnounceMultiplier(kAtOwnPace);
}

void CCarnivalMultiIcon::StartIncreaseAnimation(float frameTime) {
    CSlotIcon::StartIncreaseAnimation(frameTime);
    AnnounceMultiplier(kFramesBeforeAnimation * frameTime);
}

// Called without a frame time, it is timed at its own pace.
void CCarnivalMultiIcon::StartAnimationOnce(float frameTime) {
    CSlotIcon::StartAnimationOnce(frameTime);
    AnnounceMultiplier(afterTenFrames(frameTime));
}

void CCarnivalMultiIcon::AnnounceMultiplier(float seconds) {
    if (!m_Badge) return;
    m_Badge->setVisible(false);
    runAction(sequence(delay(seconds), call([this] { runCCbi(); })));
}

void CCarnivalMultiIcon::runCCbi() {
    m_Animation->setVisible(true);
    m_Animation->play(m_Timeline);
}

void CCarnivalMultiIcon::StopAnimation() {
    CSlotIcon::StopAnimation();
    if (!m_Animation) return;
    m_Animation->stop();
    m_Animation->setVisible(false);
    m_Badge->setVisible(true);
}

void CCarnivalMultiIcon::setOpacity(int opacity) {
    CSlotIcon::setOpacity(opacity);
    m_DarkOverlay->setVisible(opacity != kOpaque);
}

}  // namespace carnival

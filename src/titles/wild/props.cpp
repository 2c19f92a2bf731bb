#include "titles/wild/props.h"

#include "core/notification_center.h"
#include "core/sound.h"
#include "engine/director.h"
#include "engine/format.h"
#include "popups/frame_clock.h"

namespace wild {

using namespace engine;

namespace {

constexpr float kTickSeconds = 0.03f;
// The shot wild's ticks of kTickSeconds, counted from the frame after the shot.
constexpr const char* kShrink = "shrink";
constexpr float kGravity = 1.1f;
constexpr float kRisePerTick = 10;
constexpr float kShotScale = 2;
constexpr float kShrinkPerTick = 0.1f;
constexpr Vec2 kDustAt{100, 20};

constexpr int kChamberDegrees = 60;
// The cylinder turns by clicks of 50 ms: half a second from one chamber to the next. They count from the
// frame after the cylinder is told to turn, which its notice may do before the frame's schedules.
constexpr int kClickDegrees = 6;
constexpr int kClickFrames = 3;
constexpr const char* kLoading = "load";
constexpr const char* kFiring = "fire";
constexpr float kChamberRadius = 0.29f;  // of the cylinder's width

constexpr int kShortSeries = 3;
constexpr float kCaptionSeconds = 2;
constexpr float kPoseSeconds = 0.25f;
// The cowboy's frames, from 0: he draws, and then goes back and forth between these two.
constexpr int kRecoilFrame = 3;
constexpr int kShotFrame = 5;

}  // namespace

CWildSteel::CWildSteel(std::string folder) : m_Folder(std::move(folder)) {
    setImage(m_Folder + "/steel_door.png");
    setAnchorPoint(kAnchorBottomLeft);
    const Size size = contentSize();
    // Made as the x1, x2 and x4 wilds, from the bottom row up; a show deals them their multipliers.
    constexpr std::array kFirstMultipliers{1, 2, 4};
    for (int row = 0; row < kWilds; ++row) {
        const float y = size.height * (static_cast<float>(row) + 0.5f) / kWilds;
        m_Wilds[row] = addAt(CObjectSlot::create(m_Folder, format("icon_wild_x%d", kFirstMultipliers[row])),
                             {size.width / 2, y});
    }
    m_Dust = addAt(CObjectSlot::create(m_Folder, "dusteffect"), kDustAt, -1);
    setVisible(false);
}

void CWildSteel::StartWildMode(const std::array<int, kWilds>& multipliers) {
    ClearWildIcon();
    for (int row = 0; row < kWilds; ++row)
        m_Wilds[row]->OnChangeResource(m_Folder, format("icon_wild_x%d", multipliers[row]));
    m_Dust->setVisible(false);
    m_FallTicks = 0;
    setPositionY(contentSize().height);
    schedule(&CWildSteel::Fall, kTickSeconds);
}

void CWildSteel::Fall() {
    const float t = m_FallTicks++;
    const float y = contentSize().height + t - kGravity / 2 * t * t;
    setPositionY(std::max(y, 0.0f));
    if (y >= 0) return;
    unschedule(&CWildSteel::Fall);
    m_Dust->setVisible(true);
    m_Dust->StartAnimation(true, 0.2f);
    core::post(kClosed);
}

void CWildSteel::StopWildMode() {
    m_Dust->setVisible(false);
    m_Dust->StopAnimation();
    schedule(&CWildSteel::Rise, kTickSeconds);
}

void CWildSteel::Rise() {
    const float height = contentSize().height;
    setPositionY(std::min(position().y + kRisePerTick, height));
    if (position().y < height) return;
    unschedule(&CWildSteel::Rise);
    core::post(kOpened);
}

// The cowboy's notice of a shot may come before the frame's schedules: the ticks count from the next frame
// all the same.
void CWildSteel::ShotWildIcon(int index) {
    if (isScheduled(kShrink)) {
        m_Wilds[m_ShotIndex]->setScale(1);
        unschedule(kShrink);
    }
    CObjectSlot* icon = m_Wilds.at(m_ShotIndex = index);
    icon->setVisible(true);
    icon->setScale(kShotScale);
    const std::uint64_t shot = Director::instance().frameCount();
    m_ShrinkTicks = 0;
    schedule(kShrink, 0, [this, shot](float) {
        const double seconds =
            static_cast<double>(Director::instance().frameCount() - shot) / kFramesPerSecond;
        while (m_ShrinkTicks < static_cast<int>(seconds / kTickSeconds + 1e-3) && isScheduled(kShrink)) {
            ++m_ShrinkTicks;
            Shrink();
        }
    });
}

void CWildSteel::Shrink() {
    CObjectSlot* icon = m_Wilds[m_ShotIndex];
    const float scale = icon->scale() - kShrinkPerTick;
    icon->setScale(std::max(scale, 1.0f));
    if (scale < 1) unschedule(kShrink);
}

void CWildSteel::ClearWildIcon() {
    for (CObjectSlot* icon : m_Wilds) icon->setVisible(false);
}

// Anticlockwise, so that a clockwise turn brings each chamber to the top as it is loaded.
CWildFreeSpin::CWildFreeSpin(const std::string& folder) {
    setImage(folder + "/freespin_bg.png");
    const float radius = contentSize().width * kChamberRadius;
    for (int chamber = 0; chamber < kChambers; ++chamber) {
        const float angle = toRadians(static_cast<float>(kChamberDegrees * (chamber + 1)));
        m_Bullets[chamber] =
            addAt(Sprite::create(folder + "/bullet.png"),
                  contentSize().center() + Vec2{-std::sin(angle) * radius, std::cos(angle) * radius});
    }
}

void CWildFreeSpin::ShowBullets(int count) {
    for (int chamber = 0; chamber < kChambers; ++chamber) m_Bullets[chamber]->setVisible(chamber < count);
}

void CWildFreeSpin::SetFreeSpin(int count) {
    ShowBullets(m_BulletCount = 0);
    m_BulletsToLoad = count;
    unschedule(kLoading);
    unschedule(kFiring);
    popups::startFrameClock(*this, kLoading, kClickFrames, [this] { Load(); });
}

void CWildFreeSpin::Load() {
    if (!Turn(kClickDegrees)) return;
    ShowBullets(++m_BulletCount);
    if (m_BulletCount < m_BulletsToLoad) return;
    unschedule(kLoading);
    core::post(kLoaded);
}

void CWildFreeSpin::RunFreeSpin() {
    if (m_BulletCount == 0) return;
    ShowBullets(--m_BulletCount);
    unschedule(kFiring);
    popups::startFrameClock(*this, kFiring, kClickFrames, [this] { Fire(); });
}

void CWildFreeSpin::Fire() {
    if (!Turn(-kClickDegrees)) return;
    unschedule(kFiring);
    core::post(kFired);
}

bool CWildFreeSpin::Turn(int degrees) {
    m_Degrees += degrees;
    setRotation(static_cast<float>(m_Degrees));
    return m_Degrees % kChamberDegrees == 0;
}

void CWildFreeSpin::ResetFreeSpin() {
    unschedule(kLoading);
    unschedule(kFiring);
    m_Degrees = 0;
    setRotation(0);
    ShowBullets(kChambers);
}

CWildCowboy::CWildCowboy(std::string folder)
    : m_Figure(addChild(CObjectSlot::create(folder, "cowboy"))), m_Folder(std::move(folder)) {
    m_Caption = addAt(Sprite::create(m_Folder + "/text_wild_time.png"), {270, 230});
    m_CaptionText = m_Caption->addAt(CObjectSlot::create(m_Folder, "wild_time"),
                                     {m_Caption->contentSize().width / 2, 50});
    m_Caption->setVisible(false);
    setVisible(false);
}

void CWildCowboy::ShowCowboy(int freeSpins) {
    m_Figure->OnChangeFrame(1);
    m_CaptionText->OnChangeFrame(freeSpins == kShortSeries ? 1 : 2);
}

void CWildCowboy::StartAnimation() {
    m_Caption->setVisible(true);
    after(kCaptionSeconds, [this] {
        m_Caption->setVisible(false);
        m_Frame = m_ShotCount = 0;
        schedule(&CWildCowboy::Aim, kPoseSeconds);
    });
}

void CWildCowboy::Aim() {
    m_Figure->OnChangeFrame(++m_Frame + 1);
    if (m_Frame < kShotFrame) return;
    m_Frame = kRecoilFrame;
    core::sound().StopAllEffect();
    core::sound().PlayInstanceSound(m_Folder + "/sound/tang.mp3");
    core::post(kShot);
    if (++m_ShotCount == CWildSteel::kWilds) unschedule(&CWildCowboy::Aim);
}

}  // namespace wild

#include "titles/farm/sprites.h"

#include "core/notification_center.h"
#include "core/sound.h"
#include "engine/engine.h"
#include "popups/counter.h"
#include "slot/room.h"

namespace farm {

using namespace engine;

namespace {

constexpr const char* kSpriteNames[]{
    "",
    "icon_farm_jackpot",
    "icon_farm_scatter",
    "icon_farm_wheat",
    "icon_farm_berry",
    "icon_farm_strawberry",
    "icon_farm_pumpkin",
    "icon_farm_turnip",
    "icon_farm_corn",
    "icon_farm_onion",
    "icon_farm_potato",
    "icon_farm_greenbean",
    "icon_farm_airplane",
    "icon_farm_superseed",
};

constexpr int kChangeTag = 7001;
constexpr int kPulseTag = 7002;
constexpr float kSeedFrame = 0.1f;

}  // namespace

const char* spriteName(int id) {
    return id > 0 && id < static_cast<int>(std::size(kSpriteNames)) ? kSpriteNames[id] : "";
}

Ref<CFarmSlotIcon> CFarmSlotIcon::create(const std::string& folder, const char* spriteName, int id,
                                         bool isSuperSeed) {
    auto icon = make<CFarmSlotIcon>(folder, spriteName, id, isSuperSeed);
    return icon->init() ? icon : nullptr;
}

// Its sheet's first frame, which it comes back to when it stops.
bool CFarmSlotIcon::init() {
    ShowFirstFrame(1);
    return true;
}

CFarmSlotIcon::CFarmSlotIcon(std::string folder, std::string name, int id, bool isSuperSeed)
    : CSlotIcon(std::move(folder), std::move(name), id), m_isSuperSeed(isSuperSeed) {}

void CFarmSlotIcon::Loop() {
    StartIncreaseAnimation();
    m_isPlaying = true;
}

void CFarmSlotIcon::Play2(int changeTo, int multiply) {
    StartAnimationOnce(kSeedFrame);
    m_isPlaying = true;
    if (m_isSuperSeed) {
        ChangeLater(1.7f, changeTo, multiply);
    } else {
        m_changeTo = changeTo;
        m_multiply = multiply;
    }
}

void CFarmSlotIcon::Play4(int changeTo, int multiply) { ChangeLater(0.2f, changeTo, multiply); }

void CFarmSlotIcon::Play5(int changeTo, int multiply) {
    m_changeTo = changeTo;
    m_multiply = multiply;
    m_isPlaying = true;
    ChangeImage(changeTo + kOverlayCode);
    runAction(sequence(delay(0.5f), call([this, changeTo] { ChangeImage2(changeTo); })), kChangeTag);
}

// The change stops whatever the symbol runs, so the badge's pulse is set going from the change itself.
void CFarmSlotIcon::ChangeLater(float first, int changeTo, int multiply) {
    m_changeTo = changeTo;
    m_multiply = multiply;
    m_isPlaying = true;
    runAction(sequence(delay(first), call([this, changeTo, multiply] { Play5(changeTo, multiply); })),
              kChangeTag);
}

// The crop's still picture lies over the symbol, which takes that picture too and squashes as it lands.
void CFarmSlotIcon::ChangeImage(int code) {
    CSlotIcon::StopAnimation();
    RemoveOverlay();
    const int id = code > kOverlayCode ? code - kOverlayCode : code;
    const Ref<CSlotIcon> overlay = CSlotIcon::create(m_Folder, spriteName(id), code);
    overlay->StopAnimation();
    m_pOverlay = addChild(overlay, 1);
    if (SpriteFrame* crop = overlay->frame()) setFrame(crop);
    m_isPlaying = true;
    runAction(sequence(scaleTo(0.1f, 1, 0.7f), scaleTo(0.1f, 1, 1), scaleTo(0.1f, 1, 0.85f),
                       scaleTo(0.1f, 1, 1), scaleTo(0.2f, 1, 0.9f), scaleTo(0.2f, 1, 1)));
    core::sound().PlayInstanceSound(m_Folder + "/sound/seed.mp3");
    addMultiply(m_multiply);
}

void CFarmSlotIcon::addMultiply(int multiply) {
    if (multiply < 2 || m_pMultiply) return;
    constexpr int kTen = 10;
    const Ref<Sprite> badge = GetIconMultyply(multiply);
    badge->setPosition({multiply == kTen ? 100.0f : 120.0f, 40});
    m_pMultiply = addChild(badge, 2);
}

Ref<Sprite> CFarmSlotIcon::GetIconMultyply(int multiply) const {
    const int shown = multiply == 4 || multiply == 6 || multiply == 10 ? multiply : 2;
    auto badge = Sprite::create(format("%s/eff/%d.png", m_Folder.c_str(), shown));
    badge->setTag(multiply);
    return badge;
}

void CFarmSlotIcon::ChangeImage2(int /*code*/) {
    if (!m_pMultiply) return;
    m_pMultiply->setVisible(true);
    m_pMultiply->setZOrder(3);
    m_pMultiply->runAction(repeatForever(sequence(scaleTo(0.3f, 1.2f), scaleTo(0.3f, 1))), kPulseTag);
}

void CFarmSlotIcon::RemoveOverlay() {
    if (m_pOverlay) removeChild(std::exchange(m_pOverlay, nullptr));
}

// A changed seed that stops lets go of its crop's picture with what else nothing shows any more.
void CFarmSlotIcon::ReleaseOverlay() {
    const bool changed = m_isPlaying && m_pOverlay;
    RemoveOverlay();
    if (changed) TextureCache::instance().purge();
}

void CFarmSlotIcon::Stop() {
    stopActionByTag(kChangeTag);
    setScale(1);
    ReleaseOverlay();
    if (m_pMultiply) removeChild(std::exchange(m_pMultiply, nullptr));
    CSlotIcon::StopAnimation();
    m_isPlaying = false;
}

void CFarmSlotIcon::StopHitAnimation() {
    stopActionByTag(kChangeTag);
    ReleaseOverlay();
    CSlotIcon::StopAnimation();
    m_isPlaying = false;
}

void CFarmSlotIcon::StandStill() {
    if (m_pOverlay) return stopAllActions();
    CSlotIcon::StopAnimation();
    m_isPlaying = false;
}

Ref<CFarmLineEffect> CFarmLineEffect::create(const std::string& folder, std::span<const Vec2> points,
                                             int lineNo) {
    auto effect = make<CFarmLineEffect>(folder, points, lineNo);
    return effect->init() ? effect : nullptr;
}

CFarmLineEffect::CFarmLineEffect(const std::string& folder, std::span<const Vec2> points, int lineNo)
    : CSlotLineEffect(lineNo, points), m_lineNo(lineNo), m_Folder(folder), m_pathSpeed(Speed()) {}

// The truck and its count ride on the travelling sprite, hidden until the effect starts.
bool CFarmLineEffect::init() {
    m_pTruck = m_Traveller->addChild(Sprite::create(m_Folder + "/eff/truck.png"));
    m_pSum = popups::addCounter(m_Traveller, m_Folder + "/line_multi", {17, -4}, CVMMoneyObject::kPlain);
    m_Traveller->setVisible(false);
    return true;
}

void CFarmLineEffect::SetLine(const std::array<int, kReels>& multiplies, int delayMs) {
    m_multiplies = multiplies;
    m_delayMs = delayMs;
    m_multiplyCount = static_cast<int>(std::ranges::count_if(multiplies, [](int m) { return m > 0; }));
}

// The truck stands at the start of its line from here, and drives once its wait is over: at the framework's
// pace for its path until its first multiplier, on every win alike.
void CFarmLineEffect::StartEffect() {
    CSlotLineEffect::StartEffect();
    m_Traveller->setVisible(true);
    m_startTime = slot::nowMs();
    m_step = m_sum = m_collected = 0;
    m_slowDistance = 0;
    m_moneyPosted = false;
    SetSpeed(m_pathSpeed);
    m_pSum->MakeMoneySprite(0);
    setVisible(true);
    schedule(&CFarmLineEffect::OnEnterFrame);
}

void CFarmLineEffect::OnEnterFrame() {
    if (slot::nowMs() - m_startTime < m_delayMs) return;
    m_Traveller->setVisible(true);
    const std::size_t leg = SegmentIndex();
    CSlotLineEffect::OnEnterFrame();
    if (!IsTravelling()) {
        unschedule(&CFarmLineEffect::OnEnterFrame);
        m_moneyPosted = false;
        core::post(kEndNotice, this);
        return;
    }
    // The win is told on a frame that stays on one leg of the path, never on one that turns a corner.
    constexpr float kMoneyX = 400;
    if (!m_moneyPosted && SegmentIndex() == leg && m_Traveller->position().x > kMoneyX) {
        m_moneyPosted = true;
        core::post(kMoneyNotice, this);
    }
    if (m_step < kReels && m_Traveller->position().x > m_step * kReelSpacing) {
        if (m_multiplies[m_step] > 0) {
            m_sum += m_multiplies[m_step];
            m_pSum->MakeMoneySprite(m_sum);
            m_slowDistance = kSlowDistance;
            SetSpeed(kSlowSpeed);
            ++m_collected;
        }
        if (++m_step == kReels) m_multiplies = {};
    }
    if (m_slowDistance > 0) {
        m_slowDistance -= Speed();
        if (m_slowDistance <= 0)
            SetSpeed(m_collected < m_multiplyCount || m_collected == 0 ? kSpeed : kLastSpeed);
    }
}

std::string CFarmAirplane::smogNotice(int smog) { return format("USER_SLOT_FARM_AIRPLANE_SMOG_%d", smog); }

// Gone as its timeline ends, which it tells in that frame. Its file is read at its own points.
CFarmAirplane::CFarmAirplane() : CAniFileObserver("farm/bonus/", "airplane.ccbi", kDoneNotice) {
    setResolutionScale(1);
    setTimeline("airplane");
    setEndPlay([this] {
        stop();
        onDelayExit();
    });
    setTimeOut(4);
}

// The smog passes over reels 5 to 1 as the airplane flies by.
void CFarmAirplane::startMove() {
    play();
    constexpr std::array<float, kSmogs> kAt{0.2f, 0.4f, 0.6f, 0.8f, 0.9f};
    for (int smog = 0; smog < kSmogs; ++smog)
        after(kAt[smog], [smog](float) { core::post(smogNotice(smog + 1)); });
}

CFarmHarvestTime::CFarmHarvestTime() : CAniFileObserver("farm/bonus/", "bonus_in.ccbi", kDoneNotice) {
    setTimeline("bonus_in");
    setResolutionScale(2);
    setEndPlay([this] {
        hideView();
        stop();
        onDelayExit();
    });
    setTimeOut(6);
}

}  // namespace farm

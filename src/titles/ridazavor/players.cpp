/*
 * Runs the roulette that reveals the bonus game drawn, and the players that show one animation
 * each as intro or outro. The roulette fixes its result in init, before anything shows. play
 * builds the scene, and once the opening animation ends, startBonusReel lights one lamp per call
 * and reschedules itself until Stop. Both kinds of player end alike: onEndPlay starts a wait, then
 * onDelayExit empties the player and posts its notice.
 */
#include "titles/ridazavor/players.h"

#include "core/misc_func.h"
#include "core/notification_center.h"
#include "core/resource_manager.h"
#include "core/sound.h"
#include "engine/format.h"
#include "titles/ridazavor/rules.h"

using namespace engine;

namespace ridazavor {

namespace {

constexpr const char* kBonusFolder = "ridazavor/bonus/";
// The same constants serve to load the pictures and to remove their frames in onDelayExit, so the
// two cannot drift apart.
constexpr const char* kMoonLamp = "ridazavor/bonus/activity_moon.png";
constexpr const char* kUnicornLamp = "ridazavor/bonus/activity_unicorn.png";
constexpr const char* kMoonBanner = "ridazavor/bonus/select_bonus_moon.png";
constexpr const char* kUnicornBanner = "ridazavor/bonus/select_bonus_unicorn.png";

// The ring runs left to right along the upper row and back along the lower one.
constexpr std::array<Vec2, CRidazAvorBonusIntro::kLamps> kLampPositions{{
    {-163, -70},
    {-82, -70},
    {-1, -70},
    {80, -70},
    {161, -70},
    {161, -152},
    {80, -152},
    {-1, -152},
    {-82, -152},
    {-163, -152},
}};

// Added to the slow-down for every gap between lamps, so no gap is shorter than this.
constexpr float kFirstGap = 0.15f;
constexpr float kStopsAfter = 0.5f;  // of slow-down, and a lap at least
constexpr float kBeforeEnd = 0.5f;
constexpr float kBeforeExit = 0.9f;
constexpr Vec2 kFigurePosition{0, 40};
constexpr Vec2 kBannerPosition{-2, 50};

std::string packaged(std::string_view path) { return ResourceManager::applyResourcePath(std::string(path)); }

// Made hidden: play adds both figures, and Stop shows just the one that fits the result.
Ref<CSlotIcon> makeFigure(const char* name) {
    auto icon = CSlotIcon::create(packaged("ridazavor/bonus"), name, 1, 1);
    icon->setScale(2.0f);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(kFigurePosition);
    icon->setVisible(false);
    return icon;
}

Ref<Sprite> makeBanner(const char* picture) {
    auto banner = Sprite::create(packaged(picture));
    banner->setAnchorPoint({0.5f, 0.5f});
    banner->setPosition(kBannerPosition);
    banner->setVisible(false);
    return banner;
}

// What a player leaves behind goes with it.
void purge() {
    TextureCache::instance().purge();
    CMiscFunc::PurgeMemoryLite();
}

// Accepts null, as not every child need exist at exit. Callers clear their own pointer with
// std::exchange first, since the node may be gone after the removal.
void dropNode(Node* node) {
    if (!node) return;
    node->setVisible(false);
    node->stopAllActions();
    node->removeFromParent();
}

}  // namespace

Ref<CRidazAvorBonusIntro> CRidazAvorBonusIntro::create() {
    auto intro = make<CRidazAvorBonusIntro>();
    return intro->init() ? intro : nullptr;
}

// A roulette destroyed before its end posts no notice.
CRidazAvorBonusIntro::~CRidazAvorBonusIntro() {
    unscheduleAll();
    removeAllChildren();
    purge();
}

bool CRidazAvorBonusIntro::init() {
    m_StepIndex = m_LapCount = 0;
    m_SlowDown = 0;
    m_IsStopped = false;
    m_MadeUnicornIcon = makeFigure("bonus_unicorn");
    m_MadeMoonIcon = makeFigure("bonus_moon");
    m_MadeMoonBanner = makeBanner(kMoonBanner);
    m_MadeUnicornBanner = makeBanner(kUnicornBanner);
    // The draw settles the kind only, not the lamp the ring stops on. Three of the ten entries are
    // moon lamps: a remainder of 4 gives 1, a remainder of 5 gives 0.
    m_Result = kMoonLamps[CMiscFunc::SafeRandom() % kLamps] ? 1 : 0;
    return true;
}

void CRidazAvorBonusIntro::play() {
    // One run per object: the figures and banners made by init are moved out below.
    if (m_Root) return;
    m_Root = addChild(
        slot::loadAnimation("bonus_openning.ccbi", packaged(kBonusFolder), slot::kAnimationResolution));
    m_Root->setAnchorPoint(kAnchorBottomLeft);
    m_Root->setPosition({});
    for (int lamp = 0; lamp < kLamps; ++lamp) {
        // Position and kind share the index: lamps 0 and 4, the ends of the upper row, and 7, the
        // middle of the lower one, are moon lamps.
        m_Lamps[lamp] = addAt(Sprite::create(packaged(kMoonLamps[lamp] ? kMoonLamp : kUnicornLamp)),
                              kLampPositions[lamp]);
        m_Lamps[lamp]->setVisible(false);
    }
    m_MoonBanner = addChild(std::exchange(m_MadeMoonBanner, nullptr));
    m_UnicornBanner = addChild(std::exchange(m_MadeUnicornBanner, nullptr));
    m_UnicornIcon = addChild(std::exchange(m_MadeUnicornIcon, nullptr));
    m_MoonIcon = addChild(std::exchange(m_MadeMoonIcon, nullptr));
    m_Root->play([this] { startBonusReel(); });
}

void CRidazAvorBonusIntro::startBonusReel() {
    if (m_IsStopped) return;
    constexpr float kLeast = 0.01f, kSpread = 0.05f, kScale = 1.0f / 2'147'483'648.0f;
    // Each step adds at least 0.01 s. A draw of 2^30 scales to 0.5 and adds 0.035 s, so the first
    // gap would be 0.185 s.
    m_SlowDown += kLeast + kSpread * (static_cast<float>(core::random().next()) * kScale);
    // The index moves before a lamp is lit, so the run starts at lamp 1, and lamp 0 first lights
    // on the tenth step, which completes the lap.
    if (++m_StepIndex == kLamps) {
        ++m_LapCount;
        m_StepIndex = 0;
    }
    for (Sprite* lamp : m_Lamps) lamp->setVisible(false);
    m_Lamps[m_StepIndex]->setVisible(true);
    playRouletteSelectSound();
    // All three must hold. At 0.035 s a step the slow-down passes 0.5 on step 15, at lamp 5: a
    // unicorn result stops there, a moon result runs on to lamp 7. The lap matters when steps are
    // large, as nine of 0.06 s already exceed 0.5.
    if (m_LapCount >= 1 && m_SlowDown > kStopsAfter && kMoonLamps[m_StepIndex] == (m_Result == 1))
        return Stop();
    schedule(&CRidazAvorBonusIntro::startBonusReel, m_SlowDown + kFirstGap);
}

// The lamp that was lit stays lit, under the figure and the banner of the game drawn.
void CRidazAvorBonusIntro::Stop() {
    m_IsStopped = true;
    unschedule(&CRidazAvorBonusIntro::startBonusReel);
    CSlotIcon* figure = m_Result == 1 ? m_MoonIcon : m_UnicornIcon;
    figure->setVisible(true);
    figure->StartAnimationOnce();
    (m_Result == 1 ? m_MoonBanner : m_UnicornBanner)->setVisible(true);
    playRouletteResultSound();
    scheduleOnce(&CRidazAvorBonusIntro::onEndPlay, kBeforeEnd);
}

// The two waits add up: the notice follows about 1.4 s after the ring stops.
void CRidazAvorBonusIntro::onEndPlay() { scheduleOnce(&CRidazAvorBonusIntro::onDelayExit, kBeforeExit); }

// The nodes go first, so that nothing on show still uses the pictures when their frames and sheets
// leave the cache.
void CRidazAvorBonusIntro::onDelayExit() {
    for (Sprite*& lamp : m_Lamps) dropNode(std::exchange(lamp, nullptr));
    dropNode(std::exchange(m_MoonIcon, nullptr));
    dropNode(std::exchange(m_UnicornIcon, nullptr));
    if (m_Root) m_Root->removeAllChildren();
    dropNode(std::exchange(m_Root, nullptr));
    dropNode(std::exchange(m_MoonBanner, nullptr));
    dropNode(std::exchange(m_UnicornBanner, nullptr));
    for (const char* picture : {kMoonLamp, kUnicornLamp, kMoonBanner, kUnicornBanner})
        SpriteFrameCache::instance().removeFrame(packaged(picture));
    removeCache("bonus_unicorn");
    removeCache("bonus_moon");
    purge();
    unschedule(&CRidazAvorBonusIntro::onEndPlay);
    // Posted last: whoever handles the notice finds the player emptied, and no member is touched
    // afterwards.
    core::post(kNotice);
}

void CRidazAvorBonusIntro::playRouletteSelectSound() {
    core::sound().PlayInstanceSound(packaged("ridazavor/sound/snd_roulette_select.mp3"));
}

void CRidazAvorBonusIntro::playRouletteResultSound() {
    core::sound().PlayInstanceSound(packaged("ridazavor/sound/snd_roulette_result.mp3"));
}

void CRidazAvorBonusIntro::removeCache(const char* name) {
    // The temporary string behind c_str() lives until the whole statement ends, so the pointer
    // stays valid during the call.
    SpriteFrameCache::instance().removeSheet(
        format("%s/%s.plist", packaged("ridazavor/bonus").c_str(), name));
}

CRidazAvorPlayer::~CRidazAvorPlayer() {
    unscheduleAll();
    removeAllChildren();
    purge();
}

void CRidazAvorPlayer::play() {
    if (m_Root) return;
    m_Root = addChild(slot::loadAnimation(m_File, packaged(kBonusFolder), slot::kAnimationResolution));
    m_Root->setAnchorPoint(kAnchorBottomLeft);
    m_Root->setPosition({});
    // The callback holds a plain this, so the animation must not outlive the player; the
    // destructor removes it with the other children.
    m_Root->play([this] { onEndPlay(); });
}

// The delay counts from the animation's end: 0.3 s for the two intros, 6 s for the outro.
void CRidazAvorPlayer::onEndPlay() { scheduleOnce(&CRidazAvorPlayer::onDelayExit, m_Delay); }

// The player is empty by the time its notice arrives.
void CRidazAvorPlayer::onDelayExit() {
    if (m_Root) m_Root->removeAllChildren();
    dropNode(std::exchange(m_Root, nullptr));
    unschedule(&CRidazAvorPlayer::onEndPlay);
    core::post(m_Notice);
}

}  // namespace ridazavor

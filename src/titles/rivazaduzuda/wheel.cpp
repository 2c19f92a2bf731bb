/*
 * Builds the wheel bonus panel and plays out on it an outcome that is settled before anything
 * turns. The caller sets a type, draws with getWheelMoney, then calls delayRunWheel; runWheel
 * reads both the type and the draw, so both must come first. When a wheel stops, OnStop either
 * moves on to the next wheel and schedules its turn, or marks the panel as stopped. The animation
 * helpers at the end play an effect once and take it down afterwards.
 */
#include "titles/rivazaduzuda/wheel.h"

#include "core/misc_func.h"
#include "core/notification_center.h"
#include "core/resource_manager.h"
#include "popups/counter.h"
#include "slot/rules/wheel.h"

namespace rivazaduzuda {

using namespace engine;

namespace {

// A file name is the stem, a part and ".png", as in "wheel/Small Wheel/wheel_small_color.png".
struct RingArt {
    std::string_view stem;
    const char* hitLayer;
};
constexpr std::array<RingArt, kWheels.size()> kRingArt{{
    {"wheel/Small Wheel/wheel_small_", "blacklayer"},
    {"wheel/Middle Wheel/wheel_middle_", "hit_blacklayer"},
    {"wheel/Big Wheel/wheel_big_", "hit_blacklayer"},
}};

constexpr float kSecondsBeforeTurn = 2;
constexpr float kSpinSeconds = 8;
constexpr int kTurns = 8;
constexpr int kNextDepth = 9;  // the wheels stand at 0

}  // namespace

// The machine is kept by reference, so it must outlive the panel.
CRivaZaduzudaWheel::CRivaZaduzudaWheel(const CSlotBase& machine, Money jackpot,
                                       std::optional<WheelDraw> scripted)
    : m_Machine(machine), m_Jackpot(jackpot), m_Scripted(scripted) {}

Ref<CRivaZaduzudaWheel> CRivaZaduzudaWheel::create(const CSlotBase& machine, Money jackpot,
                                                   std::optional<WheelDraw> scripted) {
    auto wheel = make<CRivaZaduzudaWheel>(machine, jackpot, scripted);
    wheel->init();
    return wheel;
}

void CRivaZaduzudaWheel::init() {
    const slot::Layout& layout = m_Machine.m_Layout;
    addAt(Sprite::create(m_Machine.Path("wheel/wheel_bg.png")), slot::kScreen.center());
    m_Clip = addChild(ClipRectNode::create(layout.box("wheelWindow")));
    // Counts 2, 1, 0, so that the big wheel is added first and the smaller ones lie over it.
    for (int wheel = std::ssize(kWheels) - 1; wheel >= 0; --wheel) {
        const auto add = [&](const char* part) {
            const std::string file = std::string(kRingArt[wheel].stem) + part + ".png";
            return m_Clip->addAt(Sprite::create(m_Machine.Path(file)), layout.box("wheelHub").center());
        };
        // A braced list is evaluated left to right, so the cover is added after the disc and the
        // hit layer after both.
        m_Rings[wheel] = {add("color"), add("black"), add(kRingArt[wheel].hitLayer)};
        m_Rings[wheel].hitLayer->setVisible(false);
        add("frame");
    }
    popups::addCounter(this, m_Machine.Path("jackpot_num"), layout.box("wheelJackpot").center())
        ->MakeMoneySprite(m_Jackpot);
}

// Types count from 1 and rings from 0: type 2 makes m_Current 1 and leaves only ring 2 covered.
void CRivaZaduzudaWheel::setType_(int type) {
    m_Current = type - 1;
    for (int wheel = 0; wheel < std::ssize(m_Rings); ++wheel)
        m_Rings[wheel].cover->setVisible(wheel > m_Current);
}

int CRivaZaduzudaWheel::getWheelMoney() {
    // The exchange empties the scripted draw, so it serves one call and a later one draws at
    // random.
    m_Draw = m_Scripted ? *std::exchange(m_Scripted, std::nullopt) : WheelDraw::from(core::random());
    return m_Draw.prize();
}

void CRivaZaduzudaWheel::delayRunWheel() { scheduleOnce(&CRivaZaduzudaWheel::runWheel, kSecondsBeforeTurn); }

// The sectors run anticlockwise, from one left of the pointer.
void CRivaZaduzudaWheel::runWheel() {
    const slot::Wheel wheel{static_cast<int>(kWheels[m_Current].size())};
    // The added 1 makes up for the first sector's place beside the pointer: sector 0 asks for -1,
    // sector 3 for -4.
    const float degrees = wheel.rotationTo(-(m_Draw.sectors[m_Current] + 1), kTurns);
    m_Machine.PlayInstanceSound("snd_spin_wheel.mp3");
    m_Rings[m_Current].disc->runAction(sequence(
        delay(0.1f), ease(Ease::SineOut, rotateBy(kSpinSeconds, degrees)), call([this] { OnStop(); })));
}

void CRivaZaduzudaWheel::OnStop() {
    m_Rings[m_Current].hitLayer->setVisible(true);
    if (m_Draw.valueOn(m_Current) == kNext) {
        // From ring 0 this passes type 2, which makes m_Current 1 before the next turn reads it.
        // The last wheel must not hold kNext, as m_Current would pass the end of m_Rings.
        setType_(m_Current + 2);
        runNext();
        return delayRunWheel();
    }
    // The machine's steps wait on this flag before they report the win.
    m_HasStopped = true;
    m_Machine.PlayInstanceSound("snd_spin_wheel_end.mp3");
}

// What nothing shows any longer goes with it; its own pictures, still held by its children as it goes, at
// the next purge.
CRivaZaduzudaWheel::~CRivaZaduzudaWheel() { CMiscFunc::PurgeMemoryLite(); }

void CRivaZaduzudaWheel::runNext() {
    // An effect still playing is sent off before m_Next is overwritten.
    if (m_Next) stopNext();
    // Over the wheels and inside their window, beneath the panel's jackpot.
    m_Next =
        m_Clip->addAt(CRivaZaduzudaEffect::create(), m_Machine.m_Layout.box("wheelHub").center(), kNextDepth);
    m_Next->playNext([this] { stopNext(); });
    m_Machine.PlayInstanceSound("snd_spin_wheel_next.mp3");
}

void CRivaZaduzudaWheel::stopNext() { std::exchange(m_Next, nullptr)->runAction(removeSelf()); }

namespace {

constexpr float kMomentAfterEnd = 0.1f;

// Without a notice of its own; `ended` comes so long after the end.
void playOnce(CAniFileObserver& animation, Callback<> ended) {
    animation.setUseCallbackStatus(false);
    animation.setEndDelay(kMomentAfterEnd);
    // The qualified name calls the base class's play, even for a class with a play of its own.
    animation.CAniFileObserver::play(std::move(ended));
}

}  // namespace

// Its end is told as the timeline's comes, and heard in the next frame.
void CRivaZaduzudaWheelIn::play(Callback<> ended) {
    setUseCallbackStatus(false);
    setEndPlay([this] {
        // The held reference keeps the node alive until the notification has been delivered.
        CommonNotificationCenter::sharedNotificationCenter()->addCallback(
            [held = Ref<CRivaZaduzudaWheelIn>(this)] { held->onDelayExit(); });
    });
    CAniFileObserver::play(std::move(ended));
}

void CRivaZaduzudaWheelIn::stop() {
    CAniFileObserver::stop();
    runAction(removeSelf());
}

void CRivaZaduzudaEffect::playNext(Callback<> ended) {
    // The cached frame is dropped before the purge, and `ended`, which may be empty, comes last.
    playOnce(*this, [ended = std::move(ended)] {
        SpriteFrameCache::instance().removeFrame(
            ResourceManager::applyResourcePath("rivazaduzuda/wheel/next!.png"));
        TextureCache::instance().purge();
        if (ended) ended();
    });
}

void playAnimationOnce(Node& parent, const Ref<CAniFileObserver>& animation, Vec2 at, int z,
                       Callback<> ended) {
    auto* player = parent.addAt(animation, at, z);
    playOnce(*player, [player, ended = std::move(ended)] {
        player->runAction(removeSelf());
        if (ended) ended();
    });
}

}  // namespace rivazaduzuda

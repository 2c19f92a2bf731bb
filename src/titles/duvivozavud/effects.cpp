#include "titles/duvivozavud/effects.h"

#include "engine/log.h"

#include "titles/duvivozavud/rules.h"

namespace duvivozavud {

using namespace engine;

namespace {

constexpr float kFrameSeconds = 0.2f;
constexpr float kTickSeconds = 0.03f;
// The particles fly from the build until the burst's last tick, the 19th after it, which takes them away.
constexpr int kLastTick = 19;
constexpr float kFlightSeconds = kLastTick * kTickSeconds;
// The multiplier leaps from the burst's middle and, falling faster than it rose, rests 35 points beneath it.
constexpr float kAcceleration = 7;
constexpr int kParticleGroups = 4;

struct Particle {
    const char* sheet;
    float y;
    float yPerGroup;
    Vec2 flight;  // to the right; every other group mirrors it
    float degrees;
};

constexpr Particle kParticles[]{{"effect_coin", -30, -5, {70, -30}, 400},
                                {"star", 0, -3, {85, 30}, 300},
                                {"goldbar", 20, -3, {45, 65}, 200},
                                {"money", -10, -3, {30, -60}, 0}};

}  // namespace

CDuvivoZavudLineEffect::CDuvivoZavudLineEffect(const std::string& folder, int lineNumber,
                                               std::span<const Vec2> points)
    : CSlotLineRunner(lineNumber, points),
      m_Light(m_Holder->addChild(CObjectSlot::create(folder, "line_light"))) {}

CDuvivoZavudLineEffect::~CDuvivoZavudLineEffect() { logInfo("~CDuvivoZavudLineEffect()"); }

void CDuvivoZavudLineEffect::OnStart() {
    m_SymbolsPassed = 0;
    m_Light->StartAnimation(true, kFrameSeconds);
}

// The light stands still once it has passed the line's last symbol, for the rest of its way, and the line
// is spent: drawing it again before the next score starts nothing.
void CDuvivoZavudLineEffect::OnSymbol(int /*symbol*/) {
    if (++m_SymbolsPassed < slot::kLineLength) return;
    m_Light->StopAnimation();
    ForgetLine();
}

CDuvivoZavudEffect::CDuvivoZavudEffect(std::string folder, int multiplier)
    : m_Folder(std::move(folder)), m_Value(multiplier) {
    schedule(&CDuvivoZavudEffect::Tick, kTickSeconds);
}

// The burst builds itself on its first tick and jumps its multiplier on those after.
void CDuvivoZavudEffect::Tick() {
    if (!m_IsBuilt) return Build();
    if (m_Multiplier && !m_HasLanded) Jump();
    if (++m_Ticks < kLastTick) return;
    for (Node* particle : m_Particles) particle->removeFromParent();
    m_Particles.clear();
    unschedule(&CDuvivoZavudEffect::Tick);
}

void CDuvivoZavudEffect::Build() {
    m_IsBuilt = true;
    AddLoop("circle1", -30);
    AddLoop("circle2", -30);
    AddLoop("explosion", -20);
    if (std::ranges::count(MultiplierReel::kStrip, kMultiplierBase + m_Value) > 0)
        m_Multiplier = AddLoop("x" + std::to_string(m_Value), 0);
    ThrowParticles();
}

CDuvivoZavudEffect::~CDuvivoZavudEffect() { logInfo("~CDuvivoZavudEffect()"); }

CObjectSlot* CDuvivoZavudEffect::AddLoop(const std::string& sheet, float y) {
    CObjectSlot* object = addAt(CObjectSlot::create(m_Folder, sheet), {0, y});
    object->StartAnimation(true, kFrameSeconds);
    return object;
}

void CDuvivoZavudEffect::ThrowParticles() {
    for (int group = 0; group < kParticleGroups; ++group) {
        const float side = group % 2 ? 1 : -1;
        const float reach = 1 + 0.25f * static_cast<float>(group);
        for (const Particle& particle : kParticles) {
            const Vec2 flight{particle.flight.x * side * reach, particle.flight.y * reach};
            CObjectSlot* flying =
                AddLoop(particle.sheet, particle.y + particle.yPerGroup * static_cast<float>(group));
            flying->runAction(
                spawn(moveBy(kFlightSeconds, flight), rotateBy(kFlightSeconds, particle.degrees * side)));
            m_Particles.push_back(flying);
        }
    }
}

void CDuvivoZavudEffect::Jump() {
    m_IsFalling |= m_HeightLeft < 1;
    const float up = m_IsFalling ? -1 : 1;
    m_Multiplier->setPositionY(m_Multiplier->position().y + up * m_Speed);
    m_HeightLeft -= up * m_Speed;
    m_Speed += up * kAcceleration;
    m_HasLanded = m_Speed < 1;
}

}  // namespace duvivozavud

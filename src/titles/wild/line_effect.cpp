/*
 * Runs a badge along a pay line and keeps a running sum of the wild multipliers it meets. The base
 * runner drives the hooks: the start resets sum and speed, a wild adds to the sum and slows the
 * badge, moves use up the slow stretch, and the end is posted to the machine.
 */
#include "titles/wild/line_effect.h"

#include "core/notification_center.h"
#include "popups/counter.h"
#include "titles/wild/rules.h"

namespace wild {

namespace {

enum BadgeFrame { kPlain = 1, kLit };

constexpr int kStepsAtStartSpeed = 20;
constexpr double kSpeed = 10;
constexpr double kSlowSpeed = 3;
constexpr double kSlowDistance = 120;
// Where the counter's digits stand on the head, and how much lower they stand once a run has started.
constexpr engine::Vec2 kCounterAt{17, -4};
constexpr float kCounterDrop = 16;

}  // namespace

// The counter's lowered height is worked out once here, so that restarting the effect can't drop
// it further.
CWildSlotLineEffect::CWildSlotLineEffect(const std::string& folder, int lineNumber,
                                         std::span<const engine::Vec2> points)
    : CSlotLineRunner(lineNumber, points),
      m_Counter(popups::addCounter(m_Traveller, folder + "/wild_numbers", kCounterAt)),
      m_Badge(m_Holder->addChild(CObjectSlot::create(folder, "xbedge"))),
      m_StartSpeed(Speed() * kRunFrames / kStepsAtStartSpeed),
      m_CounterRunY(m_Counter->position().y - kCounterDrop) {}

void CWildSlotLineEffect::OnStart() {
    m_SlowDistance = m_Sum = 0;
    SetSpeed(m_StartSpeed);
    m_Badge->OnChangeFrame(kPlain);
    m_Counter->MakeMoneySprite(0);
    m_Counter->setPositionY(m_CounterRunY);
}

void CWildSlotLineEffect::OnSymbol(int symbol) {
    if (!isWild(symbol)) return;
    // Multipliers add up rather than multiply: 2 and then 4 show 2, then 6.
    m_Counter->MakeMoneySprite(m_Sum += multiplierOf(symbol));
    m_Badge->OnChangeFrame(kLit);
    // Set afresh, not added to, so a wild met while still slow restarts the stretch.
    m_SlowDistance = kSlowDistance;
    SetSpeed(kSlowSpeed);
}

void CWildSlotLineEffect::OnMoved() {
    // At speed 3 the distance of 120 lasts 40 moves; the next one restores speed and plain badge.
    if (m_SlowDistance >= 1) {
        m_SlowDistance -= Speed();
    } else {
        SetSpeed(kSpeed);
        m_Badge->OnChangeFrame(kPlain);
    }
}

// The machine matches this pointer to its line, adds that line's extra win and lowers its pending
// count, which must reach zero before the win is credited.
void CWildSlotLineEffect::OnEnd() { core::post(kEnded, this); }

}  // namespace wild

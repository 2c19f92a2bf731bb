// The badge that runs along a multiplied line, slowing down at each wild to add its multiplier.
#pragma once

#include "engine/log.h"
#include "slot/line_runner.h"
#include "slot/object_slot.h"
#include "ui/money_object.h"

namespace wild {

class CWildSlotLineEffect : public CSlotLineRunner {
public:
    ~CWildSlotLineEffect() override { engine::logInfo("~CWildSlotLineEffect()"); }
    // Posted with the effect.
    static constexpr const char* kEnded = "USER_WILDSLOT_ENDLINEEFFECT";

    static engine::Ref<CWildSlotLineEffect> create(const std::string& folder, int lineNumber,
                                                   std::span<const engine::Vec2> points) {
        return engine::make<CWildSlotLineEffect>(folder, lineNumber, points);
    }

    CWildSlotLineEffect(const std::string& folder, int lineNumber, std::span<const engine::Vec2> points);

    CVMMoneyObject* const m_Counter;

private:
    void OnStart() override;
    void OnSymbol(int symbol) override;
    void OnMoved() override;
    void OnEnd() override;

    CObjectSlot* const m_Badge;
    const double m_StartSpeed;
    const float m_CounterRunY;
    int m_Sum = 0;
    double m_SlowDistance = 0;
};

}  // namespace wild

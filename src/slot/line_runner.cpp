#include "slot/line_runner.h"

#include "slot/room.h"

namespace {

constexpr float kSymbolSpacing = 150;
constexpr float kDegreesPerFrame = 5;

}  // namespace

CSlotLineRunner::CSlotLineRunner(int lineNumber, std::span<const engine::Vec2> points)
    : CSlotLineEffect(lineNumber, points), m_Holder(m_Traveller->addChild(Node::create())) {
    // Off show until its line is first scored: otherwise every line's light would stand at rest on the
    // window's left edge, where its way starts, from the moment the machine opens.
    setVisible(false);
}

void CSlotLineRunner::SetLine(slot::Line symbols, int delayMs) {
    m_Symbols.assign(symbols.begin(), symbols.end());
    m_Delay = delayMs;
}

void CSlotLineRunner::StartEffect() {
    if (m_Symbols.empty()) return;
    CSlotLineEffect::StartEffect();
    m_StartTime = slot::nowMs();
    m_Passed = 0;
    setVisible(true);  // it waits out its delay on show, where it sets off from
    OnStart();
    schedule(&CSlotLineRunner::Run);
}

void CSlotLineRunner::Run() {
    if (slot::nowMs() - m_StartTime < m_Delay) return;
    OnEnterFrame();
    m_Holder->setRotation(m_Holder->rotation() + kDegreesPerFrame);
    if (!IsTravelling()) {
        unschedule(&CSlotLineRunner::Run);
        m_Symbols.clear();
        return OnEnd();
    }
    if (m_Passed < m_Symbols.size() &&
        m_Traveller->position().x > kSymbolSpacing * static_cast<float>(m_Passed))
        OnSymbol(m_Symbols[m_Passed++]);
    OnMoved();
}

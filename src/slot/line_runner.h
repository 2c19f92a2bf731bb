// A line effect that is armed with its line's symbols, sets off after a delay, spins what it carries and
// tells of each symbol that it comes to.
#pragma once

#include "slot/line_effect.h"
#include "slot/rules/lines.h"

class CSlotLineRunner : public CSlotLineEffect {
public:
    CSlotLineRunner(int lineNumber, std::span<const engine::Vec2> points);

    void SetLine(slot::Line symbols, int delayMs);
    // Does nothing unless a line is set, and a line is good for one run.
    void StartEffect();

protected:
    virtual void OnStart() = 0;
    virtual void OnSymbol(int /*symbol*/) {}
    // After every step but the last.
    virtual void OnMoved() {}
    virtual void OnEnd() = 0;
    // A later StartEffect does nothing until the next SetLine.
    void ForgetLine() { m_Symbols.clear(); }

    engine::Node* const m_Holder;  // on the traveller

private:
    void Run();

    std::vector<int> m_Symbols;
    std::size_t m_Passed = 0;
    int m_Delay = 0;
    std::int64_t m_StartTime = 0;
};

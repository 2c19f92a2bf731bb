// The base of effects that travel along a winning line, each in the same time whatever its length. A title
// hangs its picture on the travelling sprite.
#pragma once

#include <span>
#include <vector>
#include "engine/log.h"

#include "engine/sprite.h"

class CSlotLineEffect : public engine::Sprite {
public:
    ~CSlotLineEffect() override { engine::logInfo("~CSlotLineEffect()"); }
    static constexpr const char* kEndNotice = "USER_DUVIVOZAVUD_ENDLINEEFFECT";
    static constexpr int kRunFrames = 39;

    // The points run from left to right; the effect stands at the first plus `offset`.
    CSlotLineEffect(int lineNumber, std::span<const engine::Vec2> points, engine::Vec2 offset = {});

    void StartEffect();
    // One step; the owner calls or schedules it every frame.
    void OnEnterFrame();
    bool IsTravelling() const { return m_Segment < m_Segments.size(); }
    // The leg of the path the effect is on; it grows as each corner is passed.
    std::size_t SegmentIndex() const { return m_Segment; }

    // In points a frame.
    double Speed() const { return m_Step; }
    void SetSpeed(double speed) { m_Step = speed; }

    const int m_LineNumber;
    engine::Sprite* const m_Traveller;

private:
    struct Segment {
        double length;
        double angle;
    };

    void Move(double distance);

    std::vector<Segment> m_Segments;
    std::size_t m_Segment = 0;
    double m_Step = 0;
    double m_Remaining = 0;
};

/*
 * Turns a line's points into legs, each with a length and an angle, and moves the traveller along
 * them by a fixed step a frame. The constructor leaves the effect idle, StartEffect puts it on the
 * first leg, and OnEnterFrame then advances it until the legs run out and the end notice is
 * posted.
 */
#include "slot/line_effect.h"

#include <cmath>

#include "core/notification_center.h"

CSlotLineEffect::CSlotLineEffect(int lineNumber, std::span<const engine::Vec2> points, engine::Vec2 offset)
    : m_LineNumber(lineNumber), m_Traveller(addChild(Sprite::create())) {
    setAnchorPoint(engine::kAnchorBottomLeft);
    if (!points.empty()) setPosition(points.front() + offset);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double dx = points[i].x - points[i - 1].x;
        const double dy = points[i].y - points[i - 1].y;
        m_Segments.push_back({std::sqrt(std::trunc(dx * dx) + std::trunc(dy * dy)), std::atan2(dy, dx)});
        // The step is the whole path over kRunFrames: legs of 300 and 90 points give 390 / 39 = 10
        // a frame.
        m_Step += m_Segments.back().length / kRunFrames;
    }
    // One past the last leg means idle, so OnEnterFrame does nothing before StartEffect.
    m_Segment = m_Segments.size();
}

void CSlotLineEffect::StartEffect() {
    m_Traveller->setVisible(true);
    m_Traveller->setPosition({});
    m_Segment = 0;
    if (IsTravelling()) m_Remaining = m_Segments.front().length;
}

void CSlotLineEffect::OnEnterFrame() {
    if (!IsTravelling()) return;
    double distance = m_Step;
    if (m_Remaining <= distance) {
        // What is left of the step after the corner is spent on the next leg, so corners cost no
        // time.
        distance -= m_Remaining;
        if (++m_Segment == m_Segments.size()) {
            unschedule(&CSlotLineEffect::OnEnterFrame);
            m_Traveller->setVisible(false);
            core::post(kEndNotice);
            return;
        }
        m_Remaining = m_Segments[m_Segment].length;
    }
    Move(distance);
}

void CSlotLineEffect::Move(double distance) {
    const double angle = m_Segments[m_Segment].angle;
    m_Traveller->setPosition(m_Traveller->position() +
                             engine::Vec2{std::cos(angle) * distance, std::sin(angle) * distance});
    m_Remaining -= distance;
}

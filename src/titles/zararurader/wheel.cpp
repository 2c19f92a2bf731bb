#include "titles/zararurader/wheel.h"

#include "engine/log.h"
#include "slot/observers.h"
#include "slot/wheel_turn.h"
#include "titles/zararurader/rules.h"

namespace zararurader {

using namespace engine;

namespace {

using Wheel = CZararUraDerBonusWheel;

constexpr slot::WheelTurn kOuterTurn{{kSegments}, 6, Wheel::kOuterStops - Wheel::kStartDelay};
constexpr slot::WheelTurn kInnerTurn{{kSegments}, -8, Wheel::kInnerStops - Wheel::kStartDelay};
constexpr Vec2 kRise{0, 50};

Ref<Action> wink() { return sequence(hide(), delay(0.3f), show(), delay(0.3f)); }

}  // namespace

CZararUraDerBonusWheel::CZararUraDerBonusWheel(const std::string& folder) {
    addCcbi(folder);
    Run(kRimLight, 0, repeatForever(wink()));
}

// The wheel's file is read at twice the resolution: one that does not fix its own scale has its parts' places
// doubled.
void CZararUraDerBonusWheel::addCcbi(const std::string& folder) {
    constexpr float kResolutionScale = 2;
    constexpr int kFileTag = 1000;
    Node* file =
        addChild(slot::loadAnimation("bonus_wheel", folder + "/icon_ccbi/", kResolutionScale), {}, kFileTag);
    m_Holder = file->childByTag(kHolder);
    if (!m_Holder) m_Holder = file;  // it is missing, and the bonus goes on without a picture
}

void CZararUraDerBonusWheel::Run(Part tag, float after, Ref<Action> action) {
    if (Node* node = part(tag)) node->runAction(sequence(delay(after), std::move(action)));
}

Wheel::Prize CZararUraDerBonusWheel::spin() {
    logInfo("spin");
    m_Holder->runAction(moveBy(kStartDelay, kRise));
    const int outer = core::random().below(kSegments);
    const int inner = drawInnerSegment(core::random());
    logInfo("spinCountIndex : %d, multiCountindex : %d", outer, inner);
    Run(kOuter, kStartDelay, kOuterTurn.to(outer));
    Run(kInner, kStartDelay, kInnerTurn.to(-inner));  // its segments run anticlockwise
    Run(kOuterLight, kOuterStops, repeat(wink(), 5));
    Run(kInnerLight, kInnerStops, repeat(wink(), 4));
    return {kOuterRing[outer], kInnerRing[inner]};
}

}  // namespace zararurader

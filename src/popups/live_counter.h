// The count of a machine's big wins in an advertisement. It is only for show.
#pragma once

#include "core/misc_func.h"
#include "engine/clock.h"
#include "engine/node.h"

namespace popups {

// For as long as `node` lasts: rests a while, then climbs a little.
inline void runLiveCounter(engine::Node* node, const std::function<void(int)>& show,
                           int shown = 50'000 + CMiscFunc::GetRandomIntUnder(20'000)) {
    using namespace engine;
    const int rise = 10 + CMiscFunc::GetRandomIntUnder(10);
    show(shown);
    node->runAction(sequence(delay(3 + 0.1f * CMiscFunc::GetRandomIntUnder(9)),
                             tween(rise * kFrameSeconds, shown, shown + rise,
                                   [show](double value) { show(static_cast<int>(value)); }),
                             call([=] { runLiveCounter(node, show, shown + rise); })));
}

}  // namespace popups

// The count-up of the popups that give chips away.
#pragma once

#include <string>

#include "core/misc_func.h"
#include "engine/engine.h"

namespace popups {

// Shows `prefix` and a number that reaches `chips` after sixty frames.
inline engine::Ref<engine::Action> countChips(engine::Label* label, const std::string& prefix, Money chips) {
    return engine::tween(1, 1, static_cast<double>(chips), [label, prefix](double shown) {
        label->setText(prefix + CMiscFunc::MakePriceString(static_cast<Money>(shown)));
    });
}

}  // namespace popups

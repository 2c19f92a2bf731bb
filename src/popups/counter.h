// An amount in digit pictures, placed by what the eye sees.
#pragma once

#include <string>

#include "ui/money_object.h"

namespace popups {

// Empty at first. `at` is the middle of the row's height, at its centre or aligned end. `sheet` is without
// ".plist", and its frames are named after it unless a prefix is given.
CVMMoneyObject* addCounter(engine::Node* parent, const std::string& sheet, engine::Vec2 at,
                           CVMMoneyObject::Mode mode = CVMMoneyObject::kSigned,
                           CVMMoneyObject::Align align = CVMMoneyObject::kCenter, std::string prefix = {});

}  // namespace popups

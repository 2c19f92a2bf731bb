// The two little games that open a VIP gift. They only present chips that have been credited already.
#pragma once

#include "core/money.h"
#include "engine/menu.h"

namespace popups {

enum class PickKind { None, GoldenEgg, VipCards };

// A panel, anchored at its centre, that ends in a collect button.
engine::Ref<engine::Node> makePick(PickKind kind, Money amount, engine::TapHandler onCollect);

}  // namespace popups

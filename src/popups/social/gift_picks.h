// The two little games that open a VIP gift. They only present chips that have been credited already.
#pragma once

namespace popups {

enum class PickKind { None, GoldenEgg, VipCards };

}  // namespace popups

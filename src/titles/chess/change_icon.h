// A capture on one cell: the taken piece shakes, and then its taker slides in from above and pushes it out.
#pragma once

#include "engine/clipping.h"
#include "slot/icons.h"

namespace chess {

class CChessChangeIcon : public engine::ClipRectNode {
public:
    static constexpr float kSlideAt = 2;

    CChessChangeIcon(const engine::Ref<CSlotIcon>& oldIcon, const engine::Ref<CSlotIcon>& newIcon);

    CSlotIcon* m_NewIcon = nullptr;
};

}  // namespace chess

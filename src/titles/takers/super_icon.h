// The super wild's picture, which lies over its neighbours.
#pragma once

#include "slot/icons.h"

namespace takers {

class CTakersSuperIcon : public CSlotIcon {
public:
    static engine::Ref<CTakersSuperIcon> create(std::string folder, std::string name, int id);

    using CSlotIcon::CSlotIcon;
};

}  // namespace takers

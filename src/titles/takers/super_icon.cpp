/*
 * Makes a super wild's icon and sets its frame and z-order before handing it to the caller.
 */
#include "titles/takers/super_icon.h"

namespace takers {

engine::Ref<CTakersSuperIcon> CTakersSuperIcon::create(std::string folder, std::string name, int id) {
    auto icon = engine::make<CTakersSuperIcon>(std::move(folder), std::move(name), id);
    icon->ShowFirstFrame(1);
    icon->setZOrder(2);
    return icon;
}

}  // namespace takers

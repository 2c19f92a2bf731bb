// The curtained panel of the VIP club's popups.
#pragma once

#include "ui/build.h"

namespace popups {

inline constexpr const char* kVipCloseButton = "common/vip/01.common/v_top_close.png";

// At the window's centre. Its close button, tagged `closeTag`, clicks and calls `onClose`.
inline engine::Sprite* addVipPanel(engine::Node* popup, std::string_view title, engine::TapHandler onClose,
                                   int closeTag = engine::Node::kNoTag) {
    constexpr int kCurtainZ = 10000;
    engine::Sprite* panel =
        ui::addImage(popup, "common/vip/01.common/cm_vip_pop_L.png", engine::winSize().center());
    ui::addImage(panel, "common/vip/01.common/cm_vip_l_curtain.png", ui::centerOf(panel), kCurtainZ);
    ui::addImage(panel, title, ui::topOf(panel, 60), kCurtainZ);
    ui::addButton(panel, kVipCloseButton, ui::topRightOf(panel, {25, 25}), ui::clicking(std::move(onClose)),
                  {.z = kCurtainZ, .tag = closeTag});
    return panel;
}

}  // namespace popups

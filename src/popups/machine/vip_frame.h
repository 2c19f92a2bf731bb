// The curtained panel of the VIP club's popups.
#pragma once

#include "ui/build.h"

namespace popups {

inline constexpr const char* kVipCloseButton = "common/vip/01.common/v_top_close.png";

// How a page dresses the panel: where its title stands, and what draws over the curtain (at depth 10000).
struct VipPanelStyle {
    engine::Vec2 titleAt;
    int titleZ = 0;
    int closeZ = 10000;
    int closeTag = engine::Node::kNoTag;
};

// At the window's centre. Its close button clicks and calls `onClose`.
inline engine::Sprite* addVipPanel(engine::Node* popup, std::string_view title, engine::TapHandler onClose,
                                   const VipPanelStyle& style) {
    constexpr int kCurtainZ = 10000;
    engine::Sprite* panel =
        ui::addImage(popup, "common/vip/01.common/cm_vip_pop_L.png", engine::winSize().center());
    ui::addImage(panel, "common/vip/01.common/cm_vip_l_curtain.png", ui::centerOf(panel), kCurtainZ);
    ui::addImage(panel, title, style.titleAt, style.titleZ);
    ui::addButton(panel, kVipCloseButton, ui::topRightOf(panel, {25, 25}), ui::clicking(std::move(onClose)),
                  {.z = style.closeZ, .tag = style.closeTag});
    return panel;
}

}  // namespace popups

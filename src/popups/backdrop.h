// A picture from the server in place of a panel's own.
#pragma once

#include <string>

#include "engine/sprite.h"

namespace popups {

inline constexpr int kBackdropZ = -1;  // under whatever stands on the panel

// The picture is stretched to the panel, so that whatever stands on it keeps its place. A file that is no
// picture changes nothing.
inline void replaceBackdrop(engine::Sprite* panel, const std::string& path) {
    const auto picture = engine::Sprite::create(path);
    if (!picture->texture()) return;
    const engine::Size size = panel->contentSize();
    panel->setTexture(nullptr);
    panel->setContentSize(size);
    picture->setScale(size.width / picture->contentSize().width, size.height / picture->contentSize().height);
    panel->addAt(picture, size.center(), kBackdropZ);
}

}  // namespace popups

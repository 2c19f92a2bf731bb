// The invitation to like the fan page, which several screens make and the player record rations.
#pragma once

#include "core/user_info.h"
#include "ui/popup_manager.h"

namespace popups {

inline void takeFanPageStep(PopupPriority priority = PopupPriority::Normal) {
    int& counter = CUserInfo::sharedInstance()->m_FanPageLikeState;
    if (counter == 1 || counter == 3) {
        --counter;
        ui::popupManager().showByKind(PopupKind::FanPageLike1, 1, priority);
    } else if (counter == 2) {
        counter = 0;
        ui::popupManager().showByKind(PopupKind::FanPageLike2, 2, priority);
    }
}

}  // namespace popups

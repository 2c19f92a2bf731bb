#include "slot/utils.h"

#include "slot/icons.h"

// Unlike CSlotIcon::Release(), a winning symbol keeps its mark: it is stopped again whenever its reel is
// cleared, until the pool hands it out anew.
void CSlotUtils::ClearReel(engine::Node* reel) {
    for (const auto& child : reel->children()) {
        auto* icon = dynamic_cast<CSlotIcon*>(child.get());
        if (!icon) continue;
        icon->setVisible(false);
        icon->m_IsInUse = false;
        if (icon->m_IsAnimating) icon->StopAnimation();
    }
}

void CSlotUtils::ChangeBackGroundMusic(std::string_view path, bool loop) {
    StopBackGroundMusic();
    core::sound().PlayBackGroundMusic(path, loop);
}

#include "slot/utils.h"

#include "slot/icons.h"

void CSlotUtils::ClearReel(engine::Node* reel) {
    for (const auto& child : reel->children()) {
        if (auto* icon = dynamic_cast<CSlotIcon*>(child.get())) icon->Release();
    }
}

void CSlotUtils::ChangeBackGroundMusic(std::string_view path, bool loop) {
    StopBackGroundMusic();
    core::sound().PlayBackGroundMusic(path, loop);
}

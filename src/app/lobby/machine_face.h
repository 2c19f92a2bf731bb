// A machine's picture in a list: grey, filled with its colours as its package comes in, and tagged with what
// the package needs.
#pragma once

#include <optional>
#include <string_view>

#include "core/resource_manager.h"
#include "engine/menu.h"
#include "engine/progress.h"

namespace app {

class MachineFace : public engine::Sprite {
public:
    explicit MachineFace(int gameType);
    MachineFace(std::string_view gray, std::string_view color);

    void showPackage(const std::optional<core::Package>& package);
    void showPartySticker(bool shown) { m_sticker->setVisible(shown); }

private:
    engine::ProgressTimer* m_fill;
    engine::Node* m_downloadTag;
    engine::Node* m_installMark;
    engine::Node* m_updateTag;
    engine::Node* m_sticker;
};

// A menu item of the size of its look, which shrinks a little while pressed. Anchored at its lower left.
class MachineItem : public engine::MenuItem {
public:
    explicit MachineItem(const engine::Ref<engine::Node>& look);

    void selected() override;
    void unselected() override;

private:
    engine::Node* m_look;
};

}  // namespace app

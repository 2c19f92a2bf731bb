// The VIP room's drop-down: its caption is the order shown, and its list offers the other four.
#pragma once

#include <array>

#include "engine/delegate.h"
#include "engine/menu.h"
#include "engine/sprite.h"

enum VIPMENUTAG { VIPMENU_ALPHABET = 13, VIPMENU_FAVORITE, VIPMENU_NEWEST, VIPMENU_JACKPOT, VIPMENU_POPULAR };

class CVipSelectMenuLayer;

class CVipSelectLayerDelegate {
public:
    virtual void selectMenu(CVipSelectMenuLayer* menu, VIPMENUTAG tab) = 0;

protected:
    ~CVipSelectLayerDelegate() = default;
};

namespace app {

inline std::string vipPicture(std::string_view name) {
    return std::string("common/vip/05.v_slot_main/").append(name);
}

}  // namespace app

// Its origin is the middle of the open list's lower edge.
class CVipSelectMenuLayer : public engine::Node {
public:
    explicit CVipSelectMenuLayer(CVipSelectLayerDelegate* delegate);

private:
    static constexpr int kRows = 4;

    void setListUI();
    void btnClick();
    void tapSelected(engine::Node* row);
    void closeList();

    engine::Delegate<CVipSelectLayerDelegate> m_delegate;
    std::array<VIPMENUTAG, kRows> m_menuList{VIPMENU_ALPHABET, VIPMENU_FAVORITE, VIPMENU_NEWEST,
                                             VIPMENU_JACKPOT};
    VIPMENUTAG m_currentTag = VIPMENU_POPULAR;
    engine::Sprite* m_list;
    engine::Sprite* m_caption;
    std::array<engine::Sprite*, kRows> m_rowTexts{};
};

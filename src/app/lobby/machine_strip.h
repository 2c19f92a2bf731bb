// What the machine list and the VIP room share: a sideways strip of machines that shows any order of them,
// and keeps their download states and party stickers current.
#pragma once

#include <memory>
#include <vector>

#include "ui/scroll_view.h"

namespace ui {
class Wait;
}

namespace app {

class MachineFace;

class MachineStrip : public engine::Layer, public CScrollViewDelegate {
public:
    // Null for a machine that has none. An item's tag is its game type.
    engine::MenuItem* itemOf(int type) const { return m_menu->childByTag<engine::MenuItem>(type); }
    CScrollView* scrollView() const { return m_scrollView; }

    // Brings the machine to the left edge, as far as the strip reaches.
    void setDownloadScroll(int type);

    void scrollViewDidScroll(engine::ScrollView* view) override { m_scrollBar->setBarRefresh(view); }
    void onEnter() override;

protected:
    struct Grid {
        engine::Rect view;
        float margin;  // before the first column
        float columnWidth;
        std::vector<float> rows;  // their y, in the order of filling
    };

    explicit MachineStrip(Grid grid);

    // `face` is somewhere in the item.
    void addItem(int type, const engine::Ref<engine::MenuItem>& item, MachineFace* face);
    // Hides the machines that are not in the order. A scroll type of 0 returns to the start.
    void showOrder(const std::vector<int>& order, bool isFavorites, int scrollType);
    engine::MenuItem* itemAt(engine::Vec2 world) const;

    virtual void OnClickSlotMenu(int type) = 0;

private:
    struct Machine {
        engine::MenuItem* item;
        MachineFace* face;
    };

    int slotSequenceUpdate(const std::vector<int>& order);
    void slotScrollReset(int type);
    engine::Vec2 offsetShowing(float left) const;
    void updateDownloadStatus();
    void showPartyStickers(bool partyIsOn);

    Grid m_grid;
    std::shared_ptr<ui::Wait> m_building;
    std::vector<Machine> m_slotItems;
    CScrollView* m_scrollView;
    ScrollMenu* m_menu;
    ScrollBar* m_scrollBar = nullptr;
    engine::Node* m_noFavorites;
};

}  // namespace app

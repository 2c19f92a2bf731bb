// The room for VIP members: one row of machines under their jackpots, a drop-down of orders, and a ticker.
#pragma once

#include <string_view>

#include "app/lobby/machine_strip.h"
#include "app/lobby/vip_select_menu.h"
#include "popups/machine/vip_machine_select.h"

class VipLobbyLayer;

// The protected, non-virtual destructor keeps outside code from deleting an object through this
// interface, so ownership stays with whoever implements it.
class CVipLayerDelegate {
public:
    virtual void selectMenuCallback(VipLobbyLayer* room, std::string_view name, int type, bool canPlay) = 0;

protected:
    ~CVipLayerDelegate() = default;
};

// The room is itself the delegate of the drop-down, so a chosen order arrives at selectMenu and
// goes straight on to controlCurrentLayer.
class VipLobbyLayer : public app::MachineStrip,
                      public CVipSelectLayerDelegate,
                      public CVIPMachineSelectPopupDelegate {
public:
    static engine::Ref<VipLobbyLayer> create() { return engine::make<VipLobbyLayer>(); }
    // Static, so the machines of an order can be asked for without a room.
    static std::vector<int> GetDataSource(VIPMENUTAG tab);

    VipLobbyLayer();

    void controlCurrentLayer(VIPMENUTAG tab, int scrollType);
    // The menu that calls is ignored, and the scroll type is 0 for a choice made there.
    void selectMenu(CVipSelectMenuLayer*, VIPMENUTAG tab) override { controlCurrentLayer(tab, 0); }
    void setEnterGameCallBack(int type) override;

    engine::Delegate<CVipLayerDelegate> m_lobbyDelegate;

private:
    void addMachine(int type);
    void addTicker(const engine::Rect& area);
    void setAutoScrollAction();
    void OnClickSlotMenu(int type) override;

    engine::Node* m_greeting = nullptr;
};

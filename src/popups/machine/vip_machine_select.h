// The choice among a title's VIP machines, each of which seats one player. The delegate enters the game.
#pragma once

#include <optional>
#include <vector>

#include "popups/machine/machine_pages.h"

class CPacketData;
class CVMButton;

class CVIPMachineSelectPopupDelegate {
public:
    virtual void setEnterGameCallBack(int gameType) = 0;

protected:
    ~CVIPMachineSelectPopupDelegate() = default;
};

class CVIPMachineObject : public engine::Sprite {
public:
    // Busy until SetMachineInfo() tells it of its machine.
    static engine::Ref<CVIPMachineObject> create(std::string_view machinePicture, bool hasJackpot) {
        return engine::make<CVIPMachineObject>(machinePicture, hasJackpot);
    }

    CVIPMachineObject(std::string_view machinePicture, bool hasJackpot);

    // Shows the machine's jackpot and whether it is free.
    void SetMachineInfo(const CMachineVO& machine);
    const CMachineVO& GetMachineInfo() const { return m_machineInfo; }
    // Forgets the machine: a closed list describes none.
    void FlushMachineInfo() { m_machineInfo = {}; }
    // Lights for a free machine; for a busy one they are off, it is greyed and marked.
    void SetMachineAvailable(bool available);

private:
    CMachineVO m_machineInfo;
    bool m_hasJackpot;
    engine::Sprite* m_jackpotBox;
    engine::Node* m_lights;
    engine::Node* m_lightsOff;
    engine::Node* m_busyIcon;
    engine::Sprite* m_cabinet;
};

class CVIPMachineSelectPopup : public CMachinePagesPopup {
public:
    enum class Sort { ByJackpot, FreeFirst };

    // Null for a title that this client does not have.
    static engine::Ref<CVIPMachineSelectPopup> create(int gameType);
    // Creates and shows it, unless there is none.
    static void show(int gameType, CVIPMachineSelectPopupDelegate* delegate);

    explicit CVIPMachineSelectPopup(int gameType);

    void setDelegateVipMachin(CVIPMachineSelectPopupDelegate* delegate) { m_delegate = delegate; }
    void SetSort(Sort sort);

    void OnOpen() override;
    void OnClose() override;
    void scrollViewEndScrollingAnimation(engine::ScrollView* list) override;

private:
    void OnFirstReceiveMachineList(CPacketData& reply);
    void OnReceiveMachineList(CPacketData& reply) { OnReceiveMachineListData(reply); }
    void OnReceiveMachineListData(CPacketData& reply);
    void OnReceiveFailMachineList() { ClosePopup(); }
    void SortMachineInfo();
    void SortByJackpotAmount();
    // Keeps the order within the free and the busy.
    void SortByAvailability();
    void RefreshMachineInfo();
    // Only the machines of the page in view take a tap: the list's reach is wider than what it shows while
    // the panel pops in.
    void EnablePageInView();
    void SetMachineClickEnable(bool enable, int from, int to);

    void OnClickCloseBtn() { ClosePopup(); }
    void OnClickRefresh();
    void OnClickSortBtn() { SetSort(m_sort == Sort::ByJackpot ? Sort::FreeFirst : Sort::ByJackpot); }
    void OnClickMachine(int index) override { EnterGame(m_machines[index]); }
    void EnterGame(CMachineVO machine);

    engine::Delegate<CVIPMachineSelectPopupDelegate> m_delegate;
    int m_gameType;
    std::vector<CMachineVO> m_machines;         // in display order
    std::vector<CVIPMachineObject*> m_objects;  // their pictures, held by the list
    Sort m_sort = Sort::ByJackpot;
    std::optional<double> m_lastRefresh;
    CVMButton* m_sortButton = nullptr;
};

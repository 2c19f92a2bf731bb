// The choice among a game's fifteen machines, a page for each bet level. The popup stays open after the
// choice: its delegate enters the game, and the change of scene closes it.
#pragma once

#include <array>
#include <vector>

#include "popups/game_enter.h"
#include "popups/machine/machine_pages.h"

class CPacketData;

class CMachineObject : public engine::Sprite {
public:
    static engine::Ref<CMachineObject> create(std::string_view imagePath, int level, bool hasJackpot,
                                              bool showLevel) {
        return engine::make<CMachineObject>(imagePath, level, hasJackpot, showLevel);
    }

    CMachineObject(std::string_view imagePath, int level, bool hasJackpot, bool showLevel);

    void SetMachineInfo(int gameType, int machineIndex, int minLineBet, Money jackpot);
    void SetMachineInfo(const CMachineVO& machine) {
        SetMachineInfo(machine.gameType, machine.machineIndex, machine.minLineBet, machine.jackpotAmount);
    }
    const CMachineVO& GetMachineInfo() const { return m_machineInfo; }
    int GetMinbet() const { return m_machineInfo.minLineBet; }
    // Forgets the machine: a closed list describes none.
    void FlushMachineInfo() { m_machineInfo = CMachineVO::create(); }

private:
    CMachineVO m_machineInfo;
    bool m_hasJackpot;
    engine::Sprite* m_jackpotBox;
};

class CMachineSelectPopup : public CMachinePagesPopup {
public:
    // The page last turned to, in whatever game; -1 until a first list has recommended one.
    static inline int m_RecommendedPage = -1;

    // `entryMode` is a core::GameKind; for video poker `gameType` is the game's number, 1 to 3. Null for a
    // slot machine that this client does not know; one under maintenance is offered like any other.
    static engine::Ref<CMachineSelectPopup> create(int entryMode, int gameType);
    // Creates and shows it, unless there is none.
    static void show(int entryMode, int gameType, COnGameEnterDelegate* delegate,
                     PopupPriority priority = PopupPriority::Normal);

    CMachineSelectPopup(int entryMode, int gameType);

    void setMachinDelegate(COnGameEnterDelegate* delegate) { m_machinDelegate = delegate; }
    COnGameEnterDelegate* getMachinDelegate() const { return m_machinDelegate.get(); }

    void OnClose() override;
    void MoveToPage(int page) override;
    void scrollViewDidScroll(engine::ScrollView* list) override;

private:
    static constexpr int kPageCount = 5;
    static constexpr int kMachineCount = kPageCount * kColumnsPerPage;

    bool isSlot() const;
    void addHeading(bool hasJackpot);
    void initPost();

    void RequestMachineInfo();
    void RequestMachineInfoExt();
    std::vector<CMachineVO> readMachines(CPacketData& reply) const;
    void OnReceiveMachineList(CPacketData& reply);
    void OnReceiveMachineListExt(CPacketData& reply);
    void RefreshMachineInfo();
    int highestAffordablePage() const;
    void RefreshMinbetText(int page);

    void OnClickCloseBtn();
    void OnClickRefresh();
    void OnClickMachine(int index) override { EnterGame(m_machines[index]->GetMachineInfo()); }
    void EnterGame(CMachineVO machine);

    engine::Delegate<COnGameEnterDelegate> m_machinDelegate;
    int m_entryMode;
    int m_gameType;
    std::array<CMachineObject*, kMachineCount> m_machines{};
    std::vector<CMachineVO> m_pendingMachines;  // whole sets, the last of which is shown next
    engine::Label* m_betText = nullptr;
};

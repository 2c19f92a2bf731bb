// A lobby that notes what the machine popups tell it, with no machine under maintenance.
#pragma once

#include "core/slot_info_manager.h"
#include "popups/machine/machine_select.h"
#include "popups/machine/slot_download.h"
#include "popups/machine/vip_machine_select.h"
#include "tests/support/popups/popup_stage.h"

class MachineStage : public test::PopupStage,
                     public COnGameEnterDelegate,
                     public CVIPMachineSelectPopupDelegate,
                     public CSlotDownloadPopupDelegate {
protected:
    static constexpr int kSlot = 69;

    MachineStage() {
        catalogue();
        settle();
        catalogue().RemoveAllMaSlotList();
    }

    static CSlotInfoManager& catalogue() { return *CSlotInfoManager::sharedInstance(); }

    void callBackEnterGame(int type) override { told.push_back(type); }
    void setEnterGameCallBack(int type) override { told.push_back(type); }
    void callbackSlotDownloadPopupClose(int type, int) override { told.push_back(type); }

    void rest() {
        settle();
        wait(0.7f);
    }

    // From the tap's frame, the frames until the list has reached the next page and its machines take taps
    // again.
    int framesOfAnArrowsTurn() {
        const auto* popup = find<CMachinePagesPopup>();
        const int page = popup->GetCurrentPage();
        const auto* machines = find<ScrollMenu>();
        press("img_arrow.png");
        int frames = 0;
        for (; !machines->isEnabled() && frames < 120; ++frames) {
            EXPECT_LE(popup->GetCurrentPage(), page + 1);
            step();
        }
        EXPECT_EQ(popup->GetCurrentPage(), page + 1);
        return frames;
    }

    std::vector<int> told;
};

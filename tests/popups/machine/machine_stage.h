// A lobby that notes what the machine popups tell it, with no machine under maintenance.
#pragma once

#include <functional>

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

    struct Drag {
        int from;
        float moved;
        int page;
    };

    // Drags the list of pages `width` wide from a page by some points and lets it go: once it has come to
    // rest it stands wholly on the drag's page. `after` looks further at each drag's outcome.
    void expectDragsTurn(CMachinePagesPopup& popup, float width, std::initializer_list<Drag> drags,
                         const std::function<void(const Drag&)>& after = {}) {
        engine::ScrollView& list = *find<CScrollView>(&popup);
        for (const Drag& drag : drags) {
            list.setContentOffset({-width * drag.from, 0});
            popup.scrollViewBeginDragging(&list);
            list.setContentOffset({-width * drag.from + drag.moved, 0});
            popup.scrollViewEndDragging(&list);
            rest();
            EXPECT_EQ(popup.GetCurrentPage(), drag.page) << drag.from << " by " << drag.moved;
            EXPECT_EQ(list.contentOffset().x, -width * drag.page) << drag.from << " by " << drag.moved;
            if (after) after(drag);
        }
    }

    std::vector<int> told;
};

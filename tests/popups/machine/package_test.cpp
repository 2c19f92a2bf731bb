#include <regex>
#include <sstream>

#include "core/resource_manager.h"
#include "engine/files.h"
#include "engine/message_box.h"
#include "popups/machine/slot_options.h"
#include "popups/machine/slot_update.h"
#include "tests/popups/machine/machine_stage.h"
#include "ui/ui.h"

namespace {

class Packages : public MachineStage {
protected:
    static ResourceManager& packages() { return *ResourceManager::sharedInstance(); }

    void offer(int gameType) {
        CSlotDownloadPopup::show(gameType, this);
        rest();
    }
    // "CATEGORY CATEGORY_INFO" of each of the popup's web-log records.
    std::vector<std::string> downloadRecords() const {
        static const std::regex kRecord(
            R"re("category":"(DOWNLOAD_(?:POPUP|START[A-Z_]*))","category_info":"([^"]*)")re");
        std::vector<std::string> records;
        std::istringstream lines(engine::readFile(phone.webLogPath()).value_or(""));
        for (std::string line; std::getline(lines, line);) {
            std::smatch found;
            if (line.starts_with("action ") && std::regex_search(line, found, kRecord))
                records.push_back(found.str(1) + " " + found.str(2));
        }
        return records;
    }
    bool arrives() {
        return waitUntil([this] { return packages().canPlayGame(machine); });
    }
    void callbackSlotDownloadPopupClose(int type, int second) override {
        queuedWhenTold.push_back(packages().countDownloadingList());
        MachineStage::callbackSlotDownloadPopupClose(type, second);
    }

    const int machine = 1;
    std::vector<int> queuedWhenTold;  // the packages in the queue at each word to the opener
};

TEST_F(Packages, OneIsDownloadedThenDeletedAlongWithItsStar) {
    offer(machine);
    press("btn_close.png");
    EXPECT_EQ(packages().countDownloadingList(), 0);
    offer(machine);
    screenshot("download");
    press("checkbox_off.png");  // ticked and unticked: the one machine alone
    press("checkbox_off.png");
    press("btn_download.png");
    EXPECT_EQ(told, (std::vector{CSlotDownloadPopup::kDeclined, machine}));
    EXPECT_EQ(downloadRecords(),
              (std::vector<std::string>{"DOWNLOAD_POPUP 1", "DOWNLOAD_POPUP 1", "DOWNLOAD_START 1"}));
    ASSERT_TRUE(arrives());

    open(CDeletePopup::create(machine), PopupKind::Delete);
    press("star_off.png");
    screenshot("slot_options");
    manager().RemoveAllPopup();
    EXPECT_TRUE(catalogue().IsFavoriteSlot(machine));

    open(CDeletePopup::create(machine), PopupKind::Delete);
    press("star_on.png");
    press("star_off.png");
    press("delete_btn.png");
    EXPECT_FALSE(packages().canPlayGame(machine));
    EXPECT_FALSE(catalogue().IsFavoriteSlot(machine));

    open(CDeletePopup::create(kSlot), PopupKind::Delete);
    EXPECT_FALSE(findNode("delete_btn.png"));
}

// The star of the machine that cannot be deleted works too, and saves only a change.
TEST_F(Packages, TheStarIsSavedOnceOnCloseAndOnlyWhenItChanged) {
    int saves = 0;
    ui::observe(show(engine::make<engine::Node>()), "USER_SLOT_FAVORITE_LIST_UPDATED", [&] { ++saves; });
    const auto options = [this](std::initializer_list<const char*> taps) {
        open(CDeletePopup::create(kSlot), PopupKind::Delete);
        for (const char* star : taps) press(star);
        rest();
        press("btn_close.png");
        rest();
    };
    options({"star_off.png", "star_on.png"});
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(catalogue().IsFavoriteSlot(kSlot));

    options({"star_off.png"});
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(catalogue().IsFavoriteSlot(kSlot));

    options({"star_on.png"});
    EXPECT_EQ(saves, 2);
    EXPECT_FALSE(catalogue().IsFavoriteSlot(kSlot));
    EXPECT_FALSE(manager().IsExistPopup());
}

// The star is an item of a menu and keeps its size under the finger; the buttons grow.
TEST_F(Packages, OnlyTheOptionsButtonsGrowUnderTheFinger) {
    open(CDeletePopup::create(machine), PopupKind::Delete);
    EXPECT_FLOAT_EQ(test::heldScale(findNode("star_off.png")), 1);
    EXPECT_GT(test::heldScale(findNode("delete_btn.png")), 1);
    manager().RemoveAllPopup();
}

// Only a touch on the close button's picture declines: one just below it, still near its middle, is nobody's.
TEST_F(Packages, OnlyTheCloseButtonsPictureDeclines) {
    offer(machine);
    const engine::Rect bounds = findNode("btn_close.png")->worldBoundingBox();
    tap(engine::Vec2{bounds.center().x, bounds.y - 8});
    rest();
    EXPECT_TRUE(manager().IsExistPopup(PopupKind::SlotDownload));
    EXPECT_TRUE(told.empty());
    press("btn_close.png");
    rest();
    EXPECT_FALSE(manager().IsExistPopup());
    EXPECT_EQ(told, std::vector{CSlotDownloadPopup::kDeclined});
}

TEST_F(Packages, AllOfThemOverMobileDataNeedAYes) {
    phone.device.setNetwork(desktop::Device::Network::Mobile);
    offer(kSlot);
    for (int type : catalogue().GetPopularSortOrder(false)) {
        if (type != machine) catalogue().AddMaintainedSlot(type);
    }
    press("checkbox_off.png");
    press("btn_download.png");
    screenshot("wifi_warning");
    EXPECT_FALSE(findNode("btn_close.png"));  // the download popup's, behind the warning
    press("btn_no.png");
    EXPECT_TRUE(findNode("btn_close.png"));
    EXPECT_FALSE(packages().canPlayGame(machine));
    EXPECT_EQ(packages().countDownloadingList(), 0);

    press("btn_download.png");
    press("btn_yes.png");
    EXPECT_FALSE(manager().IsExistPopup());
    EXPECT_TRUE(told.empty());  // the opener hears nothing of a download the warning let through
    EXPECT_TRUE(arrives());
}

// On Wi-Fi every machine follows the chosen one, in the popular order, until one does not fit; the web log
// hears of the offer, of the start and of where it stopped.
TEST_F(Packages, AllOfThemOverWifiStopAtTheFirstThatDoesNotFit) {
    phone.device.setNetwork(desktop::Device::Network::Wifi);
    // Room for the chosen machine and 20 MB besides, which no other package fits in.
    phone.device.freeSpace = packages().getResourceFullSize(kSlot) + 20 * 1024 * 1024 + 1;
    offer(kSlot);
    press("checkbox_off.png");
    press("btn_download.png");
    EXPECT_FALSE(manager().IsExistPopup());
    EXPECT_EQ(told, std::vector{kSlot});
    EXPECT_EQ(queuedWhenTold, std::vector{0});  // told before anything is queued
    EXPECT_TRUE(waitUntil([] { return packages().canPlayGame(kSlot); }));
    const int first = catalogue().GetPopularSortOrder(true).front();
    EXPECT_EQ(downloadRecords(),
              (std::vector<std::string>{"DOWNLOAD_POPUP " + std::to_string(kSlot), "DOWNLOAD_START_ALL ",
                                        "DOWNLOAD_START_ALL_STOP " + std::to_string(first)}));
}

// The video-poker package has no option to take every machine along, and its one download is reported.
TEST_F(Packages, TheVideoPokerPackageIsOfferedAlone) {
    offer(CSlotDownloadPopup::kVideoPoker);
    EXPECT_TRUE(findNode("VIDEO POKER"));
    EXPECT_FALSE(findNode("checkbox_off.png"));
    press("btn_download.png");
    EXPECT_EQ(told, std::vector{CSlotDownloadPopup::kVideoPoker});
    EXPECT_EQ(downloadRecords(), (std::vector<std::string>{"DOWNLOAD_POPUP 0", "DOWNLOAD_START 0"}));
}

// The name, the option's line, the download button and the warning's answers stand where the popup puts them;
// the panels carry tag 1, the check box 2 and its tick 3.
TEST_F(Packages, TheOfferAndTheWarningStandInTheirPlaces) {
    phone.device.setNetwork(desktop::Device::Network::Mobile);
    offer(kSlot);
    const CPopupBase* popup = manager().top();
    const engine::Node* box = popup->panel()->childByTag(2);
    EXPECT_EQ(popup->childByTag(1), popup->panel());
    ASSERT_TRUE(box);
    EXPECT_EQ(box, findNode("checkbox_off.png"));
    const engine::Node* tick = box->childByTag(3);
    ASSERT_TRUE(tick);
    EXPECT_FALSE(tick->isVisible());
    const auto expectAt = [this](const char* picture, float right, float up, bool fromMiddle) {
        const engine::Node* image = findNode(picture);
        ASSERT_TRUE(image) << picture;
        const engine::Node* node = dynamic_cast<const ui::Button*>(image->parent()) ? image->parent() : image;
        const engine::Size panel = node->parent()->contentSize();
        EXPECT_EQ(node->position(),
                  (engine::Vec2{panel.width / 2 + right, (fromMiddle ? panel.height / 2 : 0) + up}))
            << picture;
    };
    expectAt("checkbox_off.png", -190, -60, true);
    expectAt("btn_download.png", 0, 50, false);
    press("checkbox_off.png");
    press("btn_download.png");
    expectAt("btn_no.png", -110, 50, false);
    expectAt("btn_yes.png", 110, 50, false);
    EXPECT_EQ(manager().top()->childByTag(1), manager().top()->panel());
}

// A machine under maintenance may be downloaded meanwhile, so that it is ready when it opens again.
TEST_F(Packages, OnlyAMachineUnknownToThisClientIsNotOffered) {
    catalogue().AddMaintainedSlot(machine);
    EXPECT_TRUE(CSlotDownloadPopup::create(machine));
    EXPECT_FALSE(CSlotDownloadPopup::create(9999));
}

TEST_F(Packages, NoneIsStartedWithoutRoom) {
    phone.device.freeSpace = 1000;
    offer(machine);
    press("btn_download.png");
    step(3);
    ASSERT_TRUE(engine::MessageBox::current());
    EXPECT_EQ(engine::MessageBox::current()->title(), "Low Storage Space!");
    EXPECT_FALSE(manager().IsExistPopup());
    EXPECT_EQ(packages().countDownloadingList(), 0);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(downloadRecords(), (std::vector<std::string>{"DOWNLOAD_POPUP 1", "DOWNLOAD_START_FAILED 1"}));
}

TEST_F(Packages, TheUpdateNoticeOutlastsTheTripToTheStore) {
    open(CSlotUpdatePopup::create(), PopupKind::SlotUpdate);
    screenshot("slot_update");
    press("btn_yes.png");
    press("OK");  // the desktop's word that it has no store page
    press("btn_no.png");
    EXPECT_FALSE(manager().IsExistPopup());
}

}  // namespace

/*
 * Turns names within the video-poker package into installed paths, and builds the sounds, labels,
 * buttons and counters its screens share. The path helper serves the preload list, the sounds and
 * the win counter's digits alike, so callers pass names relative to the package. The corner button
 * is the exception, with pictures from the common popup folder.
 */
#include "videopoker/assets.h"

#include "core/resource_manager.h"
#include "popups/counter.h"
#include "ui/text.h"
#include "ui/ui.h"

using namespace engine;

namespace poker {
namespace {

// Pictures whose paths start alike. The start may stop in the middle of a file name, as
// "common/button/bt_" does.
struct Folder {
    const char* name;
    // Separated by single spaces, and without ".png".
    const char* pictures;
};

constexpr Folder kPreload[] = {
    {"", "bonus_bg deuces_bg jacks_bg"},
    {"common/", "ac_hold card card_winner_ani handover number win_title"},
    {"common/button/bt_",
     "collect_01 collect_02 collect_03 deal_01 deal_02 deal_03 double_01 double_02 double_03 draw_01 draw_02 "
     "draw_03"},
    {"gamble/", "card_ani pop_bg title_draw title_lose title_win"},
    {"menu/",
     "bg bt_bet100_01 bt_bet100_02 bt_bet40_01 bt_bet40_02 bt_bet60_01 bt_bet60_02 bt_bet80_01 bt_bet80_02 "
     "bt_change_01 bt_change_02 bt_paytable_01 bt_paytable_02 bt_return_01 bt_return_02 title"},
    {"multihand/vp_", "bet_01 bet_02 hand_01 hand_02 menubar"},
    {"paytable/", "hit_bar paytable_bonus paytable_dueces paytable_jacks"},
    {"popup/paytable/", "bg choice_bg title_bonus title_dueces title_jacks"},
};

}  // namespace

std::string path(std::string_view file) {
    return ResourceManager::applyResourcePath("videopoker/").append(file);
}

std::vector<std::string> preloadList() {
    std::vector<std::string> paths;
    for (const Folder& folder : kPreload) {
        // The folder name is joined on as it stands, so it has to bring its own slash: "gamble/"
        // and "pop_bg" give "gamble/pop_bg.png" within the package.
        for (const std::string& picture : CommonUtils::stringSplit(folder.pictures, ' ')) {
            paths.push_back(path(folder.name + picture + ".png"));
        }
    }
    return paths;
}

void playSound(std::string_view file) {
    core::sound().StopAllEffect();
    core::sound().PlayInstanceSound(path(file));
}

Label* addText(Node* parent, std::string_view text, const Rect& box, float size, HAlign align, int z) {
    return ui::addText(parent, text, box.center(),
                       {.size = size, .font = ui::kRoundedFont, .box = box.size(), .align = align, .z = z});
}

CVMText* addTextWidget(Node* parent, const Rect& box, int size, HAlign align, int z) {
    // The widget is placed by its centre and has no size of its own; the box given to create()
    // spreads around that point.
    return parent->addAt(CVMText::create(ui::kRoundedFont, size, box.size(), align, kWhite), box.center(), z);
}

void addCornerButton(Node* parent, Vec2 at, TapHandler onTap, bool zoom) {
    // The two looks exclude each other: with zoom the button may show its pressed picture, without
    // it never does.
    ui::addButton(parent, "common/popup/closebtn.png", at, ui::clicking(std::move(onTap)),
                  {.pressed = "common/popup/closebtn_select.png", .zoom = zoom, .neverPressed = !zoom});
}

CVMMoneyObject* addWinCounter(Node* parent, Vec2 center, int z) {
    CVMMoneyObject* counter =
        popups::addCounter(parent, path("common/number"), center, CVMMoneyObject::kSigned,
                           CVMMoneyObject::kCenter, "payoutfont");
    counter->setZOrder(z);
    // Whoever has a win to show must make the counter visible.
    counter->setVisible(false);
    return counter;
}

}  // namespace poker

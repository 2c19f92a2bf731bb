/*
 * Builds the VIP room on the shared strip: one row of framed machines with their jackpots, a
 * running greeting above them and a drop-down menu beside it. Each machine gets its item once, in
 * the constructor; controlCurrentLayer then turns a tab into an order of types and lets the strip
 * arrange them. A tap offers the download or the choice of a room, and setEnterGameCallBack passes
 * the chosen type on to the lobby.
 */
#include "app/lobby/vip_lobby_layer.h"

#include <algorithm>

#include "app/lobby/common.h"
#include "app/lobby/machine_face.h"
#include "engine/clipping.h"
#include "popups/machine/slot_download.h"

using namespace engine;
using namespace app::lobby;
using app::vipPicture;

namespace {

constexpr int kBackdropZ = -1;
constexpr Money kMegaJackpot = 10'000'000'000;
constexpr float kItemWidth = 246;
constexpr float kItemGap = 30;
constexpr float kStripHeight = 385;
constexpr int kNameLength = 10;
constexpr int kFrontZ = 1000;
// Above the ticker's layers, so that these do not cover the menu.
constexpr int kDropDownZ = 10'000;

std::string greeting() {
    const CUserInfo& user = player();
    // A guest has no first name to fall back on when the nickname is too long.
    const std::string& first = user.m_FirstName.empty() ? user.m_NickName : user.m_FirstName;
    std::string text = "Hello, " +
                       CMiscFunc::GetProperDisplayName(first, user.m_LastName, user.m_NickName, kNameLength) +
                       "! Welcome to the VIP Room!";
    // Joined without a separator, so each notice has to bring its own leading space.
    for (const auto& notice : catalogue().m_VipNotices) text += notice.text;
    return text;
}

void addRunningLights(Node* frame) {
    Sprite* unlit = ui::addImage(frame, vipPicture("img_jpbox_light_off.png"), ui::topOf(frame, 4));
    unlit->setAnchorPoint({0.5f, 1});
    std::vector<std::string> steps;
    for (int step = 1; step <= 3; ++step)
        steps.push_back(vipPicture(format("img_jpbox_light_on%02d.png", step)));
    // Lies over the unlit picture and runs through the three steps for as long as the frame
    // exists.
    ui::addImage(unlit, steps.front(), ui::centerOf(unlit))
        ->runAction(CommonUtils::getSeqAction(CommonUtils::kForever, 0.3f, steps));
}

}  // namespace

// Columns are 246 + 30 = 276 apart after a margin of 30, so the third begins at 30 + 2 * 276 =
// 582.
VipLobbyLayer::VipLobbyLayer()
    : MachineStrip({.view = {0, winSize().height / 2 - 230, winSize().width, kStripHeight},
                    .margin = kItemGap,
                    .columnWidth = kItemWidth + kItemGap,
                    .rows = {50}}) {
    const Size window = winSize();
    ui::addImage(this, vipPicture("img_vmain_back.png"), window.center(), kBackdropZ);
    ui::addImage(this, vipPicture("img_vmain_back_top.png"), {window.width / 2, window.height - 135},
                 kBackdropZ);
    ui::addImage(this, vipPicture("img_vmain_back_coin.png"), {window.width / 2, 127}, kBackdropZ);

    const float headY = window.height - 135;
    const float dropDownX = window.width - 136;
    addAt(make<CVipSelectMenuLayer>(this), {dropDownX, headY - 218}, kDropDownZ);
    // The right end is at 70 + dropDownX - 190, which leaves 120 up to the drop-down's position.
    addTicker({70, headY - 22, dropDownX - 190, 44});

    for (const int type : catalogue().GetVipSlotList(false)) addMachine(type);
    // Comes after the loop, because the strip can arrange only items that it has.
    controlCurrentLayer(VIPMENU_POPULAR, 0);
}

void VipLobbyLayer::addMachine(int type) {
    const Money jackpot = catalogue().GetVIPSlotJackpotAmount(type);
    // A jackpot of exactly ten billion already counts as mega, with the other frame and the crown.
    const bool mega = jackpot >= kMegaJackpot;
    const auto frame = Sprite::create(vipPicture(mega ? "img_jpbox_mega.png" : "img_jpbox_high.png"));
    addRunningLights(frame);
    if (mega) ui::addImage(frame, vipPicture("img_jpbox_mega_crown.png"), ui::topOf(frame, -14));
    ui::addText(frame, "$ " + CMiscFunc::MakePriceString(jackpot), ui::bottomOf(frame, 236),
                {.size = 25, .font = ui::kBoldFont, .color = {255, 242, 0}, .box = {kItemWidth - 50, 32}});
    auto* face = frame->addAt(make<app::MachineFace>(type), ui::bottomOf(frame, 110));
    // The item wraps the whole frame, so the lights and the jackpot belong to the button. The face
    // is passed as well, because it lies deeper inside and the strip has to reach it to show the
    // download state.
    addItem(type, make<app::MachineItem>(frame), face);
}

void VipLobbyLayer::addTicker(const Rect& area) {
    addAt(NineSlice::create(vipPicture("img_vipnotice_txtline.png")), area.center(), kFrontZ)
        ->setContentSize(area.size());
    ui::addImage(this, vipPicture("img_vipnotice_label.png"), {area.x - 10, area.center().y}, kFrontZ + 1);

    // Cuts the text off at its edges. Its width is also where setAutoScrollAction lets the text
    // come in again.
    Node* view = addAt(ClipRectNode::create(), area.origin(), kFrontZ);
    view->setContentSize({area.width - 12, area.height});
    // Starts with its left end in the middle of the area, so the greeting can be read at once. The
    // scrolling relies on the left anchor, which makes x the text's left end.
    Label* label = ui::addText(view, greeting(), {area.width / 2, area.height / 2},
                               {.size = 19, .color = {255, 254, 162}, .anchor = kAnchorLeft});
    label->setShadow({1, -1});
    m_greeting = label;
    schedule(&VipLobbyLayer::setAutoScrollAction);
}

// Moves the text left by 1 a call. With a text 600 wide in a view 798 wide, x = -600 is still
// kept, but -601 is past the edge and the text starts again at 798, just outside on the right.
void VipLobbyLayer::setAutoScrollAction() {
    const float x = m_greeting->position().x - 1;
    m_greeting->setPositionX(x < -m_greeting->contentSize().width ? m_greeting->parent()->contentSize().width
                                                                  : x);
}

std::vector<int> VipLobbyLayer::GetDataSource(VIPMENUTAG tab) {
    switch (tab) {
        case VIPMENU_ALPHABET: return catalogue().GetAlphabetSlotSortList(true);
        case VIPMENU_NEWEST: return catalogue().GetVipNewestSlotList(true);
        case VIPMENU_JACKPOT: return catalogue().GetJackpotAmountSortList(true);
        case VIPMENU_POPULAR: return catalogue().GetVipSlotList(true);
        case VIPMENU_FAVORITE: break;
    }
    // The catalogue's favorites may include machines from outside this room, so only those in the
    // VIP list are kept, in the order of the favorites: 5, 9, 7 against a VIP list of 7, 5 gives
    // 5, 7.
    const std::vector<int> vip = catalogue().GetVipSlotList(true);
    std::vector<int> favorites = catalogue().GetFavoriteSlotList(true);
    std::erase_if(favorites, [&vip](int type) { return std::ranges::count(vip, type) == 0; });
    return favorites;
}

void VipLobbyLayer::controlCurrentLayer(VIPMENUTAG tab, int scrollType) {
    showOrder(GetDataSource(tab), tab == VIPMENU_FAVORITE, scrollType);
}

void VipLobbyLayer::OnClickSlotMenu(int type) {
    // Returns before selectMachine, so a machine that still needs its download is not selected.
    if (!packages().canPlayGame(type)) return CSlotDownloadPopup::show(type, nullptr);
    selectMachine(type);
    CVIPMachineSelectPopup::show(type, this);
}

void VipLobbyLayer::setEnterGameCallBack(int type) {
    m_lobbyDelegate.call(&CVipLayerDelegate::selectMenuCallback, this, "", type, true);
}

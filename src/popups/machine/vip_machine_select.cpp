/*
 * Lists a title's VIP machines in pages and passes the player's choice on to the delegate. Opening
 * the popup hides its panel and asks the server for the list; the reply fills m_machines, which is
 * sorted and then matched cell by cell with m_objects. Index i means the same machine in both
 * vectors, and a tap relies on that. A refresh or a change of sort runs the same path again and
 * reuses the cells. A failed request, whether the first or a refresh, closes the popup.
 */
#include "popups/machine/vip_machine_select.h"

#include <algorithm>
#include <utility>

#include "core/misc_func.h"
#include "core/slot_info_manager.h"
#include "popups/machine/vip_frame.h"
#include "ui/ani_node.h"
#include "ui/menu_buttons.h"
#include "ui/ui.h"

using namespace engine;

namespace {

constexpr double kRefreshPause = 14;  // seconds
constexpr Color kBusyTint{155, 155, 155};
constexpr Color kJackpotColor{255, 228, 0};
// A machine's pieces.
enum MachineTag { kJackpotBoxTag = 2, kLightsTag, kLightsOffTag, kBusyIconTag, kCabinetTag, kJackpotTextTag };
// The popup's: the box, its arrows, list, spinner and sort button, and the machines' menu; each machine
// in its item.
enum PanelTag {
    // Shares its value with kMachineTag, which does no harm because the box hangs on the popup and
    // a machine in its own menu item.
    kBoxTag = 1,
    kLeftArrowTag,
    kRightArrowTag,
    kListTag,
    kLoadingTag,
    kSortMenuTag,
    kSortTag,
    kMachinesTag,
    kMachineTag = 1
};

std::string picture(std::string_view name) {
    return std::string("common/vip/06.v_slot_machine select/").append(name);
}

CSlotInfoManager& catalogue() { return *CSlotInfoManager::sharedInstance(); }

}  // namespace

CVIPMachineObject::CVIPMachineObject(std::string_view machinePicture, bool hasJackpot)
    : m_hasJackpot(hasJackpot) {
    setContentSize({213, 390});
    m_jackpotBox = ui::addImage(this, picture("img_jpbox.png"), ui::bottomOf(this), 0, kJackpotBoxTag);
    m_jackpotBox->setAnchorPoint(kAnchorBottom);
    ui::addText(m_jackpotBox, "Loading...", ui::bottomOf(m_jackpotBox, 35),
                {.size = 22,
                 .font = ui::kBoldFont,
                 .color = kJackpotColor,
                 .box = {m_jackpotBox->contentSize().width, 35}})
        ->setTag(kJackpotTextTag);

    CCustomAniNode* running = addAt(CCustomAniNode::create(picture("machine_led/"), "machine_led.ccbi"),
                                    ui::centerOf(this, {10, -120}), 0, kLightsTag);
    running->runAnimationForSequenceNamed();
    m_lights = running;
    m_lightsOff = ui::addImage(this, picture("machine_led/img_machine_led_off.png"),
                               ui::centerOf(this, {0, -57}), 0, kLightsOffTag);
    m_cabinet = ui::addImage(this, machinePicture, ui::centerOf(this, {-1, -55}), 0, kCabinetTag);
    m_cabinet->setAnchorPoint(kAnchorBottom);
    m_busyIcon = ui::addImage(this, picture("img_machine_icon_off.png"), ui::centerOf(this, {25, -25}), 0,
                              kBusyIconTag);
    // Has to come last, since it touches the lights, the busy icon and the cabinet, which must all
    // exist by then.
    SetMachineAvailable(false);
}

void CVIPMachineObject::SetMachineInfo(const CMachineVO& machine) {
    m_machineInfo = machine;
    if (m_hasJackpot) {
        // Clears the "Loading..." text the first time and the old amount on each later call;
        // without this every refresh would draw new figures over the old ones.
        m_jackpotBox->removeAllChildren();
        const ui::TextStyle jackpot{
            .size = 25, .font = ui::kBoldFont, .color = kJackpotColor, .box = {213, 35}};
        ui::addText(m_jackpotBox, "$", {25, 35},
                    {.size = 25, .font = ui::kBoldFont, .color = kJackpotColor, .box = {153, 67}});
        ui::addText(m_jackpotBox, CMiscFunc::MakeUnitString(machine.jackpotAmount), {106, 35}, jackpot);
    } else if (auto* text = m_jackpotBox->childByTag<Label>(kJackpotTextTag)) {
        // The title has no jackpot.
        text->setText("NONE");
    }
    SetMachineAvailable(machine.isAvailable);
}

// The stored flag and the four pieces change together here, so what the machine shows agrees with
// what GetMachineInfo() reports.
void CVIPMachineObject::SetMachineAvailable(bool available) {
    m_machineInfo.isAvailable = available;
    m_lights->setVisible(available);
    m_lightsOff->setVisible(!available);
    m_busyIcon->setVisible(!available);
    m_cabinet->setColor(available ? kWhite : kBusyTint);
}

Ref<CVIPMachineSelectPopup> CVIPMachineSelectPopup::create(int gameType) {
    // A VIP machine under maintenance still opens: the VIP room lists those too.
    return catalogue().CheckClientHasSlot(gameType) ? make<CVIPMachineSelectPopup>(gameType) : nullptr;
}

void CVIPMachineSelectPopup::show(int gameType, CVIPMachineSelectPopupDelegate* delegate) {
    const Ref<CVIPMachineSelectPopup> popup = create(gameType);
    // create() gives null for a title this client lacks, and then nothing is shown.
    if (!popup) return;
    popup->setDelegateVipMachin(delegate);
    ui::popupManager().ShowPopup(popup, PopupKind::VipMachineSelect);
}

CVIPMachineSelectPopup::CVIPMachineSelectPopup(int gameType) : m_gameType(gameType) {
    m_panel =
        popups::addVipPanel(this, picture("title_selectmachine.png"),
                            {this, &CVIPMachineSelectPopup::OnClickCloseBtn}, {.titleAt = {435, 522.5f}});
    m_panel->setTag(kBoxTag);
    ui::addImage(m_panel, picture("bg_inbox.png"), {435, 247});
    ui::addText(m_panel, CMiscFunc::ToUpper(catalogue().GetSlotNameByType(gameType)),
                ui::topOf(m_panel, 160, -60),
                {.size = 32,
                 .font = ui::kBoldFont,
                 .color = {204, 204, 255},
                 .box = {600, 50},
                 .align = HAlign::Left});
    ui::addButton(m_panel, picture("btn_refesh.png"), ui::topRightOf(m_panel, {90, 160}),
                  ui::clicking({this, &CVIPMachineSelectPopup::OnClickRefresh}));
    addList({10, 20, 862, 400}, {191, 195}, 240, picture("img_arrow.png"));
    tagList(kListTag, kMachinesTag, kLeftArrowTag, kRightArrowTag);
    // Over the list's top edge; the button stands on its lower left corner, at the menu's origin.
    Menu* sortMenu = m_panel->addAt(Menu::create(), ui::topRightOf(m_panel, {330, 187}), 0, kSortMenuTag);
    m_sortButton =
        sortMenu->addAt(CVMButton::createWithImage(picture("btn_allmachine.png")), {}, 0, kSortTag);
    m_sortButton->setHandler(ui::clicking({this, &CVIPMachineSelectPopup::OnClickSortBtn}));
}

void CVIPMachineSelectPopup::OnOpen() {
    CPopupBase::OnOpen();
    // The box stays out of sight behind the spinner until the first reply has filled its list.
    m_panel->setVisible(false);
    ui::addSpinner(this, winSize().center(), 0, kLoadingTag);
    // The hidden panel has the only close button, so a failure must close the popup.
    ui::network().GetVIPMachineInfo(m_gameType, {this, &CVIPMachineSelectPopup::OnFirstReceiveMachineList,
                                                 &CVIPMachineSelectPopup::OnReceiveFailMachineList});
}

void CVIPMachineSelectPopup::OnClose() {
    // The exchange empties m_objects as it flushes, so no pointer to a cell is left here once the
    // list lets its cells go.
    for (CVIPMachineObject* machine : std::exchange(m_objects, {})) machine->FlushMachineInfo();
    // Covers the opening request as well as a refresh, as both ask for the same thing and have
    // handlers in this popup.
    ui::network().CancelRequest(net::Command::VipMachineInfo);
    CPopupBase::OnClose();
}

// Only the opening request ends here. The list is filled while the panel is still hidden, so it
// pops in complete; a refresh goes straight to OnReceiveMachineListData() and leaves the panel as
// it is.
void CVIPMachineSelectPopup::OnFirstReceiveMachineList(CPacketData& reply) {
    OnReceiveMachineListData(reply);
    removeChildByTag(kLoadingTag);
    m_panel->setVisible(true);
    m_panel->setScale(0.5f);
    m_panel->runAction(MakePoppingAction());
}

void CVIPMachineSelectPopup::OnReceiveMachineListData(CPacketData& reply) {
    m_machines.clear();
    for (int left = reply.ReadShortInt(); left > 0; --left) {
        CMachineVO machine{.machineIndex = reply.ReadInt(), .gameType = m_gameType};
        // The server sends how far the machine is taken: 0 means free, 1 or more means busy.
        machine.isAvailable = reply.ReadShortInt() < 1;
        machine.jackpotAmount = reply.ReadBigInt();
        // In a reply cut short, the machine just read may hold made-up values, so it is dropped
        // and those before it are kept.
        if (!reply.complete()) break;
        m_machines.push_back(machine);
    }
    // Goes through SetSort() with the present choice, so a refresh keeps the order the player
    // picked.
    SetSort(m_sort);
}

void CVIPMachineSelectPopup::SetSort(Sort sort) {
    m_sort = sort;
    m_sortButton->initWithImageFile(
        picture(sort == Sort::ByJackpot ? "btn_allmachine.png" : "btn_available.png"));
    SortMachineInfo();
    RefreshMachineInfo();
}

// The jackpot sort comes first and the split by availability keeps its order. Busy 900, free 300,
// busy 500 and free 100 become 900, 500, 300, 100 by jackpot, then free 300, free 100, busy 900,
// busy 500.
void CVIPMachineSelectPopup::SortMachineInfo() {
    SortByJackpotAmount();
    if (m_sort == Sort::FreeFirst) SortByAvailability();
}

void CVIPMachineSelectPopup::SortByJackpotAmount() {
    // A negative amount counts as 0, and equal jackpots keep the order they already had.
    std::ranges::stable_sort(m_machines, std::greater{}, [](const CMachineVO& machine) {
        return std::max<Money>(machine.jackpotAmount, 0);
    });
}

void CVIPMachineSelectPopup::SortByAvailability() {
    std::ranges::stable_partition(m_machines, &CMachineVO::isAvailable);
}

void CVIPMachineSelectPopup::RefreshMachineInfo() {
    // The machines already shown stay, so that their lights run on; only the count changes.
    const std::size_t count = m_machines.size();
    // Going from ten machines to seven, the last three are flushed and forgotten before
    // removeCellsFrom() drops their cells, because m_objects does not own them.
    for (; m_objects.size() > count; m_objects.pop_back()) m_objects.back()->FlushMachineInfo();
    removeCellsFrom(static_cast<int>(count));
    while (m_objects.size() < count) {
        const Ref<CVIPMachineObject> cell = CVIPMachineObject::create(
            catalogue().GetSlotMachineImgPathByType(m_gameType), catalogue().IsJackpotAvailable(m_gameType));
        cell->setTag(kMachineTag);
        m_objects.push_back(cell.get());
        addCell(cell);
    }
    for (std::size_t index = 0; index < count; ++index) m_objects[index]->SetMachineInfo(m_machines[index]);
    // A shorter list may no longer have the page that was in view.
    placeAtPage(GetCurrentPage());
    // Needed after every refresh, as cells may be new and the page may have moved.
    EnablePageInView();
}

void CVIPMachineSelectPopup::scrollViewEndScrollingAnimation(ScrollView* list) {
    CMachinePagesPopup::scrollViewEndScrollingAnimation(list);
    EnablePageInView();
}

void CVIPMachineSelectPopup::EnablePageInView() {
    // Pages count from 0: with four columns, page 2 would ask for 8 to 11, which ten machines cut
    // to 8 and 9.
    const int first = GetCurrentPage() * kColumnsPerPage;
    SetMachineClickEnable(false, 0, static_cast<int>(m_objects.size()) - 1);
    SetMachineClickEnable(true, first, first + kColumnsPerPage - 1);
}

void CVIPMachineSelectPopup::SetMachineClickEnable(bool enable, int from, int to) {
    // An empty list gives -1 here, so the loop does not run; the size is cast before the
    // subtraction because an unsigned 0 would wrap round.
    to = std::min(to, static_cast<int>(m_objects.size()) - 1);
    for (int index = from; index <= to; ++index)
        static_cast<MenuItem*>(m_objects[index]->parent())->setEnabled(enable);
}

// The opening request does not count, and the first refresh is taken whenever it comes: the clock counts
// from the game's start, so a first mark of 0 would lose a refresh made in its first seconds.
void CVIPMachineSelectPopup::OnClickRefresh() {
    const double now = CMiscFunc::GetTimer(true);
    // After a refresh at 100 seconds, a press at 114 is still ignored and one at 114.5 is taken.
    // The mark is set on asking, not on the reply.
    if (m_lastRefresh && now - *m_lastRefresh <= kRefreshPause) return;
    m_lastRefresh = now;
    ui::network().GetVIPMachineInfo(m_gameType, {this, &CVIPMachineSelectPopup::OnReceiveMachineList,
                                                 &CVIPMachineSelectPopup::OnReceiveFailMachineList});
}

// Takes a copy, so it does not depend on m_machines, which the next reply clears. The choice is
// recorded before the delegate is told to enter.
void CVIPMachineSelectPopup::EnterGame(CMachineVO machine) {
    if (!machine.isAvailable || !m_delegate) return;
    recordSlotChoice(machine, true);
    m_delegate->setEnterGameCallBack(m_gameType);
}

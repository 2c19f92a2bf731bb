#include "popups/machine/machine_select.h"

#include <algorithm>

#include "core/misc_func.h"
#include "core/slot_info_manager.h"
#include "core/user_info.h"
#include "ui/popup_manager.h"
#include "ui/waiting.h"

using namespace engine;

namespace {

constexpr Size kCellSize{170, 350};
constexpr Color kGold{255, 204, 0};
constexpr Color kCyan{0, 222, 255};
constexpr int kLetteringZ = 2;         // over the cell's pictures
constexpr int kAffordableSpins = 100;  // on all lines, for a bet level to be recommended

enum PanelTag { kPanelTag = 1, kListTag, kLeftArrowTag, kRightArrowTag, kBetTag };
enum CellTag { kCellTag = 0, kJackpotBoxTag = 2, kJackpotTextTag };

std::string picture(std::string_view name) { return std::string("common/popup/machineSelect/").append(name); }

CSlotInfoManager& catalogue() { return *CSlotInfoManager::sharedInstance(); }

bool inTutorial() { return CUserInfo::sharedInstance()->m_TutorialMode != 0; }

const char* videoPokerName(int game) {
    constexpr std::array kNames{"JACKS OR BETTER", "DEUCES WILD", "DOUBLE DUVIVO ZAVUD"};
    return game >= 1 && game <= std::ssize(kNames) ? kNames[game - 1] : "VIDEO POKER";
}

// Wider than its box, a text wraps and shrinks to fit.
ui::TextStyle lettering(float size, Color color, Size box, HAlign align = HAlign::Center,
                        int tag = Node::kNoTag) {
    const Vec2 anchor = align == HAlign::Left    ? kAnchorLeft
                        : align == HAlign::Right ? kAnchorRight
                                                 : kAnchorCenter;
    return {.size = size,
            .font = ui::kBoldFont,
            .color = color,
            .box = box,
            .align = align,
            .anchor = anchor,
            .z = kLetteringZ,
            .tag = tag};
}

}  // namespace

CMachineObject::CMachineObject(std::string_view imagePath, int level, bool hasJackpot, bool showLevel)
    : m_hasJackpot(hasJackpot) {
    setContentSize(kCellSize);
    Sprite* machine = ui::addImage(this, imagePath, ui::topOf(this));
    machine->setAnchorPoint(kAnchorTop);
    if (showLevel)
        ui::addImage(machine, picture(format("label_level_%02d.png", level % 5)), ui::bottomOf(machine, 25));
    m_jackpotBox = ui::addImage(this, picture("img_jackpot_box.png"), ui::bottomOf(this), 0, kJackpotBoxTag);
    m_jackpotBox->setAnchorPoint(kAnchorBottom);
    ui::addText(
        m_jackpotBox, "Loading...", ui::bottomOf(m_jackpotBox, 30),
        lettering(22, kGold, {m_jackpotBox->contentSize().width, 35}, HAlign::Center, kJackpotTextTag));
}

void CMachineObject::SetMachineInfo(int gameType, int machineIndex, int minLineBet, Money jackpot) {
    m_machineInfo = {.machineIndex = machineIndex,
                     .gameType = gameType,
                     .jackpotAmount = jackpot,
                     .minLineBet = minLineBet};
    m_jackpotBox->removeAllChildren();
    if (m_hasJackpot) {
        ui::addText(m_jackpotBox, "$", {25, 30}, lettering(22, kGold, {153, 67}));
        // The amount's box of 105 is centred on 85, and its text right-aligned in it.
        ui::addText(m_jackpotBox, CMiscFunc::MakeUnitString(jackpot), {85 + 105 / 2.f, 30},
                    lettering(22, kGold, {105, 35}, HAlign::Right));
    } else {
        ui::addText(
            m_jackpotBox, "NONE", ui::bottomOf(m_jackpotBox, 30),
            lettering(22, kGold, {m_jackpotBox->contentSize().width, 35}, HAlign::Center, kJackpotTextTag));
    }
}

Ref<CMachineSelectPopup> CMachineSelectPopup::create(int entryMode, int gameType) {
    // A machine under maintenance is still offered: the room's login tells whether it can be played.
    if (entryMode == core::kSlotGame && !catalogue().CheckClientHasSlot(gameType)) return nullptr;
    return make<CMachineSelectPopup>(entryMode, gameType);
}

void CMachineSelectPopup::show(int entryMode, int gameType, COnGameEnterDelegate* delegate,
                               PopupPriority priority) {
    const Ref<CMachineSelectPopup> popup = create(entryMode, gameType);
    if (!popup) return;
    popup->setMachinDelegate(delegate);
    ui::popupManager().ShowPopup(popup, PopupKind::MachineSelect, priority);
}

CMachineSelectPopup::CMachineSelectPopup(int entryMode, int gameType)
    : m_entryMode(entryMode), m_gameType(gameType) {
    // Every video-poker machine has a jackpot; the slot catalogue, which knows nothing of their numbers,
    // would have most of them show none.
    const bool hasJackpot = !isSlot() || catalogue().IsJackpotAvailable(gameType);
    addPoppingPanel(ui::kLargePanel, 0, kPanelTag);
    // Only its picture takes a tap, not the wider reach that close buttons often have.
    addCloseButton(ui::clicking({this, &CMachineSelectPopup::OnClickCloseBtn}))->setEasyTouch(false);
    addHeading(hasJackpot);
    addList({17, 63, 868, 380}, {205, 190}, 230, picture("img_arrow.png"), true);
    tagList(kListTag, Node::kNoTag, kLeftArrowTag, kRightArrowTag);

    const std::string image =
        isSlot() ? catalogue().GetSlotMachineImgPathByType(gameType) : "common/lobby_new/m_videopoker.png";
    for (int i = 0; i < kMachineCount; ++i) {
        const Ref<CMachineObject> cell =
            CMachineObject::create(image, i / kColumnsPerPage, hasJackpot, isSlot());
        cell->setTag(kCellTag);
        m_machines[i] = cell;
        addCell(cell);
    }
    // The tutorial's picture of the popup asks too, so that its cards show their jackpots and bets.
    initPost();
}

bool CMachineSelectPopup::isSlot() const { return m_entryMode == core::kSlotGame; }

void CMachineSelectPopup::addHeading(bool hasJackpot) {
    ui::addImage(m_panel, picture("title_select_themachine.png"), ui::topOf(m_panel, 50));
    Sprite* decoration = ui::addImage(m_panel, picture("deco.png"), ui::centerOf(m_panel, {0, -38}));
    if (hasJackpot)
        ui::addText(decoration, "CHECK THE JACKPOT AS WELL!", ui::bottomOf(decoration, 40),
                    lettering(28, kWhite, {400, 35}));

    constexpr float kNameX = -112;  // the centre of the name's box of 600
    constexpr float kLeft = kNameX - 300;
    const std::string name =
        isSlot() ? CMiscFunc::ToUpper(catalogue().GetSlotNameByType(m_gameType)) : videoPokerName(m_gameType);
    ui::addText(m_panel, name, ui::topOf(m_panel, 122, kLeft),
                lettering(28, kWhite, {600, 50}, HAlign::Left));
    // Centred 10 left of and 22 below the middle of the name's box, it runs from just before the name on.
    ui::addImage(m_panel, picture("img_txtline.png"), ui::topOf(m_panel, 144, kNameX - 10));
    if (isSlot()) {
        ui::addText(m_panel, "BET PER LINE", ui::topOf(m_panel, 170, kLeft),
                    lettering(28, kCyan, {600, 50}, HAlign::Left));
        // The value's box of 300 is centred 70 left of the middle.
        m_betText = ui::addText(m_panel, "$ ", ui::topOf(m_panel, 170, -70 - 150),
                                lettering(28, kGold, {300, 50}, HAlign::Left, kBetTag));
    }
    ui::addButton(m_panel, picture("btn_refresh.png"), ui::topRightOf(m_panel, {150, 140}),
                  ui::clicking({this, &CMachineSelectPopup::OnClickRefresh}));
}

void CMachineSelectPopup::initPost() {
    RequestMachineInfo();
    // The tutorial's picture shows the first page, and leaves the page to remember to the player's own
    // visits.
    if (inTutorial()) return placeAtPage(0);
    if (m_RecommendedPage >= 0) placeAtPage(m_RecommendedPage);
}

void CMachineSelectPopup::OnClose() {
    for (CMachineObject* machine : m_machines) machine->FlushMachineInfo();
    ui::network().CancelRequest(net::Command::MachineList);
    ui::network().CancelRequest(net::Command::MachineListExt);
    CPopupBase::OnClose();
}

// Pages

void CMachineSelectPopup::MoveToPage(int page) {
    CMachinePagesPopup::MoveToPage(page);
    m_RecommendedPage = limitedPage(page);
}

void CMachineSelectPopup::scrollViewDidScroll(ScrollView* list) {
    CMachinePagesPopup::scrollViewDidScroll(list);
    RefreshMinbetText(GetCurrentPage());
}

void CMachineSelectPopup::RefreshMinbetText(int page) {
    if (m_betText)
        m_betText->setText("$ " +
                           CMiscFunc::MakePriceString(m_machines[page * kColumnsPerPage]->GetMinbet()));
}

// The machines

void CMachineSelectPopup::RequestMachineInfo() {
    ui::network().GetMachineList(m_entryMode, m_gameType, {this, &CMachineSelectPopup::OnReceiveMachineList});
}

void CMachineSelectPopup::RequestMachineInfoExt() {
    ui::network().GetMachineListExt(m_entryMode, m_gameType,
                                    {this, &CMachineSelectPopup::OnReceiveMachineListExt});
}

std::vector<CMachineVO> CMachineSelectPopup::readMachines(CPacketData& reply) const {
    const auto count = static_cast<std::uint16_t>(reply.ReadShortInt());
    std::vector<CMachineVO> machines;
    machines.reserve(count);
    for (int n = 0; n < count; ++n) {
        CMachineVO machine = CMachineVO::create();
        machine.gameType = m_gameType;
        machine.machineIndex = reply.ReadInt();
        machine.minLineBet = reply.ReadInt();
        machine.jackpotAmount = reply.ReadBigInt();
        machines.push_back(machine);
    }
    return machines;
}

void CMachineSelectPopup::OnReceiveMachineList(CPacketData& reply) {
    const std::vector<CMachineVO> machines = readMachines(reply);
    // What is left over from whole sets could never be shown, and would keep the refresh from asking again.
    m_pendingMachines.insert(m_pendingMachines.end(), machines.begin() + std::ssize(machines) % kMachineCount,
                             machines.end());
    RefreshMachineInfo();
}

// The list runs level by level, so a set takes one group of machines out of each fifth of it.
void CMachineSelectPopup::OnReceiveMachineListExt(CPacketData& reply) {
    const std::vector<CMachineVO> machines = readMachines(reply);
    const int sets = static_cast<int>(machines.size()) / kMachineCount;
    for (int set = 0; set < sets; ++set) {
        for (int page = 0; page < kPageCount; ++page) {
            const auto group = machines.begin() + kColumnsPerPage * (set + page * sets);
            m_pendingMachines.insert(m_pendingMachines.end(), group, group + kColumnsPerPage);
        }
    }
    RefreshMachineInfo();
}

void CMachineSelectPopup::RefreshMachineInfo() {
    if (m_pendingMachines.empty()) return;
    for (int i = kMachineCount - 1; i >= 0; --i) {
        m_machines[i]->SetMachineInfo(m_pendingMachines.back());
        m_pendingMachines.pop_back();
    }
    if (m_RecommendedPage < 0 && !inTutorial()) {
        m_RecommendedPage = highestAffordablePage();
        placeAtPage(m_RecommendedPage);
    }
    RefreshMinbetText(GetCurrentPage());
}

int CMachineSelectPopup::highestAffordablePage() const {
    const Money lineBets = Money{catalogue().GetSlotSpinLineBetsByType(m_gameType)} * kAffordableSpins;
    for (int i = kMachineCount - 1; i > 0; --i) {
        if (CUserInfo::sharedInstance()->m_Coin >= lineBets * m_machines[i]->GetMinbet())
            return i / kColumnsPerPage;
    }
    return 0;
}

void CMachineSelectPopup::OnClickCloseBtn() { ClosePopup(); }

void CMachineSelectPopup::OnClickRefresh() {
    m_pendingMachines.empty() ? RequestMachineInfoExt() : RefreshMachineInfo();
}

void CMachineSelectPopup::EnterGame(CMachineVO machine) {
    if (!m_machinDelegate || machine.gameType == 0) return;
    if (isSlot()) {
        recordSlotChoice(machine, false);
    } else {
        CUserInfo::sharedInstance()->m_RoomNo = machine.machineIndex;
    }
    m_machinDelegate->callBackEnterGame(machine.gameType);
}

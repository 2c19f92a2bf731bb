/*
 * Builds the machine's screen and sets the values it plays by. init opens the room and subscribes
 * to the bet events, InitVal copies the title's data into members, and InitPost makes the nodes
 * from those members: cabinet, bet list, top bar, lines, texts and controls. The cabinet comes
 * before the lines, texts and controls because they hang on its layer and pictures, and the reels
 * are drawn once all of these stand. Places come from the boxes in m_Layout. The last two methods
 * add a step of their own before Room's.
 */
#include "popups/counter.h"
#include "slot/depths.h"
#include "slot/detail.h"
#include "slot/slot_base.h"
#include "slot/win_plate.h"

using namespace engine;

namespace {

// On the console's picture.
enum ConsoleDepth { kBetArea = 6, kBetButton, kFreeSpinPanel = 9 };

// Where a win's digits stand, centred, unless the title places them: a little right of the screen's middle.
constexpr Vec2 kWinCounterFoot{slot::kScreen.width / 2 + 23, 100};

// Symbols wider than their cell may reach this far out of the window's sides.
constexpr float kSideOverhang = 80;

// The classic set, for a title that brings none.
constexpr slot::SymbolArt kClassicSymbols[]{
    {1, "icon_classic_wild"},   {2, "icon_classic_scatter"}, {3, "icon_classic_three7"},
    {4, "icon_classic_seven"},  {5, "icon_classic_bell"},    {6, "icon_classic_barx3"},
    {7, "icon_classic_barx2"},  {8, "icon_classic_bar"},     {9, "icon_classic_lemon"},
    {10, "icon_classic_apple"}, {11, "icon_classic_cherry"}};
// Pays per unit of line bet, which getPayOut multiplies: an entry of 20 at a line bet of 100 comes
// to 2000. Symbol 2, the scatter, has no row here.
constexpr slot::PayTable kClassicPays{{1, {1, 20, 60, 0}},   {3, {1, 18, 54, 180}}, {4, {1, 15, 45, 150}},
                                      {5, {1, 12, 36, 120}}, {6, {1, 10, 30, 100}}, {7, {0, 8, 24, 80}},
                                      {8, {0, 7, 21, 70}},   {9, {0, 5, 15, 50}},   {10, {0, 5, 15, 50}},
                                      {11, {0, 5, 15, 50}}};

template <class T>
T* byCorner(T* node) {
    // Pictures are placed by the lower left corner of their layout box, so they must hang from
    // that corner too.
    node->setAnchorPoint(kAnchorBottomLeft);
    return node;
}

}  // namespace

// Room receives the reference before this class's own members are constructed, so its constructor
// may keep it but must not reach them through it.
CSlotBase::CSlotBase(const slot::Title& title) : Room(*this, title) {}

void CSlotBase::init() {
    OpenRoom();
    Observe(CSlotBetList::kSelected, [this] { OnUpdateBet(); });
    Observe("USER_BET_SELECT", [this](Object* item) { setBetBtn(item); });
    setMultiTouch(true);
    setTouchEnabled(true);
    after(1.5f, CMiscFunc::PurgeMemoryLite);
    schedule(&CSlotBase::Tick);
    InitVal();
    InitPost();
    // Not before, since a title's hooks need the nodes of its own InitPost.
    RedisplayReel();
    SetJackpotValue();
    UpdateBetLineCount();
    GreetPlayer(*m_MachineLayer);
    // Last of all, since Tick is scheduled above before the nodes of the machine exist.
    m_IsFrameLoopOn = true;
}

void CSlotBase::InitVal() {
    m_Layout = slot::Layout::load(m_Folder);
    m_ReelCount = m_Layout.reels;
    m_RowCount = m_Layout.rows;
    // A staggered layout has its own number of rows for each reel; otherwise the window is a plain
    // grid of m_ReelCount by m_RowCount.
    m_Window = m_Layout.isStaggered() ? m_Layout.shape() : slot::Window(m_ReelCount, m_RowCount);

    const slot::MachineData& data = machine();
    if (!data.strips.empty()) CopyReelArray(data.strips);
    m_Symbols = data.symbols.empty() ? kClassicSymbols : data.symbols;
    m_Pays = data.pays ? data.pays : &kClassicPays;
    m_PayLines = data.lines;
    // A count given by the title wins, then the number of cellLines, then that of lines: with
    // neither of the first two, 25 pay lines give 25.
    m_LineCount = data.betLines.value_or(
        static_cast<int>(data.cellLines.empty() ? data.lines.size() : data.cellLines.size()));
    m_Moduli = data.moduli;
    m_FreeSpinScatter = data.scatterThreshold;
    m_JackpotSymbol = data.jackpotSymbol;
    m_PartyCut = data.partyCut;
    m_MultiJackpotWeight = data.jackpotWeights;
    m_Motion = data.motion;
    m_StopStagger = m_Motion.stopStagger;
    m_AutoDelay = data.autoDelay;
    m_CanFastSpin = data.canFastSpin;

    const slot::MachineStyle& style = data.style;
    m_LineColor1 = style.lineColor1;
    m_LineColor2 = style.lineColor2;
    m_IsWinLineDrawer = style.lineDrawer.value_or(false);
    m_IsLineLamp = style.lineLamps;
    m_NoFreeSpinPanel = !style.freeSpinPanel;
    m_SpinSoundPath = Path(style.spinSound);
    m_WinLineDepth = style.lineDepth;
    m_BetListStyle = style.betList;
    m_HasBetButton = style.betButton;
    m_IsGameSlotFolder = style.appBetArea;
    m_PayoutFont = style.payoutFont;
}

void CSlotBase::InitPost() {
    BuildCabinet();
    BuildBetList();
    addChild(MakeTopBar(), slot::kTopBarDepth);
    if (m_IsWinLineDrawer) {
        makeWinLineDrawer();
        makeWinLineNumber();
    } else {
        // In this order, as SetWinLinePosition moves only the images that SetLineIndicator has
        // made.
        SetLineIndicator();
        SetWinLinePosition();
    }
    BuildTexts();
    BuildControls();
}

void CSlotBase::BuildCabinet() {
    m_MachineLayer = addChild(Node::create());
    const auto picture = [this](const char* file, const char* box, int z) {
        return byCorner(m_MachineLayer->addAt(Sprite::create(Path(file)), m_Layout.box(box).origin(), z));
    };
    m_BgBack = picture("bg_back.png", "back", slot::kReelBackDepth);
    m_BgFront = picture("bg_front.png", "front", slot::kFrameDepth);
    m_BgMenu = picture("bg_menu.png", "menu", slot::kFrameDepth);

    const Rect& window = m_Layout.window;
    // In the window's own coordinates: a window 600 wide is clipped from -80 over a width of 760,
    // so wide symbols keep their edges.
    Rect clip{-kSideOverhang, 0, window.width + 2 * kSideOverhang, window.height};
    // A cabinet that opens on only part of its outer rows gives the opening in its layout.
    if (m_Layout.has("reelClip")) {
        const Rect& opening = m_Layout.box("reelClip");
        // Turned from the machine's coordinates into the window's: an opening at y 90 in a window
        // at y 100 starts at -10.
        clip.y = opening.y - window.y;
        clip.height = opening.height;
    }
    m_ReelClip = m_BgBack->addAt(ClipRectNode::create(clip), window.origin() - m_BgBack->position(),
                                 slot::kReelsDepth);
    m_IconLayer = m_ReelClip->addChild(Node::create());
    // On the machine layer rather than under the clip, so icons here are not cut off at the
    // window's edge.
    m_IconLayer2 = AddWindowLayer(slot::kReelsDepth);
}

void CSlotBase::CreateBlackLayer() {
    if (m_DarkLayer) return;
    m_DarkLayer = addChild(ColorLayer::create({kBlack, 178}, slot::kScreen), slot::kPanelDepth);
}

void CSlotBase::BuildBetList() {
    MakeBetListBlackLayer();
    const Ref<CSlotBetList> list =
        m_HasDigitBetList ? Ref<CSlotBetList>(CSlotBetListExt::create(m_LineBet, m_Folder, m_BetListStyle))
                          : CSlotBetList::create(m_LineBet, m_Folder, m_BetListStyle);
    m_BetList = addAt(list, m_Layout.box("betList").center(), slot::kPanelDepth);
    ShowBetList(false);
}

void CSlotBase::BuildTexts() {
    const auto text = [this](const char* box) {
        return m_MachineLayer->addAt(CVMText::create(slot::detail::kTextFont, 28, {300, 35}, HAlign::Center,
                                                     VAlign::Center, {224, 225, 158}),
                                     m_Layout.has(box) ? m_Layout.box(box).center() : Vec2{},
                                     slot::kTextDepth);
    };
    m_JackpotText = text("jackpot");
    m_LineBetText = text("lineBet");
    m_TotalBetText = text("totalBet");
    // The text is made even without a place in the layout, so m_JackpotText is set either way; it
    // is only hidden.
    m_JackpotText->setVisible(m_Layout.has("jackpot"));

    Vec2 foot = kWinCounterFoot;
    if (m_Layout.has("winCounter")) {
        const Rect box = m_Layout.box("winCounter");
        foot = {box.center().x, box.y};
    }
    m_WinCounter = AddNumber(*this, m_PayoutFont, foot, slot::kWinCounterDepth);
    m_WinCounter->setVisible(false);
    // The height KeepWinClearOf returns to before it looks for a free row.
    m_WinCounterFoot = foot.y;
    CWinPlate::placeUnder(*m_WinCounter);
}

void CSlotBase::BuildControls() {
    // Boxes are in the machine's coordinates and children of m_BgMenu in its own: a centre at y 40
    // with the menu at y 10 becomes 30.
    const auto onConsole = [this](const char* box) {
        return m_Layout.box(box).center() - m_BgMenu->position();
    };
    const std::string betArea = m_IsGameSlotFolder ? "game/slot/" + m_Title.folder : m_Folder;
    m_BetTouchArea = m_BgMenu->addAt(MenuItemSprite::create(betArea + "/bet_toucharea.png", {},
                                                            betArea + "/bet_toucharea_disable.png", {}),
                                     onConsole("betTouch"), kBetArea);
    if (m_HasBetButton)
        m_BetButton =
            m_BgMenu->addAt(Sprite::create(Path("btn_bet.png")), onConsole("betButton"), kBetButton);

    m_ButtonMenu = m_BgMenu->addChild(Menu::create());
    m_PayTableButton = AddButton("btn_paytable", "payTableButton", [this] { OnPayTablePopup(); });
    m_AutoButton = AddButton("btn_auto", "autoButton", [this] {
        OnAutoPlayClick();
        ShowAutoState();  // also when the title refused the click
    });
    m_SpinButton = AddButton("btn_spin", "spinButton", [this] { OnSpinClick(); });

    // m_FreeSpinPanel is then not made here, which is why its users test it first. Controls meant
    // for every title must be added above this line.
    if (m_NoFreeSpinPanel) return;
    const auto panel =
        CSlotFreeSpin::create(0, m_Folder, m_Layout.box("freeSpinCaption").center(),
                              m_Layout.box("freeSpinNumber").center(), m_Title.machine.style.freeSpinDigits);
    m_FreeSpinPanel = m_BgMenu->addAt(panel, onConsole("freeSpinPanel"), kFreeSpinPanel);
    m_FreeSpinPanel->setVisible(false);
}

CVMButton* CSlotBase::AddButton(const std::string& sheet, std::string_view box, TapHandler onTap,
                                const std::string& frames) {
    // Without frames the sheet names them too: btn_spin reads btn_spin.plist and takes
    // btn_spin_01.png to btn_spin_03.png.
    const std::string& frame = frames.empty() ? sheet : frames;
    const auto button = CVMButton::createWithGroup(m_Folder, sheet + ".plist", frame + "_01.png",
                                                   frame + "_02.png", frame + "_03.png");
    button->setHandler(std::move(onTap));
    return m_ButtonMenu->addAt(button, m_Layout.box(box).origin() - m_BgMenu->position());
}

CVMMoneyObject* CSlotBase::AddNumber(Node& parent, const std::string& sheet, Vec2 foot, int z) const {
    auto* number = popups::addCounter(&parent, Path(sheet), foot, CVMMoneyObject::kPlain);
    number->setPositionY(foot.y);
    number->setZOrder(z);
    return number;
}

Ref<Animation> CSlotBase::createCCbi(const std::string& name, const std::string& folder) const {
    return slot::loadAnimation(name, Path(folder), slot::kAnimationResolution);
}

void CSlotBase::SetLoginData(const slot::LoginData& login) {
    // Needs BuildBetList to have run, since m_BetList is used without a test.
    m_BetList->SetUnitBet(login.baseBet, GetSlotLevel(login.baseBet));
    Room::SetLoginData(login);
}

void CSlotBase::prepareExit() {
    // Before Room's part, so the buttons take no tap while the machine is being left.
    m_ButtonMenu->setEnabled(false);
    Room::prepareExit();
}

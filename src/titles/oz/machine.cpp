/*
 * Describes the Oz machine to the room and builds its screen. title() supplies the reel strips,
 * pays, bets and preloaded pictures together with scene(), which makes the machine and hands it
 * the login once init() has succeeded. init() finds or makes the main screen's nodes by tag,
 * listens for the reels' begin and end notices, creates the reels, the payout and the win counter,
 * and starts the watch that runs with every frame. The login methods write into those reels and
 * that payout, so they must not run before init().
 */
#include "titles/oz/machine.h"

#include "core/resource_manager.h"
#include "core/win_ratio.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/notifications.h"
#include "hud/game_top.h"
#include "hud/super_free_spin.h"
#include "popups/counter.h"
#include "slot/layout.h"
#include "slot/pay_pages.h"
#include "slot/win_plate.h"

using namespace engine;

namespace oz {

namespace {

constexpr slot::SymbolArt kSymbols[]{
    {Dorothy, "icon/icon_oz_dorocy_wild"},
    {Scatter, "icon/icon_oz_scatter"},
    {kShoeX2, "icon/icon_oz_redshoe_wild"},
    {OzSymbol, "icon/icon_oz_oz_normal"},
    {Scarecrow, "icon/icon_oz_scarecrow"},
    {TinMan, "icon/icon_oz_tinman"},
    {Lion, "icon/icon_oz_lion"},
    {Toto, "icon/icon_oz_toto"},
    {Ace, "icon/icon_oz_a"},
    {King, "icon/icon_oz_k"},
    {Queen, "icon/icon_oz_q"},
    {Jack, "icon/icon_oz_j"},
    {FixedOz, "icon/icon_oz_fix_m"},
    {kFixedShoe, "icon/icon_oz_redshoe_fix_m"},
};

constexpr slot::MachineData kMachine{
    .strips = kBaseStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = kPayLines,
    .moduli = {.hitUp = 87, .hitDown = 73, .freeSpinUp = 1038, .freeSpinDown = 36, .freeSpinsAsHits = true},
    .scatterThreshold = kTriggeringScatters,
};

// Its own screen turns its own pages.
const slot::PayPages kPayPages{.count = 5, .singlePage = true};

// Higher depths are drawn over lower ones. The bonus back at 1 covers the normal back at 0 but
// stays under the reels at 2, and the bonus front at 4 covers the normal front at 3 but stays
// under the lines at 5. The counter and the top bar are ordered on the machine's own layer, the
// rest on the main screen.
constexpr int kTextDepth = 7;
constexpr int kBadgeDepth = 7;  // under the free spins' panel and the bet list
constexpr float kTextLift = 5;
constexpr int kMenuDepth = 6;
constexpr int kReelDepth = 2;
constexpr int kFrontDepth = 3;
constexpr int kBackDepth = 0;
constexpr int kBonusFrontDepth = 4;
constexpr int kBonusBackDepth = 1;
constexpr int kPanelDepth = 8;
constexpr int kEndPanelDepth = 9;
constexpr int kLineDepth = 5;
constexpr int kCounterDepth = 10;
constexpr int kTopBarDepth = 11;
constexpr Vec2 kCounterAt{slot::kScreen.width * 0.5f, 100};
constexpr float kAskSoon = 1.0f;

}  // namespace

const slot::Title& title() {
    // Built at the first call and kept, so the reference stays valid for the rest of the run.
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 27,
        .create = &ZEz::scene,
        .machine = kMachine,
        // The symbols' sheets, by name.
        .preload = {"icon/icon_oz_a.png", "icon/icon_oz_dorocy_wild.png", "icon/icon_oz_fix_m.png",
                    "icon/icon_oz_j.png", "icon/icon_oz_k.png", "icon/icon_oz_lion.png",
                    "icon/icon_oz_oz_fix.png", "icon/icon_oz_oz_normal.png", "icon/icon_oz_q.png",
                    "icon/icon_oz_redshoe_fix.png", "icon/icon_oz_redshoe_fix_m.png",
                    "icon/icon_oz_redshoe_wild.png", "icon/icon_oz_scarecrow.png", "icon/icon_oz_scatter.png",
                    "icon/icon_oz_tinman.png", "icon/icon_oz_toto.png"},
        .betLevels = {.bets = {500, 1'500, 5'000, 20'000}},
        .defaultRatios = {100, 98},
        .payPages = &kPayPages,
        .quirks = {.spendsBoostAtStop = true,
                   .keepsServerRatios = true,
                   .jackpotLeavesParty = true,
                   .adjustsAfterReports = true,
                   .reLoginSkipsParty = true},
    });
    return kTitle;
}

Ref<ZEz> ZEz::create(const slot::Title& title) {
    auto machine = make<ZEz>(title);
    // A machine whose init() fails is released here, and scene() passes the null on.
    return machine->init() ? machine : nullptr;
}

Ref<Scene> ZEz::scene(const slot::Title& title, const slot::LoginData& login) {
    const auto machine = create(title);
    if (!machine) return nullptr;
    // Only after init(), since taking the login uses m_Reel and m_Payout.
    machine->SetLoginData(login);
    return Scene::create(machine);
}

ZEz::ZEz(const slot::Title& title) : Room(*this, title) { m_LineCount = kLines; }

ZEz::~ZEz() {
    // Timers and actions hold callbacks that capture this machine, so they are stopped before its
    // members go.
    unscheduleAll();
    stopAllActions();
}

Ref<Animation> ZEz::readScene(std::string_view file) const {
    return Animation::create(Path(file), {.rootFolder = m_Folder + "/", .resolutionScale = 2});
}

bool ZEz::init() {
    OpenRoom();
    // A party's start and end reach this machine through its spins' replies; it keeps no party-end popup.
    for (const char* notice : {"USER_JACKPOTPARTY_START", "USER_JACKPOTPARTY_END"})
        NotificationCenter::instance().removeObserver(this, notice);
    Observe(ZEzReel::kBeginReel, [this] { receiveBeginReel(); });
    // Notices arrive before the frame's schedules run, so that a wait started in their handler would count
    // the notice's frame as its first. Handled from the schedules, still in that frame, the win's waits count
    // from the next one, as every other wait does.
    Observe(ZEzReel::kEndReel, [this] { after(0, [this] { receiveEndReel(); }); });

    m_MainScreen = addChild(readScene("SlotOz.ccbi"));
    m_BonusFrame = addChild(readScene("SlotOzBonus.ccbi"));
    for (auto [text, tag] : {std::pair{&m_JackpotText, kJackpotText}, std::pair{&m_LineBetText, kLineBetText},
                             std::pair{&m_TotalBetText, kTotalBetText}}) {
        *text = m_MainScreen->childByTag<Label>(tag);
        // A label missing from the scene is made under the same tag, so the three text pointers
        // are never null afterwards.
        if (!*text) {
            *text = m_MainScreen->addChild(Label::create("", "font/Arial Rounded MT Bold.ttf", 22), 0, tag);
        }
        (*text)->setPositionY((*text)->position().y + kTextLift);
        (*text)->setZOrder(kTextDepth);
    }
    bindButtonMenu();

    // Finds a node of the main screen or adds an empty one under that tag, and sets its depth
    // either way. The bonus stage relies on this: it looks up kBonusFront and kBonusBack by tag
    // and uses them without a null check.
    const auto held = [this](int tag, int z) {
        Node* node = m_MainScreen->childByTag<Node>(tag);
        if (!node) node = m_MainScreen->addChild(Node::create(), z, tag);
        node->setZOrder(z);
        return node;
    };
    m_ReelHolder = held(kReelHolder, kReelDepth);
    held(kDecoFront, kFrontDepth);
    held(kDecoBack, kBackDepth);
    held(kBonusFront, kBonusFrontDepth)->setVisible(false);
    held(kBonusBack, kBonusBackDepth)->setVisible(false);
    m_FreeSpinPanel = held(kFreeSpinPanel, kPanelDepth);
    m_FreeSpinPanel->setVisible(false);
    m_LineLayer = held(kLineLayer, kLineDepth);
    m_FreeSpinEndPanel = held(kFreeSpinEndPanel, kEndPanelDepth);
    m_FreeSpinEndPanel->setVisible(false);

    const auto gauge =
        ProgressTimer::create(Sprite::create(Path("reel_bonus.png")), ProgressTimer::Type::Bar);
    gauge->setPercentage(0);
    // A midpoint at the bottom and a change rate in height alone make the bar grow upwards at its
    // full width. At 0 percent nothing of it is seen.
    gauge->setMidpoint({0, 0});
    gauge->setBarChangeRate({0, 1});
    gauge->setAnchorPoint({0, 0});
    gauge->setPosition(0, 0);
    m_RespinGauge = m_LineLayer->addChild(gauge);

    MakeBetListBlackLayer();
    m_BetList = held(kBetList, kPanelDepth);
    m_BetList->setVisible(false);
    // The menu may be missing from the scene. It starts disabled so that the hidden list takes no
    // touches, and its options carry the tags from 1 to kBetChoices.
    m_BetListMenu = m_BetList->childByTag<Menu>(50);
    if (m_BetListMenu) {
        m_BetListMenu->setEnabled(false);
        for (int tag = 1; tag <= slot::kBetChoices; ++tag) {
            if (auto* option = m_BetListMenu->childByTag<MenuItem>(tag))
                option->setHandler({this, [this](Node* item) { onTouchBetSubBtn(item); }});
        }
    }

    addChild(MakeTopBar(), kTopBarDepth);

    const auto reel = ZEzReel::create(*this);
    // The one failure that init() reports; nothing below could work without reels.
    if (!reel) return false;
    reel->setPosition(0, 0);
    m_Reel = m_ReelHolder->addChild(reel, m_ReelHolder->zOrder());
    m_Payout = make<ZEzPayout>(1000);

    m_WinCounter = popups::addCounter(this, Path("payout_num"), kCounterAt, CVMMoneyObject::kPlain);
    m_WinCounter->setPositionY(kCounterAt.y);  // its digits stand on that line, clear of the jackpot's meter
    m_WinCounter->setZOrder(kCounterDepth);
    m_WinCounter->setVisible(false);
    CWinPlate::placeUnder(*m_WinCounter);  // over the frame's lower border

    m_UpdateState = kIdle;
    // An interval of 0 runs this every frame. A win counts as shown as soon as the counter is
    // visible with more than zero on it.
    schedule("feature", 0, [this](float) {
        WatchFeature();
        if (m_WinCounter->isVisible() && m_WinCounter->value() > 0) MarkWinShown();
        WatchSpin();
    });
    PlayBackgroundMusic("oz_bg.mp3");
    setMultiTouch(true);
    setTouchEnabled(true);
    GreetPlayer(*m_MainScreen);
    if (m_SuperFreeSpinBadge) m_SuperFreeSpinBadge->setZOrder(kBadgeDepth);
    // A granted event starts its first spin by itself after a second, and startEventSpin() then
    // waits for any popup to close.
    if (IsSuperFreeSpin()) after(kAskSoon, [this](float) { startEventSpin(); });
    return true;
}

// The scene's menu. Should the file be missing, unseen items stand in, so that the machine still plays.
void ZEz::bindButtonMenu() {
    m_ButtonMenu = m_MainScreen->childByTag<Menu>(kButtonMenu);
    if (!m_ButtonMenu) m_ButtonMenu = m_MainScreen->addChild(Menu::create(), kMenuDepth, kButtonMenu);
    // After this loop each of the four tags has an item, if only an empty one without a picture.
    for (const int tag : {kSpinButton, kBetButton, kAutoButton, kPayTableButton}) {
        if (!m_ButtonMenu->itemByTag(tag)) m_ButtonMenu->addChild(MenuItem::create({}, {}), 0, tag);
    }
    m_ButtonMenu->setZOrder(kMenuDepth);
    // Ties the handler to this machine and returns the item, which the caller keeps for enabling
    // the buttons and for the room's queries.
    const auto bind = [this](int tag, auto handler) {
        auto* item = m_ButtonMenu->childByTag<MenuItem>(tag);
        if (item) item->setHandler({this, handler});
        return item;
    };
    m_SpinItem = bind(kSpinButton, [this](Node*) { onTouchSpin(); });
    m_BetItem = bind(kBetButton, [this](Node*) { onTouchBet(); });
    m_AutoItem = bind(kAutoButton, [this](Node*) { onTouchAutoSpin(); });
    m_PayTableItem = bind(kPayTableButton, [this](Node*) { onTouchPayTable(); });
}

void ZEz::SetLoginData(const slot::LoginData& login) {
    // The room takes the login first, because the ratios and the bet texts below are worked out
    // from its values.
    Room::SetLoginData(login);
    m_Reel->SlotProfitAdjust(nullptr, m_GameSubType, m_BoostBalance);
    OnUpdateBet_first();
}

void ZEz::TakeRoomValues(const slot::LoginData& login) {
    Room::TakeRoomValues(login);
    m_FourWildJackpot = login.roomOption2;
    m_Reel->m_JackpotFourWild = m_FourWildJackpot;
    // The reels get the option as it came, while the payout needs only to know whether it is 1.
    m_Payout->m_bJackpotFourWild = m_FourWildJackpot == 1;
    const bool adjusted = CWinRatio::sharedInstance()->IsSlotJackpotRatioAjust(login.jackpotCheckValue,
                                                                               login.jackpotCheckTotal);
    // With a divisor of 3, any option other than 1 gives a thinning of 3. Option 1 gives 1, which
    // means no thinning, unless the ratio check asks for an adjustment; then it is 3 again.
    const bool thinned = (m_JackpotDivisor >= 2 && m_FourWildJackpot != 1) || adjusted;
    m_Reel->m_JackpotThinning = thinned ? m_JackpotDivisor : 1;
}

// The multiply count-up: its rest comes two seconds after the counter has stopped.
void ZEz::update(float /*dt*/) {
    // Does nothing until the counter has reached its amount. The state and the update are then
    // ended first, so that hideWinMoney() is scheduled once for each count-up.
    if (m_UpdateState != kCountingMultiply || m_WinCounter->ischangevalue()) return;
    m_UpdateState = kIdle;
    unscheduleUpdate();
    scheduleOnce(&ZEz::hideWinMoney, 2.0f);
}

}  // namespace oz

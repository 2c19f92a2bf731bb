/*
 * Opens a slot machine's room against the test server, plays it frame by frame and checks money,
 * timing and drawing from outside. Opening a room logs in, puts up its scene and hooks two
 * callbacks, which fill `traces` as a spin is traced and `finished` as it ends. The measuring
 * methods note the size of one of these lists, or a frame count, before they play on, and then
 * look at what was added. Spins are started and carried through by a pilot made for the call, and
 * a pilot that gives up ends the test with an exception. A room must be open before any method
 * that plays, and the server's account is what the client's figures are held against.
 */
#include "tests/support/machine/machine.h"

#include <sstream>

#include "core/free_spins.h"
#include "core/notification_center.h"
#include "core/resource_manager.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/menu.h"
#include "hud/game_top.h"
#include "hud/ports.h"
#include "hud/super_free_spin.h"
#include "slot/pay_table.h"
#include "slot/slot_base.h"
#include "ui/money_object.h"
#include "ui/popup_manager.h"
#include "ui/text.h"

namespace test {
namespace {

// A hidden node cuts off its whole branch, so a counter under a hidden parent is left out even
// when its own flag says visible. The amounts come in tree order, parent before children.
void collectAmounts(const engine::Node& node, std::vector<Money>& amounts) {
    if (!node.isVisible()) return;
    if (const auto* counter = dynamic_cast<const CVMMoneyObject*>(&node)) amounts.push_back(counter->value());
    for (const auto& child : node.children()) collectAmounts(*child, amounts);
}

// Unlike a failed assertion, this also ends the test's body.
void require(bool condition, const std::string& otherwise) {
    if (!condition) throw std::runtime_error(otherwise);
}

}  // namespace

MachineStage::MachineStage() {
    setChips(kChips);
    hud::ports().returnToLobby = [this] { hasLeft = true; };
}

// The order matters: the package has to be there before its pictures are loaded, and the scene is
// built from the login the server answers with. May be called again after leaving, for the same
// title or another.
void MachineStage::open(const slot::Title& title, int roomNumber) {
    ResourceManager& packages = *ResourceManager::sharedInstance();
    packages.checkResource();
    if (!packages.canPlayGame(title.gameType)) packages.downloadSlot(title.gameType, false);
    require(waitUntil([&] { return packages.canPlayGame(title.gameType); }), "no package for " + title.name);
    EXPECT_FALSE(title.preload.empty());
    for (const std::string& picture : title.preload) {
        engine::TextureCache::instance().load(
            ResourceManager::applyResourcePath(title.folder + "/" + picture));
    }

    user().m_GameKind = core::kSlotGame;
    user().m_GameType = title.gameType;
    user().m_RoomNo = roomNumber;
    std::optional<slot::LoginData> login;
    // The reply is written into a local by reference, so settle() has to come before it is read. A
    // login still empty after that is taken as a refusal.
    network().SlotLogin(roomNumber, title.gameType, net::Reply::ownerless([&](CPacketData& reply) {
                            login = slot::LoginData::read(reply);
                        }));
    settle();
    require(login.has_value(), "the server refused the room");

    m_scene = title.scene(*login);
    ui::popupManager().changeScene(m_scene);
    step();
    // The current room is looked up after the new scene is in place and a frame has run. The
    // callbacks belong to this room object, so they are hooked again at each opening, while
    // `traces` and `finished` carry on from earlier rooms.
    m_room = slot::Room::current();
    m_room->m_OnSpinTraced = [this](const slot::SpinTrace& trace) { traces.push_back(trace); };
    m_room->m_OnSpinOver = [this](const slot::SpinTrace& trace) { finished.push_back(trace); };
    // Cleared last, since a flag left over from an earlier room would let the next leave() return
    // before the machine was left.
    hasLeft = false;
}

// Plays until the badge pointer is null and remembers whether it was visible on the way. With no
// badge at the first look the answer is false.
bool MachineStage::eventBadgeShownUntilItEnds() {
    bool shown = false;
    playUntil([&] {
        const CSuperFreeSpin* badge = room().m_SuperFreeSpinBadge;
        shown = shown || (badge && badge->isVisible());
        return badge == nullptr;
    });
    return shown;
}

// open() leaves whatever the machine begins with still running; this plays it through to rest.
// Call open() alone to look at the opening itself.
void MachineStage::enter(const slot::Title& title, int roomNumber) {
    open(title, roomNumber);
    playOut();
}

// Only the returnToLobby port sets `hasLeft`, so the wait proves that the exit went through. The
// settle() lets outstanding messages finish before a caller compares the books. The scene and room
// pointers stay as they were.
void MachineStage::leave() {
    engine::NotificationCenter::instance().post("USER_EXIT_GAME");
    EXPECT_TRUE(waitUntil([this] { return hasLeft; }));
    settle();
}

// Leaves first, while the room still stands, then replaces its scene by an empty one. Both
// pointers are null afterwards, so nothing may use room() until the next open().
void MachineStage::closeMachine() {
    leave();
    ui::popupManager().changeScene(engine::Scene::create());
    m_scene = nullptr;
    m_room = nullptr;
    step();
}

// Replays the same situation, leaving one frame later on each pass: pass 0 leaves straight after
// `upTo`, pass 1 a frame later. It ends with the first pass that runs out of frames. If the
// machine rests after 40 steps, passes 0 to 40 step their full number; pass 41 stops at 40, is
// still checked, and is the last.
void MachineStage::expectWinsKeptLeavingAtAnyFrame(const slot::Title& title,
                                                   const std::function<void()>& upTo) {
    for (int frame = 0; !HasFailure(); ++frame) {
        // On the first pass the caller's open machine is used; later passes find it left and open
        // it anew.
        if (hasLeft) open(title);
        traces.clear();
        const Money won = account().won;
        upTo();
        const std::size_t spins = traces.size();
        int stepped = 0;
        // Stops early when another spin is traced or the machine rests, so a pass does not run on
        // into later spins.
        for (; stepped < frame && traces.size() == spins && !room().IsAtRest(); ++stepped) step();
        Money traced = 0;
        for (const slot::SpinTrace& trace : traces) traced += trace.lineWin;
        leave();
        EXPECT_EQ(account().won - won, traced) << "left " << frame << " frames in";
        EXPECT_EQ(Money{user().m_Coin}, account().balance()) << "left " << frame << " frames in";
        if (stepped < frame) return;
    }
}

// The rows are looked up on the strips when the spin asks for its stops, so a window that is not
// there throws from within the spin and not from this call.
void MachineStage::forceWindow(Rows rows) {
    room().ScriptSpin([picture = slot::Window::fromRows(rows)](const slot::Strips& strips) {
        const auto stops = strips.findStops(picture);
        require(stops.has_value(), "the forced window is not on the strips");
        return *stops;
    });
}

void MachineStage::forceStops(const slot::Stops& stops) {
    room().ScriptSpin([stops](const slot::Strips&) { return stops; });
}

// Searches for stops whose window satisfies `wanted`, by drawing pseudo-random stops from a fixed
// seed, so the same strips and condition give the same stops on every run. It gives up after
// 4,000,000 tries.
void MachineStage::forceWhere(std::function<bool(const slot::Window&)> wanted, int rows, bool required) {
    room().ScriptSpin([wanted = std::move(wanted), rows, required](const slot::Strips& strips) {
        std::uint32_t draw = 12345;
        for (int tries = 0; tries < 4'000'000; ++tries) {
            slot::Stops rests{};
            for (int reel = 0; reel < strips.reels(); ++reel) {
                // Unsigned arithmetic wraps, as the generator needs. The upper 16 bits are used
                // because the low bits of such a generator repeat quickly. The first draw is
                // 3,554,416,254, whose upper half is 54,236; on a strip of 30 that gives stop 26.
                draw = draw * 1'103'515'245u + 12'345u;
                rests[reel] =
                    static_cast<int>((draw >> 16) % static_cast<std::uint32_t>(strips.length(reel)));
            }
            if (wanted(strips.window(rests, rows))) return rests;
        }
        // A failure is recorded, but the spin still goes on with all stops at 0. When the window
        // is not required, that fallback is silent.
        if (required) ADD_FAILURE() << "no such window on the strips";
        return slot::Stops{};
    });
}

// Counts the nodes visited before this one, parents before children. With a root holding A and B,
// and A holding A1, the places are root 0, A 1, A1 2 and B 3. Places can be compared only within
// one tree.
int MachineStage::drawnAt(const engine::Node& node) {
    const engine::Node* root = &node;
    while (root->parent()) root = root->parent();
    int at = 0;
    const auto find = [&](const auto& self, const engine::Node& from) -> bool {
        if (&from == &node) return true;
        ++at;
        return std::ranges::any_of(from.childrenView(),
                                   [&](const auto& child) { return self(self, *child); });
    };
    return find(find, *root) ? at : -1;
}

// A hidden branch passes whatever its place. A node without width or height is not measured
// itself, but its children are. Touching the area's edge counts as within.
bool MachineStage::drawnWithin(const engine::Node& node, const engine::Rect& area) {
    if (!node.isVisible()) return true;
    const engine::Rect box = node.worldBoundingBox();
    if (box.width > 0 && box.height > 0 &&
        (box.x < area.x || box.y < area.y || box.maxX() > area.maxX() || box.maxY() > area.maxY()))
        return false;
    return std::ranges::all_of(node.children(), [&](const auto& child) { return drawnWithin(*child, area); });
}

// Reads the picture file again and counts the pixels of the sprite's texture rectangle with alpha
// above 200: 75 of 100 gives 0.75. A missing texture, an unreadable file and an empty rectangle
// give 0 as well, so 0 alone does not tell them apart.
double MachineStage::solidShare(const engine::Sprite& sprite) {
    if (!sprite.texture()) return 0;
    const auto bytes = engine::Files::instance().readAsset(sprite.texture()->path());
    const std::optional<engine::Image> pixels = bytes ? engine::Image::decode(*bytes) : std::nullopt;
    if (!pixels) return 0;
    const engine::Rect shown = sprite.textureRect();
    int solid = 0, all = 0;
    // The rectangle's edges are cut to whole pixels, so 2.5 to 5.5 covers 2, 3 and 4. Pixels past
    // the picture's edge are left out of the total too.
    for (int y = static_cast<int>(shown.y); y < static_cast<int>(shown.maxY()) && y < pixels->height(); ++y) {
        for (int x = static_cast<int>(shown.x); x < static_cast<int>(shown.maxX()) && x < pixels->width();
             ++x) {
            ++all;
            solid += pixels->at(x, y).a > 200;
        }
    }
    return all == 0 ? 0 : static_cast<double>(solid) / all;
}

// Settles first, so that a win still on its way from earlier play is not counted here. The result
// is what the server's account won until the machine rests, including any free spins the spin led
// to.
Money MachineStage::spin() {
    settle();
    const Money before = account().won;
    startSpin();
    playOut();
    expectBooksAgree();
    return account().won - before;
}

void MachineStage::play(int spins) {
    for (int i = 0; i < spins && !HasFailure(); ++i) spin();
}

void MachineStage::startSpin() { require(slot::Pilot(*this, room()).startSpin(), "no spin starts"); }

// Throws when the pilot gives up, so after it returns a caller may rely on `done` having been
// reached.
void MachineStage::playUntil(const std::function<bool()>& done) {
    require(slot::Pilot(*this, room()).playUntil(done), "the machine is stuck in " + room().CurrentFeature());
}

// `beneath` runs while the popup is still up. Afterwards every popup is removed, including any the
// machine itself put up meanwhile.
void MachineStage::underAPopup(float seconds, const std::function<void()>& beneath) {
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    wait(seconds);
    beneath();
    ui::popupManager().RemoveAllPopup();
}

// The free spins must be set up beneath the popup while no further spin is traced: the first of
// them has to wait until it closes.
void MachineStage::expectFreeSpinsSetUpUnderAPopup(float seconds) {
    const std::size_t spins = traces.size();
    underAPopup(seconds, [&] {
        EXPECT_TRUE(room().m_FreeSpinMode);
        EXPECT_EQ(traces.size(), spins);
    });
    playOut();
    expectBooksAgree();
}

// After `seconds` under the popup the counter must show the whole win and the user's coins must
// match the room's balance. The cast to a reference throws for a room that is not a CSlotBase.
void MachineStage::expectWinCountedInUnderAPopup(float seconds) {
    underAPopup(seconds, [this] {
        const auto& machine = dynamic_cast<const CSlotBase&>(room());
        EXPECT_EQ(machine.m_WinCounter->value(), machine.m_LastWin);
        EXPECT_EQ(user().m_Coin, machine.Balance());
    });
}

float MachineStage::betEntryGap(const std::string& shot) {
    auto& slot = dynamic_cast<CSlotBase&>(room());
    slot.OnSpinathonHide();
    slot.ShowBetList(true);
    wait(1);
    screenshot(shot);
    const engine::Node* first = slot.m_BetList->Item(0);
    const engine::Node* second = slot.m_BetList->Item(1);
    // The distance between two neighbours less the first one's width: entries at x 0 and 130, 120
    // wide, give 10. A negative gap means they overlap.
    const float gap = second->position().x - first->position().x - first->contentSize().width;
    slot.ShowBetList(false);
    return gap;
}

bool MachineStage::buttonsEnabledUnderTheDropDown() {
    auto& slot = dynamic_cast<CSlotBase&>(room());
    tap(slot.m_TopBar->childByTag(CTopBaseinterface::kMenuTag)->childByTag(TOPTAG_OPTION));
    EXPECT_TRUE(slot.m_TopBar->getOptionButtonState());
    // Runs the button check by hand while the menu is down, so the answer is for that state. The
    // drop-down is not closed again here.
    slot.CheckButtonStatus();
    return slot.m_SpinButton->isEnabled() && slot.m_AutoButton->isEnabled();
}

// Checks the control's state, the picture it shows and what a tap does, since any of them could be
// wrong while the others hold.
void MachineStage::expectBetHeldAtRest() {
    auto& slot = dynamic_cast<CSlotBase&>(room());
    const Money lineBet = slot.m_LineBet;
    EXPECT_FALSE(slot.m_BetTouchArea->isEnabled());
    const auto* control = dynamic_cast<const engine::MenuItemSprite*>(slot.m_BetTouchArea);
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->disabledImage()->isVisible());
    EXPECT_FALSE(control->normalImage()->isVisible());
    EXPECT_TRUE(slot.IsAtRest());
    tap(slot.m_BetTouchArea);
    EXPECT_FALSE(slot.m_BetList->isVisible());
    EXPECT_EQ(slot.m_LineBet, lineBet);
}

// Takes the counter's position as the row's start and adds half its scaled width: at x 400, a row
// 120 wide at scale 0.5 has its middle at 430. The counter keeps showing `win` afterwards.
engine::Vec2 MachineStage::winCounterRowMiddle(Money win) {
    auto& slot = dynamic_cast<CSlotBase&>(room());
    slot.DisplayWinMoney(win);
    const CVMMoneyObject& counter = *slot.m_WinCounter;
    const engine::Vec2 at = counter.parent()->convertToWorldSpace(counter.position());
    return {at.x + static_cast<float>(counter.rowWidth()) * counter.scaleX() / 2, at.y};
}

std::pair<engine::Vec2, engine::Vec2> MachineStage::jackpotHintAfterChoosing(int entry) {
    auto& slot = dynamic_cast<CSlotBase&>(room());
    tap(slot.m_BetTouchArea);
    EXPECT_TRUE(slot.m_BetList->isVisible());
    // The choice is made by setting the selected bet and posting the list's own notification, not
    // by tapping the entry. If the hint then lacks its two children, the test is failed and a pair
    // of default points returned.
    slot.m_BetList->m_SelectedBet = slot.m_BetList->BetAt(entry);
    core::post(CSlotBetList::kSelected);
    settle();
    const engine::Node* hint = slot.m_JackpotHint;
    if (!hint || hint->children().size() != 2) {
        ADD_FAILURE() << "no jackpot share shows";
        return {};
    }
    return {hint->convertToWorldSpace(hint->children()[0]->position()),
            hint->convertToWorldSpace(hint->children()[1]->position())};
}

void MachineStage::expectFreeSoonAfterALongPopup() {
    const auto& director = engine::Director::instance();
    ASSERT_TRUE(waitUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }, 10));
    wait(6);
    // Had the popup gone during the wait, the check below would say nothing about a long one.
    ASSERT_TRUE(ui::popupManager().IsExistPopup(PopupKind::BigWin));
    playUntil([] { return !ui::popupManager().IsExistPopup(); });
    const std::uint64_t closed = director.frameCount();
    playUntil([this] { return !room().IsBusy(); });
    // One second's worth of frames at most, counted from the first moment without a popup.
    EXPECT_LE(director.frameCount() - closed, std::uint64_t{engine::kFramesPerSecond});
    playOut();
}

std::uint64_t MachineStage::framesToSpinAfterALongPopup() {
    const auto& director = engine::Director::instance();
    require(waitUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }, 20), "no big win");
    wait(6);
    playUntil([] { return !ui::popupManager().IsExistPopup(); });
    const std::uint64_t closed = director.frameCount();
    // Read once the popup is gone, so a spin paid for earlier does not end the count.
    const int paid = room().m_SpinsPaidFor;
    playUntil([this, paid] { return room().m_SpinsPaidFor > paid; });
    return director.frameCount() - closed;
}

int MachineStage::framesFreeAfterPopupHeld(float seconds) {
    const auto& director = engine::Director::instance();
    require(waitUntil([] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); }, 20), "no big win");
    wait(seconds);
    require(ui::popupManager().IsExistPopup(PopupKind::BigWin), "the big win's popup closed by itself");
    playUntil([] { return !ui::popupManager().IsExistPopup(); });
    const std::uint64_t closed = director.frameCount();
    // Steps plain frames instead of using the pilot, so the machine gets free by itself. The limit
    // is 20 seconds of frames; a machine still busy by then shows as a count of about that size.
    for (int frames = 0; room().IsBusy() && frames < 20 * engine::kFramesPerSecond; ++frames) step();
    const auto frames = static_cast<int>(director.frameCount() - closed);
    playOut();
    return frames;
}

// The three figures follow on from one another: frames from the trace to the popup, from the popup
// to the credit, and from its closing until the machine is free. The first two may be off by 2, so
// an expected 40 accepts 38 to 42.
void MachineStage::expectBigWinCreditedUnderItsPopup(int toPopup, int toCredit, int afterClose) {
    const auto framesUntil = [this](const std::function<bool()>& done) {
        constexpr int kAtMost = 1200;
        int frames = 0;
        // A condition that never comes true gives 1200, which then fails the comparison unless a
        // figure near that was expected.
        for (; !done() && frames < kAtMost; ++frames) step();
        return frames;
    };
    const auto isBigWinOpen = [] { return ui::popupManager().IsExistPopup(PopupKind::BigWin); };
    const std::size_t traced = traces.size();
    framesUntil([&] { return traces.size() > traced; });
    EXPECT_NEAR(framesUntil(isBigWinOpen), toPopup, 2);
    EXPECT_NEAR(framesUntil([this] { return user().m_Coin == room().Balance(); }), toCredit, 2);
    EXPECT_TRUE(isBigWinOpen());
    playUntil([] { return !ui::popupManager().IsExistPopup(); });
    EXPECT_LE(framesUntil([this] { return !room().IsBusy(); }), afterClose);
    playOut();
}

// Call it right after starting a spin. It tries a press on the spin button frame after frame and
// returns the frame, counted from the start, at which one was first taken, or -1 if none was
// within 1200 steps. With it comes the timeline of the first spin to finish since the call.
std::pair<int, slot::SpinTimeline> MachineStage::firstPressTaken() {
    const std::size_t before = finished.size();
    // The spin started as the finger went down, a frame before it was lifted.
    const std::uint64_t start = engine::Director::instance().frameCount() - 1;
    const engine::Node& button = *room().SpinButton();
    const engine::Vec2 middle = button.convertToWorldSpace(button.contentSize().center());
    const int paid = room().m_SpinsPaidFor;
    int pressed = -1;
    for (int frame = 0; frame < 1200 && pressed < 0; ++frame) {
        step();
        if (room().m_SpinState != slot::SpinState::Idle || room().m_LastStopTime <= 0) continue;
        engine::Input::instance().touchBegan(middle);
        engine::Input::instance().touchEnded(middle);
        // A rise in the paid spins, seen straight after the touch and before another step, shows
        // that this very press was taken.
        if (room().m_SpinsPaidFor != paid)
            pressed = static_cast<int>(engine::Director::instance().frameCount() - start);
    }
    require(finished.size() > before, "the spin never ended");
    return {pressed, finished[before].at};
}

void MachineStage::playOut() {
    playUntil([this] { return room().IsAtRest(); });
}

std::vector<std::vector<std::string>> MachineStage::turnPayTablePages() {
    std::vector<std::vector<std::string>> pages;
    tap(room().PayTableButton());
    // Held by a counted reference, so that it can still be asked whether it is running after it
    // has been closed.
    const engine::Ref<CPayTableBase> table = find<CPayTableBase>();
    if (!table) return turnOwnPayTablePages();
    do {
        std::vector<std::string>& texts = pages.emplace_back();
        for (const CVMText* label : findAll<CVMText>(table)) {
            if (!label->text().empty()) texts.push_back(label->text());
        }
        screenshot("pay_table_" + std::to_string(pages.size()));
    } while (tap(findNode("payRight", table)) && table->currentPage() > std::ssize(pages));
    tap(findNode("payReturn", table));
    EXPECT_FALSE(table->isRunning());
    return pages;
}

// A machine's own screen named "payTable", whose pages are the children that it shows one at a time.
std::vector<std::vector<std::string>> MachineStage::turnOwnPayTablePages() {
    std::vector<std::vector<std::string>> pages;
    const engine::Ref<engine::Node> screen = findNode("payTable");
    EXPECT_TRUE(screen) << "the pay table did not open";
    if (!screen) return pages;
    // Its tagged pictures, of which one is shown at a time; the menu that turns them is none.
    const auto shownPage = [&]() -> engine::Node* {
        for (const auto& page : screen->children().front()->children()) {
            if (page->isVisible() && page->tag() != engine::Node::kNoTag &&
                !dynamic_cast<engine::Menu*>(page.get()))
                return page.get();
        }
        return nullptr;
    };
    const engine::Node* first = shownPage();
    do {
        std::vector<std::string>& texts = pages.emplace_back();
        for (const engine::Label* label : findAll<engine::Label>(shownPage())) {
            if (!label->text().empty()) texts.push_back(label->text());
        }
        screenshot("pay_table_" + std::to_string(pages.size()));
    } while (tap(findNode("payRight", screen)) && shownPage() != first && pages.size() < 20);
    tap(findNode("payReturn", screen));
    EXPECT_FALSE(screen->isRunning());
    return pages;
}

// Lets auto-play finish `count` spins, then switches it off and plays out. More spins may finish
// meanwhile, so exactly `count` are taken from where the list stood: with 2 there before and a
// count of 3, entries 2, 3 and 4.
std::vector<slot::SpinTimeline> MachineStage::autoPlayTimelines(std::size_t count) {
    const std::size_t before = finished.size();
    tap(room().AutoButton());
    playUntil([&] { return finished.size() >= before + count; });
    room().m_IsAuto = false;
    // Free spins that held auto-play bring it back as they end: then its switch turns it off.
    slot::Pilot pilot(*this, room());
    pilot.stopAutoPlay();
    require(pilot.playOut(), "the machine is stuck in " + room().CurrentFeature());
    std::vector<slot::SpinTimeline> timelines;
    for (std::size_t spin = before; spin < before + count; ++spin) timelines.push_back(finished[spin].at);
    return timelines;
}

// Waits for one more spin to be traced, then keeps pressing auto-play until it is on or the free
// spins begin. The answer is whether auto-play is on once they are over.
bool MachineStage::autoPlayOnAfterFreeSpinsPressedBefore() {
    auto& slot = dynamic_cast<CSlotBase&>(room());
    const std::size_t scored = traces.size() + 1;
    playUntil([&] { return traces.size() >= scored; });
    for (int frame = 0; !slot.m_FreeSpinMode; ++frame) {
        require(frame < 60 * engine::kFramesPerSecond, "no free spins begin");
        if (slot.m_IsAuto || !tap(slot.m_AutoButton)) step();
    }
    // Over once the machine rests, or takes a paid spin of its own.
    const int paid = slot.m_SpinsPaidFor;
    playUntil([&] { return !slot.m_FreeSpinMode && (slot.IsAtRest() || slot.m_SpinsPaidFor > paid); });
    return slot.m_IsAuto;
}

// Needs a stage on which nothing has been traced or won yet, as it expects exactly one trace when
// free spins begin. By then the server must already have paid the triggering spin; at the end it
// must have paid the sum of all traces.
void MachineStage::expectPaidBeforeFreeSpins() {
    const auto tracedWin = [this] {
        Money win = 0;
        for (const slot::SpinTrace& trace : traces) win += trace.lineWin;
        return win;
    };
    playUntil([this] { return room().m_FreeSpinMode != 0; });
    settle();
    EXPECT_EQ(traces.size(), 1u);
    EXPECT_EQ(account().won, tracedWin());
    expectBooksAgree();
    playOut();
    expectBooksAgree();
    EXPECT_GT(traces.size(), 1u);
    EXPECT_EQ(account().won, tracedWin());
}

Money MachineStage::expectJackpotWithBigWinPaidInFull(const slot::Stops& stops, bool closedAtOnce) {
    forceStops(stops);
    startSpin();
    // Read after the spin has started and before it is played out, so it is the prize as it stands
    // for this spin.
    const Money jackpot = room().m_JackpotWinnable + user().m_SlotMyPot;
    if (closedAtOnce) {
        playUntil([] { return ui::popupManager().IsExistPopup(PopupKind::JackPot); });
        ui::popupManager().RemovePopup(PopupKind::JackPot);
    }
    playOut();
    expectBooksAgree();
    EXPECT_EQ(featureCount("jackpot"), 1);
    EXPECT_EQ(featureCount("big_win"), 0);
    require(!traces.empty(), "no spin was traced");
    const Money lineWin = traces[0].lineWin;
    EXPECT_GT(lineWin, 0);
    // Both prizes must arrive in full: a line win of 500 with a jackpot of 20,000 makes 20,500.
    // This and traces[0] assume a stage on which nothing was played before.
    EXPECT_EQ(account().won, lineWin + jackpot);
    EXPECT_FALSE(room().m_IsBigHitMission);
    EXPECT_TRUE(room().IsAtRest());
    return lineWin;
}

void MachineStage::expectBooksAgree() {
    settle();
    const Money chips = user().m_Coin;
    // The balance on screen may lag behind, so it is given time to catch up. The result is ignored
    // because the comparison below reports both figures.
    waitUntil([&] { return room().m_TopBar->balanceOnScreen() == chips; });
    EXPECT_EQ(room().m_TopBar->balanceOnScreen(), chips);
    EXPECT_EQ(Money{user().m_ServerCoin}, chips);
    EXPECT_EQ(account().balance(), chips);
}

std::vector<std::vector<std::string>> MachineStage::reportedSpins() {
    std::vector<std::vector<std::string>> reports;
    std::istringstream lines(engine::readFile(phone.webLogPath()).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t start = line.find("\"sstr ");
        if (!line.starts_with("sound ") || start == std::string::npos) continue;
        std::vector<std::string>& fields = reports.emplace_back();
        // Skips the six characters of the opening mark and reads up to the closing quote, so "sstr
        // 5/100/250" gives the fields 5, 100 and 250. An empty field between two slashes is kept,
        // one after a final slash is not.
        std::istringstream text(line.substr(start + 6, line.find('"', start + 1) - start - 6));
        for (std::string field; std::getline(text, field, '/');) fields.push_back(field);
    }
    return reports;
}

std::vector<Money> MachineStage::amountsShown() const {
    std::vector<Money> amounts;
    collectAmounts(*engine::Director::instance().runningScene(), amounts);
    return amounts;
}

std::vector<int> soundFrames(const slot::SpinTimeline& at, std::string_view file) {
    std::vector<int> found;
    for (const auto& [frame, name] : at.sounds) {
        if (name == file) found.push_back(frame);
    }
    return found;
}

// Takes the n-th stop sound as that of reel n, which holds only with one sound for each reel; any
// other number gives nullopt. Sounds at 60, 75 and 90 on three reels, asked for reels 0 and 2,
// give 60 and 90. A reel out of range throws.
std::optional<std::vector<int>> reelStopFrames(const slot::SpinTimeline& at, std::string_view stopFile,
                                               int reelCount, const std::vector<int>& reels) {
    const std::vector<int> stops = soundFrames(at, stopFile);
    if (std::ssize(stops) != reelCount) return std::nullopt;
    std::vector<int> frames;
    for (const int reel : reels) frames.push_back(stops.at(reel));
    return frames;
}

// Fills the client's shared event record directly and switches its play on, then has the server
// answer with an empty body. The record is a singleton, so it outlasts this call.
void EventPorts::grant(server::Server& server, int gameType, Money bet, int spins) {
    constexpr int kEventId = 7;
    CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinInfo(kEventId, gameType, bet, spins, 0, 0, "");
    CSuperFreeSpinInfo::sharedInstance()->SetSuperFreeSpinPlay(true);
    server.answerNext(397, server::Writer());
}

}  // namespace test

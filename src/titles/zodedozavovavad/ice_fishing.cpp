// The ice-fishing pick: it replays an outcome drawn by the machine, one hole at a time, with a penguin that
// fishes there and an award that flies into its bucket, until the end can comes up.
#include <cmath>
#include <numbers>

#include "core/notification_center.h"
#include "core/resource_manager.h"
#include "titles/zodedozavovavad/machine.h"

namespace zodedozavovavad {

using namespace engine;

namespace {

// Measured with y growing downwards, as HolePosition turns it over. The order is the hole number
// that buttons, arrows and m_IsPicked share, so entries can't be swapped without swapping
// kHoleScales too.
constexpr std::array<Vec2, CZodedOzavovavadIceFishing::kHoles> kHoleTable{{{520, 480},
                                                                           {760, 480},
                                                                           {370, 490},
                                                                           {640, 515},
                                                                           {910, 490},
                                                                           {295, 570},
                                                                           {475, 560},
                                                                           {805, 560},
                                                                           {985, 570},
                                                                           {640, 600}}};
// Percent of full size, by hole number. The lower a hole lies on the screen, the larger it is
// drawn, from 55 in the back row to 100 for the front hole.
constexpr std::array<int, CZodedOzavovavadIceFishing::kHoles> kHoleScales{55, 55, 65, 65, 65,
                                                                          85, 75, 75, 85, 100};
constexpr Vec2 kHoleOrigin{-160, 640};

// From here on positions are the scene's own, with y growing upwards, and are used without going
// through HolePosition.
constexpr Vec2 kPenguinRest{480, 340};
constexpr Vec2 kFreeSpinBucket{255, 290};
constexpr Vec2 kAllWinsBucket{705, 290};
constexpr Vec2 kFreeSpinDisplay{205, 425};
constexpr Vec2 kAllWinsDisplay{755, 425};
constexpr float kPenguinFrame = 0.05f;
constexpr float kGreyScale = 0.9f;
constexpr float kArrowRise = 50;
// The automatic pick's button; the holes' buttons are tagged by their hole.
constexpr int kAutoButtonTag = 11;

// Flight frames.
constexpr int kFlightSound = 20;
constexpr int kItemShows = 30;
// Comes one frame before kFlightMoves, so that the first moving frame reads the path tables from
// entry 0.
constexpr int kFlightIndexReset = 113;
constexpr int kFlightMoves = 114;

// The gaps leave room for one depth per hole: with ten holes the arrows take 11 to 20 and the
// settled results 21 to 30, just below the idle penguin at 31. A change to one base must keep
// these bands apart.
enum Depth {
    kFreeSpinPickDepth = 1,
    kAllWinsPickDepth,
    kPanelDepth,
    kFreeSpinDisplayDepth,
    kAllWinsDisplayDepth,
    kFreeSpinBucketDepth,
    kAllWinsBucketDepth,
    kMenuDepth,
    kArrowDepth = 11,
    kResultDepth = 21,
    kIdlePenguinDepth = 31,
    kFishingPenguinDepth,
    kFreeSpinFishDepth,
    kAllWinsFishDepth,
    kRevealedDepth = 36,
    kCountDepth = 38,
};

// The animation's name for an item. EndCan leaves the switch and shares the last return with a
// value outside the enum, so the result is never null. endFishing adds "_grey" to the same names.
const char* itemName(Item kind) {
    switch (kind) {
        case Item::AllWins1: return "allwins_1";
        case Item::AllWins2: return "allwins_2";
        case Item::Spins1: return "freespin_1";
        case Item::Spins2: return "freespin_2";
        case Item::EndCan: break;
    }
    return "start_can";
}

bool isAllWins(Item kind) { return kind == Item::AllWins1 || kind == Item::AllWins2; }

void play(std::string_view file) {
    CSlotUtils::PlayInstantSound(ResourceManager::applyResourcePath("zodedozavovavad/sound/").append(file));
}

}  // namespace

// The children are built by init, after construction. The game it returns is idle: no frame update
// runs until showFishingGame schedules it.
Ref<CZodedOzavovavadIceFishing> CZodedOzavovavadIceFishing::create() {
    auto game = make<CZodedOzavovavadIceFishing>();
    game->init();
    return game;
}

CZodedOzavovavadIceFishing::CZodedOzavovavadIceFishing()
    : m_Folder(ResourceManager::applyResourcePath("zodedozavovavad")),
      m_BonusFolder(ResourceManager::applyResourcePath("zodedozavovavad/bonus")) {}

// An earlier call to Dispose makes this one return at once.
CZodedOzavovavadIceFishing::~CZodedOzavovavadIceFishing() { Dispose(); }

// Turns the table's downward y into the scene's upward y and shifts x. Hole 0 at {520, 480}
// becomes {360, 160}, and hole 9 at {640, 600} becomes {480, 40}. The hole number is not checked
// here.
Vec2 CZodedOzavovavadIceFishing::HolePosition(int hole) const {
    return {kHoleTable[hole].x + kHoleOrigin.x, kHoleOrigin.y - kHoleTable[hole].y};
}

// The cast comes before the division: as integers, 55 / 100 would give 0 instead of 0.55.
float CZodedOzavovavadIceFishing::HoleScale(int hole) const {
    return static_cast<float>(kHoleScales[hole]) / 100;
}

// Animations are loaded from m_Folder, while the still pictures and buttons come from
// m_BonusFolder.
Ref<CSlotIconCcbi2> CZodedOzavovavadIceFishing::MakeAnimation(const std::string& name) const {
    return CSlotIconCcbi2::create(m_Folder, name, 0, {});
}

// Builds the path tables and every lasting child once. Later rounds reuse these nodes, apart from
// the two prize displays, which Rebuild replaces, and the revealed items, which are made pick by
// pick.
void CZodedOzavovavadIceFishing::init() {
    setImage(m_BonusFolder + "/bg_fishing.png");
    setAnchorPoint({0, 0});
    // Shares of the way covered at each step: m_FlightA for y and m_FlightB for x and the
    // shrinking. m_FlightA passes its goal, peaking at 1.2 near step 43, and is back at about
    // 0.996 at step 59. m_FlightB climbs steadily to about 0.9997. The item therefore rises past
    // the bucket's height and drops into it.
    for (int i = 0; i < 60; ++i) {
        const double t = i;
        m_FlightA[i] = static_cast<float>(1.2 * std::sin(t * 0.7 * std::numbers::pi / 60));
        m_FlightB[i] = static_cast<float>(std::sin(t * std::numbers::pi / 120));
    }
    const auto sprite = [this](const char* file, Vec2 at, int z) {
        return addAt(Sprite::create(m_BonusFolder + "/" + file), at, z);
    };
    const auto animation = [this](const std::string& name, Vec2 at, int z) {
        return addAt(MakeAnimation(name), at, z);
    };
    m_FreeSpinPick = sprite("freespin_pick.png", {205, 460}, kFreeSpinPickDepth);
    m_AllWinsPick = sprite("allwins_pick.png", {755, 460}, kAllWinsPickDepth);
    m_AutoPanel = sprite("bg_auto_selection.png", {480, 500}, kPanelDepth);
    m_FreeSpinDisplay = animation("freespin_multiple_0", kFreeSpinDisplay, kFreeSpinDisplayDepth);
    m_AllWinsDisplay = animation("allwins_multiple_0", kAllWinsDisplay, kAllWinsDisplayDepth);
    m_FreeSpinBucket = animation("freespin_bucket", kFreeSpinBucket, kFreeSpinBucketDepth);
    m_AllWinsBucket = animation("allwins_bucket", kAllWinsBucket, kAllWinsBucketDepth);
    m_IdlePenguin =
        addAt(CSlotIcon::create(m_BonusFolder, "penguin_idle", 1), kPenguinRest, kIdlePenguinDepth);
    m_FishingPenguin =
        addAt(CSlotIcon::create(m_BonusFolder, "penguin_fishing", 2), kPenguinRest, kFishingPenguinDepth);
    m_FishingPenguin->setVisible(false);
    for (CSlotIcon* penguin : {m_IdlePenguin, m_FishingPenguin}) penguin->setAnchorPoint({0.5f, 0.5f});
    m_FreeSpinFish = animation("freespin_fish", {200, 300}, kFreeSpinFishDepth);
    m_AllWinsFish = animation("allwins_fish", {760, 300}, kAllWinsFishDepth);
    m_CountDisplay = animation("count", {480, 400}, kCountDepth);

    m_HoleMenu = addAt(Menu::create(), {}, kMenuDepth);
    const auto button =
        CVMButton::createWithGroup(m_BonusFolder, "btn_auto_selection.plist", "btn_auto_selection_01.png",
                                   "btn_auto_selection_03.png", "btn_auto_selection_04.png", kAutoButtonTag);
    button->setTag(kAutoButtonTag);
    // The tap is only queued here. OnEnterFrame answers it at the end of its frame, so no handler
    // changes the state in the middle of an update.
    button->setHandler([this](Node*) { m_Taps.emplace_back([this] { OnClickAutoSelect(); }); });
    // The point given is the wanted centre, so half the button's size is taken off to get the
    // position that is set.
    m_AutoButton = m_HoleMenu->addAt(button, Vec2{390, 488} - button->contentSize().center());
    for (int hole = 0; hole < kHoles; ++hole) {
        const auto holeButton = CVMButton::createWithGroup(m_BonusFolder, "btn_hole.plist", "btn_hole_01.png",
                                                           "btn_hole_02.png", "btn_hole_03.png", hole);
        holeButton->setTag(hole);
        holeButton->setHandler(
            [this](Node* tapped) { m_Taps.emplace_back([this, tapped] { OnClickHole(tapped); }); });
        holeButton->setScale(HoleScale(hole));
        // The content size does not include the scale set above, so the half size is scaled by
        // hand. Without that, small holes would sit too far down and to the left.
        const Vec2 half = holeButton->contentSize().center() * HoleScale(hole);
        m_HoleButtons[hole] = m_HoleMenu->addAt(holeButton, HolePosition(hole) - half);
        // The arrow's height shrinks with its hole: 50 * 0.55 puts it 27.5 above hole 0, and 50
        // above hole 9.
        m_Arrows[hole] = animation("aroww", HolePosition(hole) + Vec2{0, kArrowRise * HoleScale(hole)},
                                   kArrowDepth + hole);
        m_Arrows[hole]->setVisible(false);
    }
    for (Node* node : std::initializer_list<Node*>{m_FreeSpinFish, m_AllWinsFish, m_CountDisplay})
        node->setVisible(false);
}

// Sets the current totals as well, so unless setCurrentData follows, startFishing finds no
// difference and leaves the displays alone.
void CZodedOzavovavadIceFishing::setStartData(int allWinsMultiple, int freeSpins) {
    m_StartAllWins = m_CurrentAllWins = allWinsMultiple;
    m_StartFreeSpins = m_CurrentFreeSpins = freeSpins;
}

// Leaves the start totals as they are. startFishing compares the two pairs and rebuilds a display
// only where they differ.
void CZodedOzavovavadIceFishing::setCurrentData(int allWinsMultiple, int freeSpins) {
    m_CurrentAllWins = allWinsMultiple;
    m_CurrentFreeSpins = freeSpins;
}

// Must come before the first pick, as showFishingItem reads the stored copy pick by pick. It also
// clears the prizes and revealed items from the screen.
void CZodedOzavovavadIceFishing::setFishingResult(const IceFishing& result) {
    m_Result = result;
    hideStartObjects();
}

// Forgets the picks and the flight and shuts the holes, so SelectHole refuses until
// showFishingGame opens them again. The revealed items stay on screen, and the start wait and the
// countdown are not touched.
void CZodedOzavovavadIceFishing::initSelect() {
    m_CurrentHole = -1;
    m_PickCount = 0;
    for (int hole = 0; hole < kHoles; ++hole) {
        m_IsPicked[hole] = false;
        m_HoleButtons[hole]->setEnabled(false);
        m_HoleButtons[hole]->setSwitchedOn(false);
        m_Arrows[hole]->stopAllActions();
        m_Arrows[hole]->setVisible(false);
    }
    m_IsFlight = false;
    m_FlightFrame = 0;
}

// Begins a round. The automatic mode is carried over from the round before, and the button is set
// to match it.
void CZodedOzavovavadIceFishing::showFishingGame() {
    initSelect();
    m_AutoPanel->setVisible(true);
    m_AutoButton->setVisible(true);
    for (CSlotIconCcbi2* bucket : {m_FreeSpinBucket, m_AllWinsBucket}) {
        bucket->setVisible(true);
        bucket->StopAnimation();
    }
    restPenguins();
    // Each slot is emptied as its node is removed, so that no later loop reaches a removed node.
    for (CSlotIconCcbi2*& result : m_ResultObjects) {
        if (result) std::exchange(result, nullptr)->removeFromParent();
    }
    // Has to follow initSelect, which disabled these same buttons.
    for (CVMButton* hole : m_HoleButtons) {
        hole->setEnabled(true);
        hole->setVisible(true);
    }
    schedule(&CZodedOzavovavadIceFishing::OnEnterFrame);
    m_AutoButton->setEnabled(true);
    m_AutoButton->setSwitchedOn(m_IsAutoSelectMode);
    showStartObjects();
    showArrows(false);
    m_IsWaiting = true;
    // The frame counters run from 1, and 0 means stopped. Starting this one at 0 would keep
    // OnEnterFrame from ever advancing it.
    m_WaitFrame = 1;
}

void CZodedOzavovavadIceFishing::showStartObjects() {
    for (CVMButton* hole : m_HoleButtons) {
        hole->setVisible(true);
        hole->setSwitchedOn(false);
    }
    // A negative total means no value to show: the display node already there is kept as it is.
    if (m_StartAllWins >= 0)
        Rebuild(m_AllWinsDisplay, "allwins_multiple_%d", m_StartAllWins, kAllWinsDisplay,
                kAllWinsDisplayDepth);
    if (m_StartFreeSpins >= 0)
        Rebuild(m_FreeSpinDisplay, "freespin_multiple_%d", m_StartFreeSpins, kFreeSpinDisplay,
                kFreeSpinDisplayDepth);
    m_FreeSpinPick->setVisible(true);
    m_AllWinsPick->setVisible(true);
    m_FreeSpinBucket->StartIncreaseAnimation();
    m_AllWinsBucket->StartIncreaseAnimation();
}

// The number is part of the animation's name, as with a value of 3 giving "allwins_multiple_3", so
// a new total needs a new node. The member is passed by reference and ends up pointing at the new
// node, since the old one has left the scene.
CSlotIconCcbi2* CZodedOzavovavadIceFishing::Rebuild(CSlotIconCcbi2*& display, const char* name, int value,
                                                    Vec2 at, int z) {
    if (display) display->removeFromParent();
    display = addAt(MakeAnimation(format(name, value)), at, z);
    display->StartIncreaseAnimation();
    return display;
}

// Runs once in the start wait, at kFishingStarts: the displays move from the start totals to the
// current ones, and the arrows come up.
void CZodedOzavovavadIceFishing::startFishing() {
    for (CVMButton* hole : m_HoleButtons) hole->setSwitchedOn(false);
    if (m_CurrentAllWins >= 0 && m_CurrentAllWins != m_StartAllWins)
        Rebuild(m_AllWinsDisplay, "allwins_multiple_%d", m_CurrentAllWins, kAllWinsDisplay,
                kAllWinsDisplayDepth);
    if (m_CurrentFreeSpins >= 0 && m_CurrentFreeSpins != m_StartFreeSpins)
        Rebuild(m_FreeSpinDisplay, "freespin_multiple_%d", m_CurrentFreeSpins, kFreeSpinDisplay,
                kFreeSpinDisplayDepth);
    showArrows(true);
    play("snd_start_fishing.mp3");
    // Ends the wait early for a player who picks by hand: OnEnterFrame compares m_WaitFrame with
    // kFirstAutoPick right after this returns, so selecting begins in the same frame. In automatic
    // mode the count runs on to kFirstAutoPick.
    if (!m_IsAutoSelectMode) m_WaitFrame = kFirstAutoPick;
}

void CZodedOzavovavadIceFishing::beginSelecting() {
    m_IsCountdown = true;
    m_CountdownFrame = 1;
    // In automatic mode the countdown just set is cleared again and the first hole is drawn at
    // once.
    if (m_IsAutoSelectMode) endCountdown();
}

// The start wait, the item's flight and the idle countdown, in that order; then the frame's taps. A tap comes
// before the frame's update, so that a pick it made at once would take its flight's first step in its own
// frame: answered last, its flight and the countdown it restarts count from the frame after the tap, as an
// automatic pick's do.
void CZodedOzavovavadIceFishing::OnEnterFrame() {
    if (m_IsWaiting && m_WaitFrame >= 1) {
        ++m_WaitFrame;
        if (m_WaitFrame == kFishingStarts) startFishing();
        if (m_WaitFrame >= kFirstAutoPick) {
            // Both marks are cleared before beginSelecting, as OnClickHole refuses taps while
            // either is set.
            m_WaitFrame = 0;
            m_IsWaiting = false;
            beginSelecting();
        }
    }
    if (m_IsFlight && m_FlightFrame >= 1) updateFlight();
    if (m_IsCountdown && m_CountdownFrame >= 1) {
        ++m_CountdownFrame;
        if (m_CountdownFrame == kCountShown) {
            m_CountDisplay->setVisible(true);
            m_CountDisplay->StartIncreaseAnimation();
        }
        if (m_CountdownFrame >= kCountdown) endCountdown();
    }
    // The list is moved out before it is run, so a handler that adds to m_Taps or clears it does
    // not disturb this loop. If the flight above ended the game, stopFishingGame has already
    // emptied the list and that frame's taps are dropped.
    for (auto& tap : std::exchange(m_Taps, {})) tap();
}

void CZodedOzavovavadIceFishing::stopCountdown() {
    m_IsCountdown = false;
    m_CountdownFrame = 0;
    m_CountDisplay->setVisible(false);
    m_CountDisplay->StopAnimation();
}

// Time is up, or picks are automatic: the next hole is drawn.
void CZodedOzavovavadIceFishing::endCountdown() {
    stopCountdown();
    // Running out of time turns the automatic mode on and leaves it on: the following holes are
    // drawn too, until the player taps the automatic button.
    if (!m_IsAutoSelectMode) changeAutoSelectMode();
    AutoSelectHole();
}

// Manual picks only. A tap on another hole during a flight passes these tests and is turned away
// by SelectHole.
void CZodedOzavovavadIceFishing::OnClickHole(Node* button) {
    const int hole = static_cast<CVMButton*>(button)->value();
    // The range tests come first, because m_IsPicked may only be read with a valid hole number.
    if (hole < 0 || hole >= kHoles || hole == m_CurrentHole || m_IsPicked[hole]) return;
    if (m_IsWaiting || m_WaitFrame >= 1 || m_IsAutoSelectMode) return;
    stopCountdown();
    SelectHole(hole);
}

void CZodedOzavovavadIceFishing::OnClickAutoSelect() {
    // Back to manual picking: the player gets a full countdown, counted again from frame 1.
    if (m_IsAutoSelectMode) {
        changeNormalSelectMode();
        stopCountdown();
        m_IsCountdown = true;
        m_CountdownFrame = 1;
        return;
    }
    // The pick is made at once, in the start wait too; during a flight the draw finds the holes shut.
    changeAutoSelectMode();
    // The mode is already automatic here, so endCountdown does not switch it again and
    // kAutoSelectChanged is posted once per tap.
    endCountdown();
}

void CZodedOzavovavadIceFishing::changeAutoSelectMode() {
    m_IsAutoSelectMode = true;
    m_AutoButton->setSwitchedOn(true);
    core::post(kAutoSelectChanged);
}

void CZodedOzavovavadIceFishing::changeNormalSelectMode() {
    m_IsAutoSelectMode = false;
    m_AutoButton->setSwitchedOn(false);
    core::post(kAutoSelectChanged);
}

// Any unpicked hole with the same chance: holes are drawn until an open one comes up, however many draws land
// on holes already open.
void CZodedOzavovavadIceFishing::AutoSelectHole() {
    // With every hole picked the loop below would never end. With a single hole left it takes ten
    // draws on average.
    if (std::ranges::all_of(m_IsPicked, [](bool picked) { return picked; })) return;
    int hole = 0;
    do {
        hole = CMiscFunc::SafeRandom() % kHoles;
    } while (m_IsPicked[hole]);
    SelectHole(hole);
}

// Manual and automatic picks both pass through here. A pick is refused while an item is in flight
// or when the hole's button is disabled, as it is outside a round; a refused pick changes nothing.
void CZodedOzavovavadIceFishing::SelectHole(int hole) {
    if (m_IsFlight || !m_HoleButtons[hole]->isEnabled()) return;
    m_CurrentHole = hole;
    m_IsPicked[hole] = true;
    m_HoleButtons[hole]->setSwitchedOn(true);
    showArrows(false);
    m_FreeSpinFish->setVisible(false);
    m_AllWinsFish->setVisible(false);
    showFishingItem();
    m_IsFlight = true;
    m_FlightFrame = 1;
    // Counted only after showFishingItem, which uses the count as the index of this pick's item:
    // the first pick reads picked[0].
    ++m_PickCount;
}

// Prepares the pick that updateFlight will play: works out the item, raises the total it adds to,
// and places the hidden nodes. The award is added here, but the display shows it only when
// landFlight calls showAward.
void CZodedOzavovavadIceFishing::showFishingItem() {
    // Picks past the last entry repeat it. The item numbers count from 1, so 1 reads
    // m_ItemKinds[0], and the clamp keeps a number out of range inside the table.
    const int item = m_Result.picked[std::min(m_PickCount, kItems - 1)];
    m_RevealedKind = m_ItemKinds[std::clamp(item, 1, kItems) - 1];
    // Stays null for the end can, which has nothing to fly. The rest of the flight tests this
    // pointer, and so still reveals the can and counts its frames without moving a fish.
    m_FlyingItem = nullptr;
    if (m_RevealedKind == Item::EndCan) {
        m_AutoButton->setEnabled(false);
    } else if (isAllWins(m_RevealedKind)) {
        m_CurrentAllWins += allWinsOf(m_RevealedKind);
        m_FlyingItem = m_AllWinsFish;
        m_FlightTarget = kAllWinsBucket;
    } else {
        m_CurrentFreeSpins += spinsOf(m_RevealedKind);
        m_FlyingItem = m_FreeSpinFish;
        m_FlightTarget = kFreeSpinBucket;
    }
    const int hole = m_CurrentHole;
    if (m_ResultObjects[hole]) m_ResultObjects[hole]->removeFromParent();
    // Two names for one node: the slot keeps it for the end of the round, while m_RevealedItem
    // serves the current flight. It stays hidden until kItemShows, so the result is not given away
    // early.
    m_RevealedItem = m_ResultObjects[hole] =
        addAt(MakeAnimation(itemName(m_RevealedKind)), HolePosition(hole), kRevealedDepth);
    m_RevealedItem->setScale(HoleScale(hole));
    m_RevealedItem->setVisible(false);
    // Puts the penguin 120 above the hole's position plus 10 times its scale. For hole 0 that is
    // {360, 760 - 480 + 5.5}, or {360, 285.5}.
    const Vec2 fishing{HolePosition(hole).x, 760 - kHoleTable[hole].y + 10 * HoleScale(hole)};
    m_IdlePenguin->StopAnimation();
    m_IdlePenguin->setVisible(false);
    m_FishingPenguin->setPosition(fishing);
    m_FishingPenguin->setVisible(true);
    m_FishingPenguin->StopAnimation();
    m_FishingPenguin->StartAnimationOnce(kPenguinFrame);
    if (m_FlyingItem) {
        m_FlightStart = m_RevealedItem->position();
        m_FlyingItem->setPosition(m_FlightStart);
    }
}

// SelectHole sets the frame to 1 and this raises it first, so the first frame tested is 2. In
// order: the sounds, the reveal, a pause while the penguin fishes, the move to the bucket, the
// landing.
void CZodedOzavovavadIceFishing::updateFlight() {
    ++m_FlightFrame;
    if (m_FlightFrame == kFlightSound) {
        play("snd_select_hole.mp3");
        play(m_FlyingItem ? "snd_select_bonus_1.mp3" : "snd_select_bonus_2.mp3");
    } else if (m_FlightFrame == kItemShows) {
        m_RevealedItem->setVisible(true);
        m_RevealedItem->StartIncreaseAnimation();
        if (m_FlyingItem) {
            // The same fish node is used for each award of its kind, and the last flight left it
            // at about half size.
            m_FlyingItem->setScale(1);
            m_FlyingItem->setPosition(m_FlightStart);
            m_FlyingItem->setVisible(true);
            m_FlyingItem->StartIncreaseAnimation();
        }
    } else if (m_FlightFrame == kFlightIndexReset) {
        m_FlightIndex = 0;
    }
    // Kept apart from the chain above because the move below must start in this same frame.
    if (m_FlightFrame == kFlightMoves) {
        m_HoleButtons[m_CurrentHole]->setSwitchedOn(true);
        restPenguins();
    }
    if (m_FlightFrame >= kFlightMoves && m_FlightFrame < kFlightFrames && m_FlyingItem) {
        // Once the 60 entries are used up, the fish waits at the last one until the landing. An
        // all-wins item from hole 0 goes from {360, 160} to {705, 290}: at step 30 it is at about
        // {604, 299}, already above the bucket, at scale 0.65.
        const int i = std::min(m_FlightIndex++, 59);
        const Vec2 way = m_FlightTarget - m_FlightStart;
        m_FlyingItem->setPosition(
            {m_FlightStart.x + way.x * m_FlightB[i], m_FlightStart.y + way.y * m_FlightA[i]});
        m_FlyingItem->setScale(1 - 0.5f * m_FlightB[i]);
    }
    if (m_FlightFrame >= kFlightFrames) landFlight();
}

// Ends the flight, then either closes the round or opens the next pick.
void CZodedOzavovavadIceFishing::landFlight() {
    if (m_FlyingItem) {
        m_FlyingItem->StopAnimation();
        m_FlyingItem->setVisible(false);
        m_FlyingItem = nullptr;
    }
    // The item just revealed was drawn above the penguins. It now drops to its hole's own depth,
    // below them.
    for (int hole = 0; hole < kHoles; ++hole) {
        if (m_ResultObjects[hole]) m_ResultObjects[hole]->setZOrder(kResultDepth + hole);
    }
    // Has to be cleared before endCountdown at the bottom, or SelectHole would refuse the next
    // automatic pick and the round would stall.
    m_IsFlight = false;
    m_FlightFrame = 0;
    restPenguins();
    if (m_RevealedKind == Item::EndCan) {
        endFishing();
        stopFishingGame();
        // Leaves before the countdown and the arrows are started again, which would offer a pick
        // in a finished round.
        return;
    }
    showAward(isAllWins(m_RevealedKind));
    m_IsCountdown = true;
    m_CountdownFrame = 1;
    showArrows(true);
    if (m_IsAutoSelectMode) endCountdown();
}

// The totals were raised when the hole was picked, so this only shows them.
void CZodedOzavovavadIceFishing::showAward(bool allWins) {
    if (allWins) {
        m_AllWinsBucket->StartIncreaseAnimation();
        Rebuild(m_AllWinsDisplay, "allwins_multiple_%d", m_CurrentAllWins, kAllWinsDisplay,
                kAllWinsDisplayDepth);
    } else {
        m_FreeSpinBucket->StartIncreaseAnimation();
        Rebuild(m_FreeSpinDisplay, "freespin_multiple_%d", m_CurrentFreeSpins, kFreeSpinDisplay,
                kFreeSpinDisplayDepth);
    }
    play("snd_select_bonus_result.mp3");
}

// The items that were not picked, greyed, in the holes left.
void CZodedOzavovavadIceFishing::endFishing() {
    play("snd_select_bouns_close.mp3");
    for (int i = 0; i < m_Result.otherCount; ++i) {
        // The first open hole from the left of the table. When none is left, find returns the end,
        // the index equals kHoles and the loop stops.
        const auto hole = std::ranges::find(m_IsPicked, false) - m_IsPicked.begin();
        if (hole >= kHoles) break;
        const Item kind = m_ItemKinds[std::clamp(m_Result.others[i], 1, kItems) - 1];
        auto grey = MakeAnimation(std::string(itemName(kind)) + "_grey");
        grey->StartIncreaseAnimation();
        // Marking the hole makes the next search move on to the one after it.
        m_IsPicked[hole] = true;
        if (m_ResultObjects[hole]) m_ResultObjects[hole]->removeFromParent();
        m_ResultObjects[hole] =
            addAt(grey, HolePosition(static_cast<int>(hole)), kResultDepth + static_cast<int>(hole));
        m_ResultObjects[hole]->setScale(kGreyScale * HoleScale(static_cast<int>(hole)));
        ++m_PickCount;
    }
    // The round counts as finished when picks and greyed items together fill the ten holes, for
    // instance four picks and six others. The selection is reset before kFinished goes out, so
    // whoever hears it finds no pick or flight still marked.
    if (m_PickCount < kHoles) return;
    initSelect();
    core::post(kFinished);
}

// Stops the play but leaves the picture: revealed items, displays and buckets remain visible until
// stopAndHideObjects or the next round. Queued taps are dropped, so none is answered after the
// round.
void CZodedOzavovavadIceFishing::stopFishingGame() {
    unschedule(&CZodedOzavovavadIceFishing::OnEnterFrame);
    m_Taps.clear();
    m_AutoButton->setEnabled(false);
    for (CVMButton* hole : m_HoleButtons) {
        hole->setEnabled(false);
        hole->setSwitchedOn(false);
    }
    initSelect();
}

// Only takes things off the screen. The frame update is stopped by stopFishingGame, not here.
void CZodedOzavovavadIceFishing::stopAndHideObjects() {
    m_AutoPanel->setVisible(false);
    m_AutoButton->setVisible(false);
    for (CSlotIconCcbi2* bucket : {m_FreeSpinBucket, m_AllWinsBucket}) {
        bucket->StopAnimation();
        bucket->setVisible(false);
    }
    m_IdlePenguin->StopAnimation();
    m_IdlePenguin->setVisible(false);
    m_FishingPenguin->setVisible(false);
    hideStartObjects();
}

// What the game shows of its prizes and holes, until it starts and again once it is over.
void CZodedOzavovavadIceFishing::hideStartObjects() {
    for (CVMButton* hole : m_HoleButtons) {
        hole->setVisible(false);
        hole->setSwitchedOn(false);
    }
    showArrows(false);
    for (CSlotIconCcbi2* node :
         {m_FreeSpinDisplay, m_AllWinsDisplay, m_FreeSpinFish, m_AllWinsFish, m_CountDisplay}) {
        node->StopAnimation();
        node->setVisible(false);
    }
    m_FreeSpinPick->setVisible(false);
    m_AllWinsPick->setVisible(false);
    // The greyed items go as well, since endFishing keeps them in the same slots.
    for (CSlotIconCcbi2*& result : m_ResultObjects) {
        if (result) std::exchange(result, nullptr)->removeFromParent();
    }
}

// Once: the game stops, and the frame and texture caches let go of its pictures; those still shown stay
// with their sprites.
void CZodedOzavovavadIceFishing::Dispose() {
    // Sets the mark and reads its old value in one step, so a second call, such as the
    // destructor's, does nothing.
    if (std::exchange(m_IsDisposed, true)) return;
    stopFishingGame();
    unscheduleAll();
    stopAllActions();
    m_IsCountdown = m_IsWaiting = false;
    auto& frames = SpriteFrameCache::instance();
    for (const char* picture : {"allwins_pick.png", "freespin_pick.png", "bg_auto_selection.png",
                                "btn_auto_selection.png", "btn_hole.png"})
        frames.removeFrame(m_BonusFolder + "/" + picture);
    for (const char* sheet : {"penguin_fishing", "penguin_idle"})
        frames.removeSheet(format("%s/%s.plist", m_BonusFolder.c_str(), sheet));
    // Last, after the frame cache has let go of the pictures above.
    TextureCache::instance().purge();
}

// The centre, in world coordinates, of the lowest-numbered hole that can still be picked by hand.
// It is empty when the game is not selecting, when picks are automatic or when no hole is left.
std::optional<Vec2> CZodedOzavovavadIceFishing::OpenHole() const {
    if (!IsSelecting() || m_IsAutoSelectMode) return std::nullopt;
    for (int hole = 0; hole < kHoles; ++hole) {
        if (!m_IsPicked[hole]) return m_HoleButtons[hole]->worldBoundingBox().center();
    }
    return std::nullopt;
}

void CZodedOzavovavadIceFishing::showArrows(bool show) {
    for (int hole = 0; hole < kHoles; ++hole) {
        // Even when arrows are asked for, a picked hole gets none, and its animation is stopped as
        // well as hidden.
        const bool shown = show && !m_IsPicked[hole];
        m_Arrows[hole]->setVisible(shown);
        shown ? m_Arrows[hole]->StartIncreaseAnimation() : m_Arrows[hole]->StopAnimation();
    }
}

// Both penguins go back to the same spot and only the idle one is shown. A flight calls this
// twice, when the item starts to move and when it lands, and the idle animation is restarted each
// time.
void CZodedOzavovavadIceFishing::restPenguins() {
    m_IdlePenguin->setPosition(kPenguinRest);
    m_IdlePenguin->setVisible(true);
    m_IdlePenguin->StopAnimation();
    m_IdlePenguin->StartIncreaseAnimation(kPenguinFrame);
    m_FishingPenguin->setPosition(kPenguinRest);
    m_FishingPenguin->setVisible(false);
}

}  // namespace zodedozavovavad

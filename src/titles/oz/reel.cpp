/*
 * Runs a spin from its first frame until all reels stand. beginReel draws the shoe multipliers,
 * loads the strips and schedules a callback for each frame; at one fixed step that callback
 * settles the stops, scripted or drawn and steered, while drawIcons moves the sprites throughout.
 * At the end postEndReel decides on a respin, stops the callback and announces the end. The
 * steering's tests read candidate windows from the strips, but the public queries read the
 * sprites, so those give the result only once the reels stand.
 */
#include "titles/oz/reel.h"

#include <algorithm>

#include "core/notification_center.h"
#include "core/random.h"
#include "slot/rules/steering.h"
#include "ui/popup_manager.h"

using namespace engine;

namespace oz {

namespace {

// CheckIfHitReel only asks whether the payout differs from 0, so the amount has no bearing on the
// steering as long as it is positive.
constexpr int kSteeringLineBet = 1000;
constexpr slot::Moduli kModuli{
    .hitUp = 87, .hitDown = 73, .freeSpinUp = 1038, .freeSpinDown = 36, .freeSpinsAsHits = true};
constexpr int kFramesPerStep = 3;

}  // namespace

Ref<ZEzReel> ZEzReel::create(slot::Room& room) {
    auto reel = make<ZEzReel>(room);
    return reel->init() ? reel : nullptr;
}

ZEzReel::ZEzReel(slot::Room& room) : m_Room(room) {}

// The scheduled callback captures `this`, so it must not outlive the layer.
ZEzReel::~ZEzReel() { unscheduleAll(); }

bool ZEzReel::init() {
    // Loaded before the sprites are made, since each of them takes its first symbol from the
    // strips.
    loadReelData(kStoredInitialStrips);
    m_Stepper.m_ReelCount = kReels;
    m_Stepper.m_StripLength = kStripLength;
    m_Stepper.m_SpinSteps = maxReelSpinCount();
    m_Stepper.m_StopStagger = kSpinCount[0];
    m_Stepper.m_Motion = {.framesPerStep = kFramesPerStep, .fixAtStep = kDrawStep, .bounce = {}};
    m_Stepper.m_StepsLeft = 0;
    m_Stepper.m_ReelPos = {};
    for (int row = 0; row < kDrawnRows; ++row) {
        for (int reel = 0; reel < kReels; ++reel) {
            const auto icon = ZEzIcon::create(m_ReelData.at(reel, row));
            if (!icon) return false;
            m_Cell = icon->contentSize();
            icon->setAnchorPoint({0.5f, 0.5f});
            m_Icons[row][reel] = addChild(icon);
        }
    }
    for (int reel = 0; reel < kReels; ++reel) placeIcons(reel);
    m_pPayout = make<ZEzPayout>(kSteeringLineBet);
    m_Moduli = {};
    return true;
}

void ZEzReel::placeIcons(int reel) {
    const bool running = m_Stepper.m_StepsLeft > 0 && m_Stepper.IsReelRunning(reel);
    // Within a step the sprites slide down by thirds of a cell: at a height of 150, phase 1 shifts
    // them by 50 and phase 2 by 100. A reel that has stopped sits exactly on its rows.
    const float offset = running ? m_Stepper.m_FramePhase * m_Cell.height / kFramesPerStep : 0;
    for (int row = 0; row < kDrawnRows; ++row) {
        m_Icons[row][reel]->setPosition(reel * (m_Cell.width + kReelGap) + m_Cell.width / 2,
                                        row * m_Cell.height + m_Cell.height / 2 - offset);
    }
}

int ZEzReel::PlaySound(const char* name) const { return m_Room.PlayInstanceSound(name); }

void ZEzReel::beginReel() {
    // Drawn before updateReelArray below, which turns these indexes into the values of the shoes
    // on the strips.
    for (int& index : m_MultiplyIndex) index = core::random().below(static_cast<int>(kMultiplyValues.size()));
    core::post(kBeginReel);
    m_bJustBegun = true;
    m_FrameCount = 0;
    for (const auto& row : m_Icons) {
        for (ZEzIcon* icon : row) icon->effect(ZEzIcon::kNormal);
    }
    // A respin keeps the overlays that fixIcon has just laid; any other spin clears what the last
    // one left.
    if (m_bRespinMode) {
        PlaySound("oz_spinRespin.mp3");
    } else {
        removeFixedIcons();
    }
    m_Stepper.StartSteps();
    m_StoppedReels = {};
    schedule(kSpinning, 0, [this](float) { schedulerSpinning(); });
    // The sprites on screen keep their old symbols; the new strips come into view only as
    // drawIcons feeds them in at the top.
    updateReelArray();
}

void ZEzReel::respin() {
    // Must come before beginReel, while the sprites still show the result to be fixed. The mode is
    // set before it too, or beginReel would remove the new overlays.
    fixIcon();
    m_bRespinReady = false;
    m_bRespinMode = true;
    beginReel();
}

void ZEzReel::freespin() {
    m_bRespinMode = false;
    beginReel();
    // The last free spin brings this to 0 while it is still running; the mode itself stays on
    // until postEndReel, so the strips and the steering remain those of a free spin.
    --m_FreeSpinLeft;
}

void ZEzReel::prepareFreeSpin() {
    m_bFreeSpinMode = true;
    m_bFreeSpinStarted = true;
    m_FreeSpinLeft = kFreeSpins;
}

// The red shoes of the strips take this spin's multipliers, drawn anew, in the order in which they are met.
void ZEzReel::updateReelArray() {
    m_Moduli = kModuli;
    loadReelData(m_bFreeSpinMode ? kStoredFreeSpinStrips : kStoredBaseStrips);
    int k = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int position = 0; position < kStripLength; ++position) {
            int& value = m_ReelData.at(reel, position);
            if (value != RedShoe) continue;
            // A multiplier of 8 turns the strip's 3 into 108. Shoes beyond the tenth share the
            // last index, which keeps the lookup inside the array.
            value = kShoe + kMultiplyValues[m_MultiplyIndex[std::min<int>(k++, m_MultiplyIndex.size() - 1)]];
        }
    }
}

void ZEzReel::loadReelData(const StoredStrips& stored) {
    StoredStrips played{};
    for (int reel = 0; reel < kReels; ++reel) {
        for (int position = 0; position < kStripLength; ++position) {
            // Reel 1, position 0 gives 26 + 2 = 28, which is entry 2 of stored reel 1; position 3
            // wraps from -1 to 25 and gives 51, its last entry.
            const int index = indexForReelData(reel, position);
            played[reel][position] = stored[index / kStripLength][index % kStripLength];
        }
    }
    m_ReelData.load(played);
}

// An open popup holds the reels where they are.
void ZEzReel::schedulerSpinning() {
    // Neither the steps nor the frame count move on meanwhile, so the spin resumes where it was
    // held.
    if (ui::popupManager().IsExistPopup()) return;
    m_bJustBegun = false;
    generateNextReel();
    drawIcons();
}

void ZEzReel::generateNextReel() {
    // Called in every frame, but the stops are settled only at the fixing step. They index the
    // strips that beginReel loaded, so those must not change in between.
    if (!m_Stepper.IsFixingStep()) return;
    m_Stepper.m_IsOutcomeFixed = true;
    // Scripted stops are taken as they are and skip the steering.
    if (const auto scripted = m_Room.TakeScriptedStops(m_ReelData)) {
        m_Stops = *scripted;
    } else {
        drawOutcome(m_Stops);
    }
    for (int reel = 0; reel < kReels; ++reel) m_Stepper.AimReel(reel, m_Stops[reel]);
}

void ZEzReel::drawOutcome(slot::Stops& stops) {
    core::Random& random = core::random();
    // Writes into the same stops that the three tests below read, so after a redraw each test
    // judges the new outcome.
    const auto redraw = [&] {
        for (int reel = 0; reel < kReels; ++reel) stops[reel] = random.below(kStripLength);
    };
    redraw();
    const slot::Outcome outcome{.redraw = redraw,
                                .isHit = [&] { return CheckIfHitReel(stops); },
                                .isFreeSpin = [&] { return CheckIfFreeSpin(stops); },
                                .isJackpot = [&] { return CheckIfJackPot(stops); }};
    const slot::Rates& rates = m_Room.m_ServerRates;
    const int retries = m_JackpotFourWild == 1 ? rates.partyJackpotRetryCount : rates.jackpotRetryCount;
    slot::steerJackpot(outcome, {.retries = retries, .divisor = m_JackpotThinning}, random);
    // Free spins and respins are steered for the jackpot alone; hits and free spins are left as
    // drawn.
    if (m_bFreeSpinMode || m_bRespinMode) return;
    slot::steerHits(outcome, m_SlotProfitRatio1, m_Moduli, random);
    slot::steerFreeSpins(outcome, m_SlotProfitRatio2, m_Moduli, random);
}

void ZEzReel::drawIcons() {
    for (int reel = 0; reel < kReels; ++reel) {
        // Skips reels that still have steps to go and those already reported, so each reel is
        // marked at rest and sounds its stop once per spin, at most one reel per frame.
        if (m_Stepper.m_StepsLeft > m_Stepper.StopStep(reel) || m_StoppedReels[reel]) continue;
        m_StoppedReels[reel] = 1;
        m_Room.MarkReelAtRest(reel);
        stopEffects(reel);
        break;
    }
    if (m_Stepper.m_StepsLeft == 0) {
        postEndReel();
        return;
    }
    ++m_FrameCount;
    if (m_Stepper.NextFrame()) {
        for (int reel = 0; reel < kReels; ++reel) {
            if (!m_Stepper.AdvanceReel(reel)) continue;
            // The sprite that leaves at the bottom is reused at the top. With the reel now at
            // position q, rows 0 to 3 show q to q + 3, so only the recycled one needs a new
            // symbol.
            ZEzIcon* bottom = m_Icons[0][reel];
            for (int row = 0; row + 1 < kDrawnRows; ++row) m_Icons[row][reel] = m_Icons[row + 1][reel];
            m_Icons[kDrawnRows - 1][reel] = bottom;
            bottom->setIconKind(m_ReelData.at(reel, m_Stepper.m_ReelPos[reel] + kDrawnRows - 1));
        }
        m_Stepper.CountStep();
    }
    // Also runs in the frame that counts the last step, so the sprites are already on their rows
    // when the next frame ends the spin.
    for (int reel = 0; reel < kReels; ++reel) placeIcons(reel);
}

// Reels 1 to 3 greet a scatter that continues those of the reels before them.
void ZEzReel::stopEffects(int reel) {
    if (reel == 0 || reel == kReels - 1) {
        m_ScatterRun = 0;
        PlaySound("oz_spin_stop.mp3");
        return;
    }
    // The run grows only on a scatter, so a gap cannot be made up: with scatters on reels 1 and 3
    // but not 2, the run is 2 at reel 3 and the plain stop sounds.
    if (findScatterOfReel(reel) >= 0 && ++m_ScatterRun == reel) {
        PlaySound("oz_scatter.mp3");
        doScatterBounceOfReel(reel);
        return;
    }
    PlaySound("oz_spin_stop.mp3");
}

int ZEzReel::findScatterOfReel(int reel) const {
    for (int row = 0; row < kRows; ++row) {
        const ZEzIcon* fixed = m_FixedIcons[row][reel];
        // An overlay hides the symbol under it, so a scatter that lands beneath one is not found.
        if ((fixed ? fixed : m_Icons[row][reel])->getIconKind() == Scatter) return row;
    }
    return -1;
}

void ZEzReel::doScatterBounceOfReel(int reel) {
    if (const int row = findScatterOfReel(reel); row >= 0) m_Icons[row][reel]->doBounce();
}

void ZEzReel::postEndReel() {
    // The overlays' values go into the sprites first, so whoever reads the window after END_REEL
    // sees them. CheckIfRespin needs the mode still set, which keeps one respin from leading to
    // another.
    if (m_bRespinMode) changeValue();
    m_bRespinReady = CheckIfRespin();
    m_bRespinMode = false;
    // With a respin still to come after the last free spin, the mode stays on, and the end of that
    // respin clears it.
    if (m_bFreeSpinMode && m_FreeSpinLeft == 0 && !m_bRespinReady) m_bFreeSpinMode = false;
    // Unscheduled before the post, so isSpinning() is already false for those who hear of the end.
    unschedule(kSpinning);
    core::post(kEndReel);
}

// Under a respin's overlays the symbols become what the overlays stand for.
void ZEzReel::changeValue() {
    for (int row = 0; row < kRows; ++row) {
        for (int reel = 0; reel < kReels; ++reel) {
            if (const ZEzIcon* fixed = m_FixedIcons[row][reel])
                m_Icons[row][reel]->setIconKind(fixed->getIconKind());
        }
    }
}

void ZEzReel::fixIcon() {
    removeFixedIcons();
    for (int row = 0; row < kRows; ++row) {
        for (int reel = 0; reel < kReels; ++reel) {
            const int value = m_Icons[row][reel]->getIconKind();
            // A shoe of any multiplier gets the same overlay: a 108 is fixed as 202, which counts
            // as x2 once changeValue has copied it.
            const int overlay = value == OzSymbol || value == FixedOz  ? FixedOz
                                : value == RedShoe || value >= kShoeX2 ? kFixedShoe
                                                                       : 0;
            if (overlay == 0) continue;
            const auto icon = ZEzIcon::create(overlay);
            if (!icon) continue;
            icon->setAnchorPoint({0, 0});
            icon->setPosition(reel * (m_Cell.width + kReelGap), row * m_Cell.height);
            m_FixedIcons[row][reel] = addChild(icon, 1);
        }
    }
}

void ZEzReel::removeFixedIcons() {
    for (auto& row : m_FixedIcons) {
        for (ZEzIcon*& icon : row) {
            if (icon) icon->removeFromParent();
            icon = nullptr;
        }
    }
}

bool ZEzReel::CheckIfFreeSpin() const { return currentWindow().count(Scatter) >= m_ScatterCount; }

bool ZEzReel::CheckIfRespin() const {
    return !m_bRespinMode && currentWindow().count(slot::SymbolSet{OzSymbol}) >= m_RespinCount;
}

void ZEzReel::showWinIcons(const std::array<unsigned char, kReels * kRows>& cells, bool mirror) {
    if (std::ranges::none_of(cells, [](unsigned char cell) { return cell != 0; })) return;
    // The overlays would cover the animated sprites. Nothing is lost, since changeValue has given
    // the sprites under them the same values. Without a winning cell everything stays as it is.
    removeFixedIcons();
    for (int i = 0; i < kReels * kRows; ++i) {
        const int row = i / kReels;
        const int reel = mirror ? kReels - 1 - i % kReels : i % kReels;
        m_Icons[row][reel]->effect(cells[i] ? ZEzIcon::kAnimate : ZEzIcon::kDim);
    }
}

void ZEzReel::showFixAnimation() {
    PlaySound("oz_fixOz.mp3");
    for (int row = 0; row < kRows; ++row) {
        for (ZEzIcon* icon : m_Icons[row]) {
            const int value = icon->getIconKind();
            if (value == OzSymbol) icon->effect(ZEzIcon::kFixOz);
            if (value == RedShoe || value >= kShoeX2) icon->effect(ZEzIcon::kFixShoe);
        }
    }
}

void ZEzReel::showScatterAnimation() {
    for (int row = 0; row < kRows; ++row) {
        for (ZEzIcon* icon : m_Icons[row])
            icon->effect(icon->getIconKind() == Scatter ? ZEzIcon::kAnimate : ZEzIcon::kDim);
    }
}

int ZEzReel::valueOfReel(int reel, int row) const { return m_Icons[row][reel]->getIconKind(); }

// Returns a reference to a member that each call refills, so a caller must copy the values to keep
// them past the next call.
const std::vector<int>& ZEzReel::getCurrentReelData(bool /*unused*/) {
    m_CurrentReelData.clear();
    for (int row = 0; row < kRows; ++row) {
        for (int reel = 0; reel < kReels; ++reel) m_CurrentReelData.push_back(valueOfReel(reel, row));
    }
    return m_CurrentReelData;
}

slot::Window ZEzReel::currentWindow() const {
    slot::Window window{kReels, kRows};
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) window[reel][row] = valueOfReel(reel, row);
    }
    return window;
}

void ZEzReel::SlotProfitAdjust(bool* boosted, int /*gameType*/, Money /*boostAllowance*/) {
    // Copies, read when the outcome is drawn: a later change of the room's ratios reaches the
    // steering only through another call.
    m_SlotProfitRatio1 = m_Room.m_SlotProfitRatio1;
    m_SlotProfitRatio2 = m_Room.m_SlotProfitRatio2;
    if (boosted) *boosted = m_Room.m_IsRatioBoosted;
}

// Only plain wilds count: five from the start of a line, or four on a machine of four.
bool ZEzReel::CheckIfJackPot(const slot::Stops& stops) const {
    const slot::Window window = windowAt(stops);
    // Five wilds need one on each reel, so most windows are turned down before the lines are read.
    // Four can do without the last reel, so the shortcut is left out there.
    if (m_JackpotFourWild == 0) {
        for (int reel = 0; reel < kReels; ++reel) {
            if (window.countOnReel(slot::SymbolSet{Dorothy}, reel) == 0) return false;
        }
    }
    for (int g = 0; g < m_LineCount; ++g) {
        int values[kReels];
        ZEzPayout::getPayLineFromData(values, window, g);
        if (slot::isJackpotLine(slot::Line(values), m_JackpotFourWild == 1)) return true;
    }
    return false;
}

bool ZEzReel::CheckIfHitReel(const slot::Stops& stops) const {
    const slot::Window window = windowAt(stops);
    // Enough Oz symbols for a respin count as a hit even when no line pays. The payout object here
    // is the steering's own, and each test overwrites its last window and total.
    return window.count(slot::SymbolSet{OzSymbol}) >= m_RespinCount ||
           m_pPayout->calculatePayout(window, true) != 0;
}

bool ZEzReel::CheckIfFreeSpin(const slot::Stops& stops) const {
    return windowAt(stops).count(slot::SymbolSet{Scatter}) >= m_ScatterCount;
}

}  // namespace oz

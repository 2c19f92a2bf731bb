/*
 * Spins a set of independent reels, keeps the slot's symbol window up to date and draws the
 * symbols from a pool per reel. RunReels() starts the reels that hold no symbol; a running reel
 * then counts m_ReelSpinCount down, scrolls its strip, jumps to a new start at its change step and
 * bounces at its stop step. At the jump it reports a prediction to the set. Once the running reels
 * have reported, the set passes their resting positions to the slot, and these can still be moved
 * through ControlNextRetryApply() or AimReels().
 */
#include "slot/individual_reels.h"

#include <algorithm>

#include "core/random.h"
#include "core/sound.h"
#include "engine/clipping.h"

using namespace engine;

namespace {

constexpr int kBounceFrames = 10;
constexpr int kBounceTurn = 6;

// Points below its rest in the bounce's frames 1 to 10: down, up past the rest, and back.
int bounceOffset(int frame) {
    // The offset is subtracted from a symbol's height, so positive values lie below the rest.
    // Frames 1 to 6 give 8, 4, 0, -4, -8 and -12, and frames 7 to 10 give -4, 0, 4 and 8; after
    // those SetOffsetArray() returns 0.
    constexpr int kRise = 4;
    constexpr int kReturn = 32;
    return frame <= kBounceTurn ? (3 - frame) * kRise : kRise * frame - kReturn;
}

}  // namespace

CSingleReelInfo CSingleReelInfo::create(int x, int y, Rect displayRect, int iconWidth, int iconHeight,
                                        int iconGap, int rowCount, int stripLength) {
    CSingleReelInfo info;
    info.m_PosX = x;
    info.m_PosY = y;
    info.m_DisplayRect = displayRect;
    info.m_IconWidth = iconWidth;
    info.m_IconHeight = iconHeight;
    info.m_IconGap = iconGap;
    info.m_RowCount = rowCount;
    info.m_StripLength = stripLength;
    return info;
}

namespace slot {

namespace {

// Positions and sizes are cut to whole points. The shown height leaves out the gap after the last
// row: with a pitch of 110, a gap of 10 and 3 rows it is 320.
CSingleReelInfo reelAt(const Layout& layout, Cell cell, int rows, int stripLength) {
    const Vec2 corner{cell.reel * layout.pitch().x, cell.row * layout.pitch().y};
    const auto width = static_cast<int>(layout.cell.width);
    const auto height = static_cast<int>(layout.cell.height);
    const auto gap = static_cast<int>(layout.gap.y);
    const Rect shown{0, 0, layout.cell.width, rows * layout.pitch().y - layout.gap.y};
    return CSingleReelInfo::create(static_cast<int>(corner.x), static_cast<int>(corner.y), shown, width,
                                   height, gap, rows, stripLength);
}

}  // namespace

std::vector<CSingleReelInfo> reelColumns(const Layout& layout, int stripLength) {
    std::vector<CSingleReelInfo> infos;
    for (int reel = 0; reel < layout.reels; ++reel)
        infos.push_back(reelAt(layout, {reel, 0}, layout.rows, stripLength));
    return infos;
}

// Each cell becomes a reel of one row, numbered row by row: with 5 reels, the cell of reel 2 in
// row 1 gets index 7.
std::vector<CSingleReelInfo> reelGrid(const Layout& layout, int stripLength) {
    std::vector<CSingleReelInfo> infos;
    for (int row = 0; row < layout.rows; ++row) {
        for (int reel = 0; reel < layout.reels; ++reel)
            infos.push_back(reelAt(layout, {reel, row}, 1, stripLength));
    }
    return infos;
}

}  // namespace slot

// One reel

Ref<CSingleReel> CSingleReel::create(ISlot& slot, int reel, int lastStopOrder,
                                     const slot::SingleReelLook& look) {
    auto single = make<CSingleReel>(slot, reel, lastStopOrder, look);
    single->init();
    return single;
}

CSingleReel::CSingleReel(ISlot& slot, int reel, int lastStopOrder, const slot::SingleReelLook& look)
    : m_Slot(slot), m_ReelIndex(reel), m_LastStopOrder(lastStopOrder), m_Look(look), m_StopOrder(reel) {}

bool CSingleReel::init() {
    // create() has already called this when createSingleReels() calls it again; the check keeps a
    // second layer from being added.
    if (m_IconLayer) return true;
    m_StopOrder = m_ReelIndex;
    if (m_Look.clipsOwnRows) {
        m_IconLayer = addChild(ClipRectNode::create());
    } else {
        m_IconLayer = addChild(Sprite::create());
    }
    return true;
}

void CSingleReel::initReel(int stripLength, int rowCount, int iconWidth, int iconHeight, int iconGap) {
    // At least 1, because positions are taken modulo this length.
    m_StripLength = std::max(stripLength, 1);
    m_RowCount = std::clamp(rowCount, 1, slot::kMaxRows);
    m_IconWidth = iconWidth;
    m_IconHeight = iconHeight;
    m_IconGap = iconGap;
    // Without clipsOwnRows the layer is a plain sprite and the cast gives null. The gap is taken
    // off because rowY(m_RowCount) is where a further row would begin.
    if (auto* clip = dynamic_cast<ClipRectNode*>(m_IconLayer))
        clip->setClipRect(
            {0, 0, static_cast<float>(iconWidth), static_cast<float>(rowY(m_RowCount) - iconGap)});
}

// Refuses a reel that is in motion or holds a symbol. The jump distance is drawn here, so
// controlStartIndex() has to come after this call, and before the change step uses the distance.
bool CSingleReel::RunReel() {
    if (m_Spinning || m_HeldSymbol != 0) return false;
    m_ReelSkipCount = core::random().mixedBelow(m_StripLength);
    m_ReelSpinCount = kTotalSteps + m_Look.windUpSteps;
    m_BounceFrame = 0;
    m_ExtraStopSteps = 0;
    m_UseBonusStopSound = false;
    m_ShowBlurIcons = false;
    m_JumpedFrom = -1;
    m_Spinning = true;
    m_FastSpin = false;
    m_FramesPerStep = m_NextFramesPerStep = kFramesPerStep;
    m_Slot.ClearColorTranform(true);
    m_Slot.MarkReelRunning(m_ReelIndex);
    return true;
}

// Stores the order and no more; GenerateNextReel() carries it out at the start of its next call.
void CSingleReel::setReelStopSync2(int startIndex, int extraSteps) {
    m_StopSyncIndex = startIndex;
    m_ExtraStopSteps = extraSteps;
    m_StopSyncPending = true;
}

// The reel's stop order is its index whenever it is aimed.
void CSingleReel::controlStartIndex(int target) {
    // Works ChangeArray() backwards: the jump adds the skip to the present start, and the free
    // moves follow from there. The remainder can be negative, which the next step in
    // GenerateNextReel() evens out.
    m_ReelSkipCount =
        (target - kRestAfterPrediction - FreeMoves(m_ReelIndex) - m_ReelStartIndex) % m_StripLength;
    // Cuts off what is left of a wind-up, since counts above kTotalSteps belong to it.
    m_ReelSpinCount = kTotalSteps;
}

// The reel and its prediction move by the same draw, so the set's record stays in step with the
// reel.
int CSingleReel::ControlNextRetry(int prediction) {
    const int positions = slot::fineDraw(core::random());
    ShiftRest(positions);
    return slot::wrap(prediction + positions, m_StripLength);
}

void CSingleReel::ShiftRest(int positions) {
    // The steps still to come do not change, so moving the start moves the rest by as many
    // positions, forwards or back.
    m_ReelStartIndex = slot::wrap(m_ReelStartIndex + positions, m_StripLength);
    // A reel moved after its jump carries what it showed along again: while it still draws the strip it
    // rested on, a re-draw would otherwise show as its symbols changing in mid-scroll. The carried symbols
    // move with the jump's landing, not with where the reel now stands: one that has stepped on since its
    // jump would otherwise show them a row back.
    if (m_JumpedFrom < 0) return;
    m_JumpedTo = slot::wrap(m_JumpedTo + positions, m_StripLength);
    applyChangeReelArray();
}

// Whatever the strip's length, the prediction is the resting position less five.
int CSingleReel::FreeMoves(int order) const {
    // A change point earlier than kJumpStep leaves the strip so many more steps to its rest.
    const int moves = m_ReelFreeMoveNum ? m_ReelFreeMoveNum->at(order)
                                        : m_Look.stopInterval * order - kStopMargin + 2 +
                                              kRestAfterPrediction + ChangeStep() - kJumpStep;
    return slot::wrap(moves - kRestAfterPrediction, m_StripLength);
}

// The count runs down, so a lower value means a later stop. With a stopInterval of 5, the reel of
// order 2 stops 10 steps after that of order 0, and extra steps put it off further.
int CSingleReel::StopStep() const {
    return kTotalSteps - kStopMargin - m_Look.stopInterval * m_StopOrder - m_ExtraStopSteps;
}

// Makes the jump and returns the prediction for it. Symbols can be carried over the jump only if
// the reel has rested before, which m_HasStopped tells. Both ends of the jump are kept for
// ShiftRest(), which may move the landing afterwards.
int CSingleReel::ChangeArray() {
    const int before = m_ReelStartIndex;
    m_ReelStartIndex = (m_ReelStartIndex + m_ReelSkipCount) % m_StripLength;
    if (m_Look.hidesJump && !m_PlainStrips && m_HasStopped) {
        m_JumpedFrom = before;
        m_JumpedTo = m_ReelStartIndex;
        applyChangeReelArray();
    }
    return slot::wrap(m_ReelStartIndex + FreeMoves(m_StopOrder) + kReadOffset + 2 + m_ExtraStopSteps,
                      m_StripLength);
}

// One call is one frame. The strip steps once in m_FramesPerStep calls, or on each call in a fast
// spin; the calls between move only the drawing.
void CSingleReel::GenerateNextReel() {
    if (m_StopSyncPending) {
        m_StopSyncPending = false;
        // Synced reels share the last stop order, so they stop together but for their own extra
        // steps. The skip is dropped so that a jump still to come does not lead away from the
        // common start.
        m_StopOrder = m_LastStopOrder;
        m_FrameCount = 0;
        m_ReelStartIndex = m_StopSyncIndex;
        m_ReelSkipCount = 0;
        Wait(m_Look.syncWaitSteps);
        m_FramesPerStep = m_NextFramesPerStep = kSyncFramesPerStep;
    }
    if (!m_Spinning || m_ReelSpinCount < 1) return;
    // Stays true between steps, so a spin ends on a step and not in the middle of one.
    bool moved = true;
    ++m_FrameCount;
    if (m_FastSpin || m_FrameCount >= m_FramesPerStep) {
        // The jump comes before this step's own move, which is thus already one of those that lead
        // to the rest. The prediction goes to the set the reel is a child of.
        if (m_ReelSpinCount == ChangeStep()) {
            const int prediction = ChangeArray();
            if (auto* set = dynamic_cast<CIndividualReels*>(parent()))
                set->GenerateNextReels(m_ReelIndex, prediction);
        }
        if (m_ReelSpinCount == kSeedStep) m_Slot.InitRandomPigSeed();
        moved = m_ReelSpinCount > StopStep();
        // Above kTotalSteps the wind-up lifts the drawing without moving the strip. Adding the
        // length brings a start left negative by an aimed jump back into range: with 20 positions,
        // -3 becomes (-3 + 21) % 20 = 18, one on from 17.
        if (moved && m_ReelSpinCount <= kTotalSteps)
            m_ReelStartIndex = (m_ReelStartIndex + m_StripLength + 1) % m_StripLength;
        SetReelStatusArray();
        m_FrameCount = 0;
        // A new pace is taken over between symbols; changed in mid-step it would make the offset
        // leap.
        m_FramesPerStep = m_NextFramesPerStep;
        // During a wait the count stands still while the strip rolls on, so a wait before the stop
        // adds positions to the spin. One counted in steps is used up here, one counted in frames
        // at the end of the call.
        if (m_ReelWait == 0) {
            --m_ReelSpinCount;
        } else if (m_WaitsInSteps) {
            --m_ReelWait;
        }
    }
    const auto [mayContinue, offset] = SetOffsetArray(moved);
    DisplayReel(m_ReelStartIndex, offset);
    // A count of 0 lets StoppedSpin() act. Since counts below 1 are turned away above, the stop is
    // reported once per spin.
    if (!mayContinue) m_ReelSpinCount = 0;
    StoppedSpin();
    if (m_ReelWait > 0 && !m_WaitsInSteps) --m_ReelWait;
}

void CSingleReel::StoppedSpin() {
    if (m_ReelSpinCount != 0) return;
    // The reel's own state is settled before the slot is told, so the slot finds it at rest. A
    // synced reel also gets its own stop order back here.
    m_Spinning = false;
    m_FastSpin = false;
    m_HasStopped = true;
    m_JumpedFrom = -1;
    m_StopOrder = m_ReelIndex;
    m_Slot.MarkReelAtRest(m_ReelIndex);
    m_Slot.StoppedSpinAt(m_ReelIndex);
}

// Zero or less asks for a wait of kWaitFrames frames instead of one counted in steps of the strip.
void CSingleReel::Wait(int steps) {
    m_WaitsInSteps = steps > 0;
    m_ReelWait = m_WaitsInSteps ? steps : kWaitFrames;
}

void CSingleReel::SetReelStatusArray() {
    // The bounce is armed and the sound played four steps ahead of the stop. Testing m_BounceFrame
    // keeps the sound from repeating while a wait holds the count at this step.
    if (m_ReelSpinCount != StopStep() + 4 || m_BounceFrame != 0) return;
    m_BounceFrame = 1;
    // The bonus sound gives way to the ordinary one where the look names none; if that is empty
    // too, the stop is silent.
    const std::string& sound =
        m_UseBonusStopSound && !m_Look.bonusStopSound.empty() ? m_Look.bonusStopSound : m_Look.stopSound;
    if (!sound.empty()) m_Slot.PlayInstanceSound(sound);
}

std::pair<bool, int> CSingleReel::SetOffsetArray(bool moved) {
    // The wind-up starts at 0 and rises by kWindUpRise with each step, a negative offset lifting
    // the symbols.
    if (m_ReelSpinCount > kTotalSteps)
        return {moved, -kWindUpRise * (kTotalSteps + m_Look.windUpSteps - m_ReelSpinCount)};
    if (m_ReelSpinCount > StopStep()) {
        m_ShowBlurIcons = m_Look.blurredIds != 0;
        // The division comes first and is in whole points: a pitch of 110 over 4 frames gives 0,
        // 27, 54 and 81, then the strip steps on and the offset starts from 0 again.
        return {moved, (m_IconHeight + m_IconGap) / m_FramesPerStep * m_FrameCount};
    }
    m_ShowBlurIcons = false;
    const int frame = m_BounceFrame++;
    // The bounce may run on whatever `moved` says; once it is over, the next step with `moved`
    // false ends the spin.
    if (frame >= 1 && frame <= kBounceFrames) return {true, bounceOffset(frame)};
    return {moved, 0};
}

// Builds the picture anew on each call: the pooled icons are freed, then one is fetched per row.
// One row beyond either end of the window is drawn too, for symbols that are scrolling in or out.
void CSingleReel::DisplayReel(int startIndex, int offset) {
    ClearReel();
    // A held symbol is the machine's to draw: the reel only tells the window what it holds.
    if (m_HeldSymbol != 0) {
        for (int row = 0; row < m_RowCount; ++row) {
            m_Slot.m_IndividualReelWindow[m_ReelIndex][row] = m_HeldSymbol;
            m_Slot.m_IndividualReelIcon[m_ReelIndex][row] = nullptr;
        }
        return;
    }
    for (int row = -1; row <= m_RowCount; ++row) {
        const int id = SymbolAt(startIndex + row);
        const bool inWindow = row >= 0 && row < m_RowCount;
        if (inWindow) {
            // The window keeps the plain id even while the blurred symbol is drawn. The icon entry
            // stays null until reelIconSetting() fills it, and so remains null for an empty place,
            // id 0.
            m_Slot.m_IndividualReelWindow[m_ReelIndex][row] = id;
            m_Slot.m_IndividualReelIcon[m_ReelIndex][row] = nullptr;
        }
        if (id == 0) continue;
        if (m_ShowBlurIcons) {
            DrawRow(row, id + m_Look.blurredIds, false, offset);
        } else {
            DrawRow(row, id, inWindow && m_Slot.IsHit({m_ReelIndex, row}), offset);
        }
    }
}

// Whatever a result dimmed is drawn bright again.
void CSingleReel::DrawRow(int row, int id, bool hit, int offset) {
    CSlotIcon* fetched = GetIconObjectByID(id, hit);
    if (!fetched) return;
    // The returned icon has to be used from here on, not the fetched one, which may have been
    // replaced as a renewed symbol.
    CSlotIcon& icon = reelIconSetting(*fetched, row, offset);
    // A hit has its frame set regardless, since an icon that animates has left the stop frame
    // recorded for it.
    if (m_Look.showsStillFrames) SetStopFrame(icon, m_Slot.getBonusMode() != 0 ? 2 : 1, hit);
    m_Slot.ChangeColorTranform(&icon, true);
}

// A spinning reel draws every frame, and looking a frame up by its name is costly: an icon that already
// rests on that frame keeps it, since fetching it stopped it there.
void CSingleReel::SetStopFrame(CSlotIcon& icon, int index, bool always) {
    Pooled* pooled = pooledOf(icon);
    if (!always && pooled && pooled->stopFrame == index) return;
    icon.setStopFrameByIndex(index);
    if (pooled) pooled->stopFrame = index;
}

// Most often the icon fetched last, which is looked up again for each of its settings in the same frame.
CSingleReel::Pooled* CSingleReel::pooledOf(const CSlotIcon& icon) {
    // The returned pointer leads into the pool's vector and is good only until the pool grows, so
    // it must not be kept across a fetch.
    if (m_LastFetched < m_IconPool.size() && m_IconPool[m_LastFetched].icon.get() == &icon)
        return &m_IconPool[m_LastFetched];
    const auto pooled =
        std::ranges::find(m_IconPool, &icon, [](const Pooled& entry) { return entry.icon.get(); });
    return pooled != m_IconPool.end() ? &*pooled : nullptr;
}

int CSingleReel::SymbolAt(int index) const {
    // The rested strip is drawn in the early part of a spin, until the count has come down to
    // kRestingStripSteps. The length test turns down a copy that was not taken, or was taken at
    // another length.
    const bool resting = m_Look.hidesJump && m_Spinning && m_HasStopped && !m_PlainStrips &&
                         m_ReelSpinCount > kRestingStripSteps && std::ssize(m_RestingStrip) == m_StripLength;
    return resting ? m_RestingStrip[slot::wrap(index, m_StripLength)]
                   : m_Slot.m_ReelArray.at(m_ReelIndex, index);
}

void CSingleReel::applyBeforeReelArray() {
    // m_RestedStrip stays untouched as the source of what was showing, while m_RestingStrip is the
    // one drawn and altered at the jump. Both copy what the slot's array holds now, so the call
    // has to come before that array is changed.
    m_RestedStrip.resize(m_StripLength);
    for (int index = 0; index < m_StripLength; ++index)
        m_RestedStrip[index] = m_Slot.m_ReelArray.at(m_ReelIndex, index);
    m_RestingStrip = m_RestedStrip;
}

void CSingleReel::applyChangeReelArray() {
    if (std::ssize(m_RestedStrip) != m_StripLength) return;
    // Starts from the slot's strip each time, so a moved landing leaves no carried symbols behind
    // at the former one. With 20 positions, 3 rows and a jump from 18 to 5, entries 5, 6 and 7
    // take the rested symbols 18, 19 and 0.
    m_RestingStrip.resize(m_StripLength);
    for (int index = 0; index < m_StripLength; ++index)
        m_RestingStrip[index] = m_Slot.m_ReelArray.at(m_ReelIndex, index);
    for (int row = 0; row < m_RowCount; ++row)
        m_RestingStrip[slot::wrap(m_JumpedTo + row, m_StripLength)] =
            m_RestedStrip[slot::wrap(m_JumpedFrom + row, m_StripLength)];
}

// Draws what the window array holds rather than the strip, so a symbol that was changed there is
// shown as changed.
void CSingleReel::LastDisplayReel() {
    if (m_HeldSymbol != 0) return;
    ClearReel();
    for (int row = 0; row < m_RowCount; ++row) {
        m_Slot.m_IndividualReelIcon[m_ReelIndex][row] = nullptr;
        const int id = m_Slot.m_IndividualReelWindow[m_ReelIndex][row];
        if (id == 0) continue;
        const bool hit = m_Slot.IsHit({m_ReelIndex, row});
        CSlotIcon* fetched = GetIconObjectByID(id, hit);
        if (!fetched) continue;
        CSlotIcon* icon = &reelIconSetting(*fetched, row, 0);
        // A pooled hit was already started by the fetch; stopping it first makes it begin again
        // from the front. Other symbols are dimmed only when the hit list has entries.
        if (hit) {
            icon->StopAnimation();
            AnimateHit(*icon);
            m_Slot.ChangeColorTranform(icon, true);
        } else if (!m_Slot.m_HitList.empty()) {
            icon->StopAnimation();
            m_Slot.ChangeColorTranform(icon, false);
        }
    }
}

// The choice affects more than speed: CSlotIconBorder plays once without a frame time but loops
// when given one.
void CSingleReel::AnimateHit(CSlotIcon& icon) const {
    m_Look.hitFrameTime > 0 ? icon.StartIncreaseAnimation(m_Look.hitFrameTime)
                            : icon.StartIncreaseAnimation();
}

// The icons remain children of the layer and are merely hidden. Those fetched as hits are stopped,
// so that they do not play on unseen.
void CSingleReel::ClearReel() {
    for (Pooled& pooled : m_IconPool) {
        if (pooled.icon->isVisible()) pooled.icon->setVisible(false);
        pooled.icon->m_IsInUse = false;
        if (std::exchange(pooled.isHit, false)) pooled.icon->StopAnimation();
    }
}

// Hands out a free pooled icon of the symbol, or asks the slot for a new one. A new entry is filed
// under the icon's own m_Id, so the icon must carry the id it was requested by to be found again.
CSlotIcon* CSingleReel::GetIconObjectByID(int symbolId, bool hit) {
    for (std::size_t at = 0; at < m_IconPool.size(); ++at) {
        Pooled& pooled = m_IconPool[at];
        if (pooled.id != symbolId) continue;
        CSlotIcon& icon = *pooled.icon;
        if (icon.m_IsInUse) continue;
        icon.setVisible(true);
        icon.m_IsInUse = true;
        pooled.isHit = hit;
        hit ? AnimateHit(icon) : icon.StopAnimation();
        m_LastFetched = at;
        return &icon;
    }
    Ref<CSlotIcon> icon = m_Slot.GetIconObjectByIDExt(symbolId, hit);
    if (!icon) return nullptr;
    icon->m_IsInUse = true;
    m_LastFetched = m_IconPool.size();
    m_IconPool.push_back({.icon = icon, .isHit = hit, .id = icon->m_Id});
    return icon.get();
}

CSlotIcon& CSingleReel::reelIconSetting(CSlotIcon& given, int row, int offset) {
    CSlotIcon& icon = Renewed(given);
    const auto lowered = std::ranges::find(m_Look.lowered, icon.m_Id, &std::pair<int, int>::first);
    const float shift = lowered == m_Look.lowered.end() ? 0.f : static_cast<float>(lowered->second);
    const Size size = icon.contentSize();
    // Centres the icon in its cell: one 120 points wide in a cell of 100 starts at -10 and stands
    // out by 10 on both sides.
    icon.setPosition({(static_cast<float>(m_IconWidth) - size.width) / 2,
                      static_cast<float>(rowY(row) - offset) +
                          (static_cast<float>(m_IconHeight) - size.height) / 2 - shift});
    Pooled* pooled = pooledOf(icon);
    // An icon joins the layer when first placed and stays there, so a reused one is not added
    // twice.
    if (pooled && !pooled->isChild) {
        m_IconLayer->addChild(pooled->icon);
        pooled->isChild = true;
    }
    if (row >= 0 && row < m_RowCount) m_Slot.m_IndividualReelIcon[m_ReelIndex][row] = &icon;
    return icon;
}

// An icon of a renewed symbol that is already placed gives way to a new one, which takes its entry in the
// pool and its animation.
CSlotIcon& CSingleReel::Renewed(CSlotIcon& icon) {
    if (std::ranges::find(m_Look.renewedIds, icon.m_Id) == m_Look.renewedIds.end()) return icon;
    Pooled* pooled = pooledOf(icon);
    if (!pooled || !pooled->isChild) return icon;
    Ref<CSlotIcon> fresh = m_Slot.GetIconObjectByIDExt(icon.m_Id, false);
    if (!fresh) return icon;
    const bool hit = pooled->isHit;
    // Keeps the old icon alive while its pool entry is overwritten. The new entry is not marked as
    // a child, so reelIconSetting() goes on to add the new icon to the layer.
    const Ref<CSlotIcon> old = pooled->icon;
    old->stopAllActions();
    old->StopAnimation();
    old->removeFromParent();
    *pooled = {.icon = fresh, .isHit = hit, .id = fresh->m_Id};
    fresh->m_IsInUse = true;
    if (hit) AnimateHit(*fresh);
    return *fresh;
}

void CSingleReel::ColorIcons(bool bright) {
    for (const Pooled& pooled : m_IconPool) {
        if (pooled.icon->m_IsInUse) m_Slot.ChangeColorTranform(pooled.icon.get(), bright);
    }
}

void CSingleReel::StopReelByLabel() {
    const int frame = m_Slot.getBonusMode() != 0 ? 2 : 1;
    // Hidden icons are included. The frame is recorded as well, so that SetStopFrame() can rightly
    // pass over icons that already rest on it.
    for (Pooled& pooled : m_IconPool) {
        pooled.icon->StopAnimation();
        if (!m_Look.showsStillFrames) continue;
        pooled.icon->setStopFrameByIndex(frame);
        pooled.stopFrame = frame;
    }
}

// The set

Ref<CIndividualReels> CIndividualReels::create(ISlot& slot, const std::vector<CSingleReelInfo>& infos,
                                               slot::SingleReelLook look) {
    auto set = make<CIndividualReels>(slot, std::move(look));
    set->init(infos);
    return set;
}

Ref<CSingleReel> CIndividualReels::MakeReel(int index, int lastStopOrder) {
    return CSingleReel::create(m_Slot, index, lastStopOrder, m_Look);
}

void CIndividualReels::createSingleReels(const std::vector<CSingleReelInfo>& infos) {
    // Infos beyond kMaxReels are left out. The last index goes to the reels as the stop order they
    // take when synced.
    const int last = static_cast<int>(std::min<std::size_t>(infos.size(), slot::kMaxReels)) - 1;
    for (int index = 0; index <= last; ++index) {
        const CSingleReelInfo& info = infos[index];
        CSingleReel* reel =
            addAt(MakeReel(index, last), {static_cast<float>(info.m_PosX), static_cast<float>(info.m_PosY)});
        reel->init();
        reel->initReel(info.m_StripLength, info.m_RowCount, info.m_IconWidth, info.m_IconHeight,
                       info.m_IconGap);
        m_Reels.push_back(reel);
    }
}

CIndividualReels::CIndividualReels(ISlot& slot, slot::SingleReelLook look)
    : m_Slot(slot), m_Look(std::move(look)) {
    ++s_live;
}

CIndividualReels::~CIndividualReels() { --s_live; }

void CIndividualReels::initReels() {
    for (CSingleReel* reel : m_Reels) reel->DisplayReel(0, 0);
}

// The set's records are cleared before the reels start. A held reel is drawn and reported as
// stopped at once; it makes no prediction, so m_HeldCount stands in for it in GenerateNextReels().
void CIndividualReels::RunReels() {
    m_PredictionReel = {};
    m_PredictionCount = 0;
    m_HeldCount = 0;
    for (CSingleReel* reel : m_Reels) {
        if (reel->heldSymbol() == 0) {
            reel->RunReel();
            continue;
        }
        ++m_HeldCount;
        reel->DisplayReel(reel->startIndex(), 0);
        m_Slot.StoppedSpinAt(reel->reelIndex());
    }
}

void CIndividualReels::onEnterFrame() {
    for (CSingleReel* reel : m_Reels) reel->onEnterFrame();
}

void CIndividualReels::applyBeforeReelArray() {
    for (CSingleReel* reel : m_Reels) reel->applyBeforeReelArray();
}

void CIndividualReels::setPlainStrips(bool plain) {
    for (CSingleReel* reel : m_Reels) reel->setPlainStrips(plain);
}

void CIndividualReels::setFastSpin() {
    for (CSingleReel* reel : m_Reels) reel->setFastSpin(true);
}

void CIndividualReels::setReelFreeMoveNum(std::span<const int, 5> values) {
    for (CSingleReel* reel : m_Reels) reel->setReelFreeMoveNum(values);
}

void CIndividualReels::LastDisplayReel() {
    for (CSingleReel* reel : m_Reels) reel->LastDisplayReel();
}

void CIndividualReels::allIconDim() {
    for (CSingleReel* reel : m_Reels) reel->allIconDim();
}

void CIndividualReels::StopReelByLabel() {
    for (CSingleReel* reel : m_Reels) reel->StopReelByLabel();
}

bool CIndividualReels::isSpinning() const { return std::ranges::any_of(m_Reels, &CSingleReel::isSpinning); }

// A reel that jumps again later in the spin only keeps its prediction.
void CIndividualReels::GenerateNextReels(int reel, int prediction) {
    m_PredictionReel[reel] = prediction;
    // The rests go out once, with the report of the last running reel: with 5 reels and 1 held,
    // the fourth report makes 4 + 1 = 5. Later reports take the sum past the number of reels.
    if (++m_PredictionCount + m_HeldCount != reelCount()) return;
    // A held reel reported nothing: its entry stays 0.
    slot::Stops rests{};
    for (int index = 0; index < reelCount(); ++index) {
        if (m_Reels[index]->heldSymbol() != 0) continue;
        rests[index] = slot::wrap(m_PredictionReel[index] + CSingleReel::kRestAfterPrediction,
                                  m_Slot.m_ReelArray.length(index));
    }
    m_Slot.GeneratePredictionReel(rests);
}

// Each reel draws its own shift, and `rests` is overwritten with the new positions. The shifts
// build on the recorded predictions, so the reels must have reported first.
void CIndividualReels::ControlNextRetryApply(slot::Stops& rests) {
    for (int index = 0; index < reelCount(); ++index) {
        m_PredictionReel[index] = m_Reels[index]->ControlNextRetry(m_PredictionReel[index]);
        rests[index] = slot::wrap(m_PredictionReel[index] + CSingleReel::kRestAfterPrediction,
                                  m_Slot.m_ReelArray.length(index));
    }
}

// Moves each reel by the distance between its present rest and the wanted one. With 20 positions
// and a prediction of 18, the rest is 23 - 20 = 3; a wanted 10 shifts the reel by 7 and makes the
// prediction 5.
void CIndividualReels::AimReels(const slot::Stops& rests) {
    for (int index = 0; index < reelCount(); ++index) {
        const int length = m_Slot.m_ReelArray.length(index);
        const int rest = slot::wrap(m_PredictionReel[index] + CSingleReel::kRestAfterPrediction, length);
        m_Reels[index]->ShiftRest(rests[index] - rest);
        m_PredictionReel[index] = slot::wrap(rests[index] - CSingleReel::kRestAfterPrediction, length);
    }
}

// An aimed reel comes to rest 17 positions after the target it is given.
void CIndividualReels::AimAndHold(std::initializer_list<int> aimed, int rest) {
    constexpr int kAimedRest = CSingleReel::kRestAfterPrediction + CSingleReel::kStopMargin;
    for (int index = 0; index < reelCount(); ++index) {
        if (std::ranges::find(aimed, index) != aimed.end()) {
            // Takes effect at the reel's coming jump, so the call belongs after RunReels() and
            // before the change step.
            m_Reels[index]->controlStartIndex(rest - kAimedRest);
        } else {
            m_Reels[index]->setReelWait();
            m_Reels[index]->setHighSpeed();
            // A wait of the look's own steps turns the reel on by as many positions: it rests where one of
            // 150 frames would have taken it all the same.
            if (m_Look.waitSteps > 0) m_Reels[index]->ShiftRest(kHeldMoves - m_Look.waitSteps);
        }
    }
}

// Indices count from 0: these are the second and fourth reels.
void CIndividualReels::WildChance(int rest) { AimAndHold({1, 3}, rest); }

void CIndividualReels::BonusEnterChance2(int rest) { AimAndHold({0, 1}, rest); }

// The reels take the stop of the last one, and rest within two steps of each other: so many positions on
// from the common one when the stop is set five frames after the reels jumped, whatever their length.
void CIndividualReels::BonusEnterChance3Reserve(slot::Stops& rests,
                                                const std::function<bool(int)>& drawAgain) {
    constexpr int kExtraSteps = 3;
    constexpr int kSyncRest = 48;
    // The first strip's length serves for the whole set, so the strips have to be equally long.
    const int length = m_Slot.m_ReelArray.length(0);
    m_ReserveBase = core::random().mixedBelow(length);
    // The second draw is final and is not put to `drawAgain`; an empty function skips the test.
    if (drawAgain && drawAgain(slot::wrap(m_ReserveBase + kSyncRest, length)))
        m_ReserveBase = core::random().mixedBelow(length);
    for (int index = 0; index < reelCount(); ++index) {
        m_ReserveExtra[index] = core::random().mixedBelow(kExtraSteps);
        // With 60 positions, a base of 20 and 1 extra step, the rest is 69 - 60 = 9.
        rests[index] = slot::wrap(m_ReserveBase + m_ReserveExtra[index] + kSyncRest, length);
    }
}

void CIndividualReels::BonusEnterChance3Move(slot::Stops& rests, int positions) {
    const int length = m_Slot.m_ReelArray.length(0);
    // Base and rests move together, so their distances are kept. With 60 positions, a base of 50
    // and a rest of 38, moving by 20 turns the base to 10, a move of -40, and the rest to -2,
    // wrapped to 58.
    const int moved = slot::wrap(m_ReserveBase + positions % length, length) - m_ReserveBase;
    m_ReserveBase += moved;
    for (int index = 0; index < reelCount(); ++index) rests[index] = slot::wrap(rests[index] + moved, length);
}

// A wait of the look's own steps moves the reels on by fewer or more positions than one of 150 frames: they
// take up the common stop that much further on or back, so as to rest where reserved.
void CIndividualReels::BonusEnterChance3() {
    // Needs the reserve to have been made, whose base and extra steps it hands to the reels. Extra
    // steps put off a reel's stop by as many positions, which is why they are already counted in
    // the reserved rests.
    constexpr int kFramesWaitMoves = CSingleReel::kWaitFrames / CSingleReel::kSyncFramesPerStep;
    const int waitMoves = m_Look.syncWaitSteps > 0 ? m_Look.syncWaitSteps : kFramesWaitMoves;
    const int start = slot::wrap(m_ReserveBase + kFramesWaitMoves - waitMoves, m_Slot.m_ReelArray.length(0));
    for (int index = 0; index < reelCount(); ++index)
        m_Reels[index]->setReelStopSync2(start, m_ReserveExtra[index]);
}

// Reels are numbered from 1 here, while the loops above count from 0. A number outside the set
// gives null, and the callers then do nothing.
CSingleReel* CIndividualReels::ReelNumbered(int reel) const {
    return reel >= 1 && reel <= reelCount() ? m_Reels[reel - 1] : nullptr;
}

void CIndividualReels::delayReelAt(int reel) {
    if (CSingleReel* single = ReelNumbered(reel)) single->setReelWait();
}

// The set's prediction count is not cleared as in RunReels(), so after a full spin the reel's new
// prediction is stored without another GeneratePredictionReel().
void CIndividualReels::respinReelAt(int reel) {
    if (CSingleReel* single = ReelNumbered(reel)) single->RunReel();
}

void CIndividualReels::highSpeedReelAt(int reel) {
    if (CSingleReel* single = ReelNumbered(reel)) single->setHighSpeed();
}

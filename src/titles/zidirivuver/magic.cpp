// The magic spin: two bonus symbols, on the first reel and on the last, raise the staff; an area of the
// middle reels between their rows turns into wilds cell by cell, and a free spin runs with them fixed over
// the reels.
#include "titles/zidirivuver/machine.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"

namespace zidirivuver {

using namespace engine;

namespace {

constexpr int kStaffStartsAfter = 1'500;  // ms after the result
constexpr float kHittingSoundAfter = 1;
constexpr int kAreaShownAt = 58;  // frames after the staff starts
constexpr float kPlaceEvery = 0.2f;
constexpr float kFirstConversion = 0.7f;
constexpr float kSpinAfter = 0.8f;  // and a placing step more for each cell after the first of a list
constexpr float kStaffFrame = 0.08f;
constexpr float kGlowFrame = 0.2f;
constexpr int kStaffDepth = 1000;

int framesOf(float seconds) { return static_cast<int>(std::lround(seconds * 60)); }

}  // namespace

// The staff starts once the triggering result has been shown and paid, and free spins have begun; it and
// the area it fixes keep their times under a popup.
bool CZidirIvuver::CheckMagicWild() {
    if (!m_MagicPending) return true;
    if (m_BonusState != BonusStage::None || m_MagicMode != 1) return false;
    if (slot::nowMs() - m_LastStopTime <= kStaffStartsAfter || IsWinCounting()) return false;
    if (m_BalancePending || m_IsBigHitMission) return false;
    StopReel();
    ClearBettingLine();
    m_FixedWildLayer->removeAllChildren();
    m_FixedWilds.clear();
    hideWinCoin();
    scheduleOnce(&CZidirIvuver::playMagicHittingSound, kHittingSoundAfter);
    playMagicStaff();
    m_MagicPending = false;
    m_Steps.waitFrames(kAreaShownAt)
        .runsOn()
        .then([this] {
            setMagicSymbol(m_BonusRowFirst, m_BonusRowLast);
            PlayInstanceSound("magic_area.mp3");
            const float spinAfter = playFixMagicWild();
            // The placing steps, the conversions and the spin, in the order of their times.
            std::vector<std::pair<int, void (CZidirIvuver::*)()>> events;
            for (std::size_t i = 0; i <= m_PlacingFirst.size(); ++i) {
                events.emplace_back(framesOf(kPlaceEvery * (i + 1)), &CZidirIvuver::playFixMagicWild2);
                events.emplace_back(framesOf(kFirstConversion + kPlaceEvery * i),
                                    &CZidirIvuver::playFixMagicWild3);
            }
            const int spinAt = framesOf(spinAfter);
            std::erase_if(events, [&](const auto& event) { return event.first >= spinAt; });
            events.emplace_back(spinAt, &CZidirIvuver::stopMagicAction);
            std::ranges::stable_sort(events, {}, &decltype(events)::value_type::first);
            int at = 0;
            for (const auto& [frame, step] : events) {
                m_Steps.waitFrames(frame - at).runsOn().then([this, step] { (this->*step)(); }).runsOn();
                at = frame;
            }
        })
        .runsOn();
    return true;
}

// The bonus symbols play their staff; everything else darkens.
void CZidirIvuver::playMagicStaff() {
    ForEachIcon([this](CSlotIcon& icon) {
        icon.StopAnimation();
        ChangeColorTranform(&icon, false);
    });
    for (const Cell cell : m_Window.find(Bonus)) {
        CSlotIcon* icon = IconAt(cell);
        if (!icon || !icon->isVisible()) continue;
        icon->setZOrder(kStaffDepth);
        ChangeColorTranform(icon, true);
        icon->StartAnimationOnce(kStaffFrame);
    }
}

void CZidirIvuver::playMagicHittingSound() { PlayInstanceSound("magic_hitting.mp3"); }

void CZidirIvuver::setMagicSymbol(int rowFirst, int rowLast) {
    m_MagicCellsFirst.clear();
    m_MagicCellsSecond.clear();
    const MagicArea area = magicArea(rowFirst, rowLast);
    for (const int code : area.firstCells()) m_MagicCellsFirst.push_back(code);
    for (const int code : area.secondCells()) m_MagicCellsSecond.push_back(code);
    for (const auto* cells : {&m_MagicCellsFirst, &m_MagicCellsSecond}) {
        for (const int code : *cells) m_MagicWildCells[code / 10][code % 10] = Wild;
    }
}

// The magic lines appear on the area's cells, a cell of each list in turn; returns the seconds after which
// the magic spin starts.
float CZidirIvuver::playFixMagicWild() {
    m_PlacingFirst.clear();
    m_PlacingSecond.clear();
    m_PlaceTick = m_ConvertTick = 0;
    const auto place = [this](const std::vector<int>& cells, std::size_t i, std::vector<IconSpec>& placing) {
        if (i >= cells.size()) return;
        const Cell cell = cellOf(cells[i]);
        if (CSlotIcon* icon = PlaceOnFixedLayer(MagicLine, cell))
            placing.push_back({cell.reel, cell.row, icon});
    };
    const std::size_t longer = std::max(m_MagicCellsFirst.size(), m_MagicCellsSecond.size());
    for (std::size_t i = 0; i < longer; ++i) {
        place(m_MagicCellsFirst, i, m_PlacingFirst);
        place(m_MagicCellsSecond, i, m_PlacingSecond);
    }
    return kSpinAfter + kPlaceEvery * static_cast<float>(std::max<std::size_t>(longer, 1) - 1);
}

void CZidirIvuver::playFixMagicWild2() {
    for (const auto* placing : {&m_PlacingFirst, &m_PlacingSecond}) {
        if (m_PlaceTick >= placing->size()) continue;
        CSlotIcon* icon = (*placing)[m_PlaceTick].icon;
        if (icon && isContain(m_FixedWildLayer, icon)) icon->StartAnimationOnce(kStaffFrame);
    }
    ++m_PlaceTick;
}

// A magic line becomes a wild, with a glow that stays over it.
void CZidirIvuver::playFixMagicWild3() {
    for (const auto* placing : {&m_PlacingFirst, &m_PlacingSecond}) {
        if (m_ConvertTick >= placing->size()) continue;
        const IconSpec& placed = (*placing)[m_ConvertTick];
        if (!placed.icon || !isContain(m_FixedWildLayer, placed.icon)) continue;
        placed.icon->removeFromParent();
        if (CSlotIcon* wild = PlaceOnFixedLayer(Wild, {placed.reel, placed.row}))
            m_FixedWilds.push_back({placed.reel, placed.row, wild});
        if (CSlotIcon* glow = PlaceOnFixedLayer(MagicGlow, {placed.reel, placed.row}))
            glow->StartIncreaseAnimation(kGlowFrame);
    }
    if (++m_ConvertTick >= m_PlacingFirst.size()) {
        m_PlacingFirst.clear();
        m_PlacingSecond.clear();
    }
}

// The wilds stand over the reels, and the magic spin is due: it starts by itself, free.
void CZidirIvuver::stopMagicAction() {
    m_MagicBusy = false;
    m_IsSpecialMode = true;
    for (const IconSpec& placed : m_FixedWilds) {
        if (placed.icon) placed.icon->removeFromParent();
    }
    m_FixedWilds.clear();
    fixIcon();
    ClearColorTranform(true);
    // The triggering result's show is over: none of its won symbols, nor a wild over one, plays again.
    const auto hits = std::exchange(m_HitList, {});
    RedisplayReel();
    m_HitList = hits;
}

// The area's cells are held as wilds: the reels run beneath them, and every window cut from the strips
// reads them. A cell whose magic line could not be made or was gone before it turned is held too, so that it
// shows the wild it pays as rather than the strip's symbol.
void CZidirIvuver::fixIcon() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < m_Window.rowsOf(reel); ++row) {
            if (m_MagicWildCells[reel][row] > 0) m_Held.hold({reel, row}, m_MagicWildCells[reel][row]);
        }
    }
}

void CZidirIvuver::CleanFixedIcon() {
    for (const IconSpec& placed : m_FixedWilds) {
        if (placed.icon) placed.icon->removeFromParent();
    }
    m_FixedWilds.clear();
    if (m_FixedWildLayer) m_FixedWildLayer->removeAllChildren();
    m_StackIcons.clear();
    m_Held.clear();
    CMiscFunc::PurgeMemoryLite();
}

// The free spins are over: their wilds go, and the reels show again what stands beneath them rather than
// empty cells. What played over the wilds goes with them: a multiplier's label or the magic area's frame left
// there would mark the strips' symbols now showing as wilds until the next spin.
void CZidirIvuver::hideFixedIcon() {
    if (m_FixedWildLayer) m_FixedWildLayer->removeAllChildren();
    if (m_Held.empty()) return;
    m_Held.clear();
    const auto hits = std::exchange(m_HitList, {});  // their show is over: nothing plays again
    RedisplayReel();
    m_HitList = hits;
}

void CZidirIvuver::ChangeColorTranformFixIcon(bool restore) {
    logInfo("CZidirIvuver::ChangeColorTranformFixIcon");
    for (const Cell cell : m_Held.cells()) {
        CSlotIcon* icon = IconAt(cell);
        if (!icon) continue;
        icon->StopAnimation();
        ChangeColorTranform(icon, restore);
    }
}

void CZidirIvuver::cleanMagicWildIndexArr() { m_MagicWildCells = {}; }

}  // namespace zidirivuver

/*
 * Shows the bet lines of a spin in one of two ways, chosen by m_IsWinLineDrawer: as strokes of a
 * CDrawWinLine node with number sprites, or as one ready picture per line beside numbered lamps.
 * DrawBettingLine and ClearBettingLine hide that choice from the win display, which walks
 * m_WinLines. The makers fill the lists and the drawer first; until then showing a line finds
 * nothing and does nothing. Lines count from zero in code and from one in picture names and lamp
 * frames.
 */
#include "engine/files.h"
#include "engine/sprite_frame.h"
#include "slot/slot_base.h"

using namespace engine;

namespace {

constexpr std::array kLamps20{4, 8, 1, 9, 0, 5, 3, 7, 2, 6, 15, 19, 12, 17, 10, 14, 13, 18, 11, 16};
constexpr std::array kLamps25{6,  1,  11, 0,  12, 5,  7,  2,  10, 4,  8,  3, 9,
                              15, 23, 18, 19, 14, 22, 16, 21, 13, 24, 17, 20};

// Null for an index that the list lacks.
template <class T>
T* entry(const std::vector<T*>& list, int index) {
    return index >= 0 && index < std::ssize(list) ? list[index] : nullptr;
}

}  // namespace

void CSlotBase::DrawBettingLine(int line) {
    if (m_IsWinLineDrawer) {
        showLine(line);
        showLineNumber(line);
    } else if (CObjectSlot* image = entry(m_BetLineImages, line)) {
        image->setVisible(true);
        image->StartAnimation(true, 0.2f);
    }
}

void CSlotBase::ClearBettingLine() {
    if (m_IsWinLineDrawer) hideAllLinesAndNumber();
    for (CObjectSlot* image : m_BetLineImages) {
        image->setVisible(false);
        image->StopAnimation();
    }
}

void CSlotBase::showWinBettingLine() {
    for (const int line : m_WinLines) DrawBettingLine(line);
}

void CSlotBase::ClearHitStatus(bool redraw) {
    // The hits go before the redraw, which animates the icons in hit cells; with the old list the
    // last win would start moving again. m_WinLines is left alone, so its lines can still be
    // shown.
    m_HitList.clear();
    ClearBettingLine();
    if (redraw) RedisplayReel();
    hideWinCoin();
}

slot::NumberSide CSlotBase::NumberedOnLeft() const {
    const slot::NumberSide side = m_Title.machine.style.numberedOnLeft;
    return side ? side : slot::isNumberedOnLeft;
}

void CSlotBase::makeWinLineDrawer() { m_WinLineDrawer = AddWinLineDrawer(m_WinLineDepth); }

CDrawWinLine* CSlotBase::AddWinLineDrawer(int z) {
    auto* drawer = m_MachineLayer->addChild(CDrawWinLine::create(), z);
    drawer->m_LineWidth = 3;
    drawer->setAllLine(slot::linePaths(m_Layout, ActiveLines(), NumberedOnLeft()));
    drawer->setSpreads(slot::lineSpreads(m_Layout, ActiveLines(), NumberedOnLeft()));
    return drawer;
}

void CSlotBase::EndWinLinesAt(float left, float right) {
    const slot::PayLines lines = ActiveLines();
    const int lastReel = std::min(m_Layout.reels, slot::kLineLength) - 1;
    std::vector<slot::LinePath> paths(lines.size());
    for (std::size_t line = 0; line < lines.size(); ++line) {
        for (int point = 0; point < slot::kLineLength; ++point) {
            // A machine with fewer reels than a path has cell points repeats its last reel: with
            // three reels, the points after the third stay on reel 2.
            const int reel = std::min(point, lastReel);
            paths[line][point + 1] = m_Layout.cellCentre({reel, lines[line][reel]});
        }
        paths[line].front() = {left, paths[line][1].y};
        paths[line].back() = {right, paths[line][slot::kLineLength].y};
    }
    m_WinLineDrawer->setAllLine(paths);
}

void CSlotBase::makeWinLineNumber() { AddLineNumbers(ActiveLines()); }

void CSlotBase::AddLineNumbers(slot::PayLines lines, const std::string& sheet, const std::string& frames) {
    const auto paths = slot::linePaths(m_Layout, lines, NumberedOnLeft());
    for (int line = 0; line < std::ssize(paths); ++line) {
        Ref<Sprite> number;
        if (sheet.empty()) {
            const std::string picture = Path(format("line_num/line_hit_num_%02d.png", line + 1));
            if (Files::instance().exists(picture)) number = Sprite::create(picture);
        } else if (const Ref<SpriteFrame> frame =
                       SpriteFrameCache::instance().frame(Path(sheet), format(frames.c_str(), line + 1))) {
            number = Sprite::createWithFrame(frame);
        }
        // Stops at the first missing picture rather than skipping it, because m_LineNumbers is
        // indexed by line: a gap would give every later line its neighbour's number.
        if (!number) break;
        const Vec2 end = NumberedOnLeft()(line, m_LineCount) ? paths[line].front() : paths[line].back();
        m_LineNumbers.push_back(
            m_MachineLayer->addAt(number, end, std::max<int>(slot::kLineNumberDepth, m_WinLineDepth)));
    }
    hideAllLineNumber();
}

void CSlotBase::LineUpNumbers() {
    if (!m_WinLineDrawer) return;
    for (int line = 0; line < std::ssize(m_LineNumbers); ++line) {
        // Only the height is taken from the drawer's path, say after EndWinLinesAt has changed it;
        // the number keeps its own x.
        const slot::LinePath& points = m_WinLineDrawer->path(line);
        const float y = NumberedOnLeft()(line, m_LineCount) ? points.front().y : points.back().y;
        m_LineNumbers[line]->setPosition({m_LineNumbers[line]->position().x, y});
    }
}

void CSlotBase::showLine(int line) {
    if (m_WinLineDrawer) m_WinLineDrawer->showLine(line, m_LineColor1, m_LineColor2);
}

void CSlotBase::hideLine(int line) {
    if (m_WinLineDrawer) m_WinLineDrawer->hideLine(line);
}

void CSlotBase::hideAllWinLines() {
    if (m_WinLineDrawer) m_WinLineDrawer->hideAllLines();
}

void CSlotBase::showLineNumber(int line) {
    Sprite* number = entry(m_LineNumbers, line);
    if (!number) return;
    number->setVisible(true);
    if (m_WinLineDrawer) m_WinLineDrawer->setNumber(line, number);
}

void CSlotBase::hideAllLineNumber() {
    for (Sprite* number : m_LineNumbers) number->setVisible(false);
}

void CSlotBase::hideAllLinesAndNumber() {
    hideAllLineNumber();
    hideAllWinLines();
}

int CSlotBase::MapBetLine(int line) const {
    // Any count but 25 uses the table of 20. A line past the table gives -1, which entry turns
    // into null, so LightLamp passes over it.
    const auto lamps = m_LineCount == std::ssize(kLamps25) ? std::span<const int>(kLamps25) : kLamps20;
    return line >= 0 && line < std::ssize(lamps) ? lamps[line] : -1;
}

// Two columns; 25 lamps stand in three groups each, one for every row.
Vec2 CSlotBase::LampPosition(int lamp) const {
    const bool grouped = m_LineCount == std::ssize(kLamps25);
    const int perColumn = grouped ? 13 : 10;
    const int column = lamp / perColumn;
    const int place = lamp % perColumn;
    int lift = 0;
    // The gaps between groups: of 25 lamps, lamp 9 is place 9 of column 0 and is lifted by 31,
    // while lamp 17 is place 4 of column 1 and is lifted by 30.
    if (grouped && place >= 4) lift = column == 0 ? (place < 9 ? 15 : 31) : (place < 8 ? 30 : 60);
    return m_LampOrigin + Vec2{column * m_LampStep.x, place * m_LampStep.y + lift};
}

void CSlotBase::SetLineIndicator() {
    for (int lamp = 0; m_IsLineLamp && lamp < m_LineCount; ++lamp) {
        m_LineLamps.push_back(
            m_BgFront->addAt(CObjectSlot::create(m_Folder, "line", true), LampPosition(lamp)));
    }
    for (int line = 0; line < m_LineCount; ++line) {
        LightLamp(line, false);
        auto* image = m_BgFront->addChild(CObjectSlot::create(m_Folder, format("bet_line_%.2d", line + 1)));
        image->setAnchorPoint(kAnchorBottomLeft);
        image->setVisible(false);
        m_BetLineImages.push_back(image);
    }
}

void CSlotBase::SetWinLinePosition() {
    for (CObjectSlot* image : m_BetLineImages) image->setPosition(m_LineImagePos);
}

void CSlotBase::LightLamp(int line, bool lit) {
    if (CObjectSlot* lamp = entry(m_LineLamps, MapBetLine(line))) lamp->OnChangeFrame(line + 1, lit ? 2 : 1);
}

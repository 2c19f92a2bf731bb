/*
 * Turns pay lines into paths across the window and draws them over the reels as coloured
 * triangles. linePaths runs each line through its cells' centres, moved by what lineSpreads works
 * out. The drawer copies the paths it is given, and loading them clears the spreads, so setSpreads
 * has to come afterwards. In each frame draw asks drawnLines which lines have their turn by the
 * clock that showLine started, settles their numbers, and then builds the triangles.
 */
#include "slot/win_lines.h"

#include <algorithm>
#include <cmath>
#include <map>

using namespace engine;

std::vector<Vec2> slot::lineSpreads(const Layout& layout, PayLines lines,
                                    bool (*numberedOnLeft)(int line, int lines)) {
    constexpr float kWidestSpread = 34;
    const int count = static_cast<int>(lines.size());
    const int lastReel = std::min(layout.reels, kLineLength) - 1;
    const auto numberPlace = [&](int line) {
        const bool left = numberedOnLeft(line, count);
        return std::pair{left, lines[line][left ? 0 : lastReel]};
    };
    // Lines share a place when their numbers stand on the same side and in the same row; the count
    // decides how finely that row is divided.
    std::map<std::pair<bool, int>, int> sharing;
    for (int line = 0; line < count; ++line) ++sharing[numberPlace(line)];

    std::vector<Vec2> spreads;
    auto unplaced = sharing;
    for (int line = 0; line < count; ++line) {
        const auto neighbours = static_cast<float>(sharing[numberPlace(line)]);
        // Places count down and centre on zero: three sharing lines get 1, 0 and -1, two get 0.5
        // and -0.5, and a lone line gets 0, so it isn't moved.
        const float place = static_cast<float>(--unplaced[numberPlace(line)]) - (neighbours - 1) / 2;
        // In a cell 90 high, three lines stand 30 apart; two would stand 45 apart, but the cap
        // holds them to 34, which shifts them by 17 and -17.
        spreads.push_back({0, place * std::min(kWidestSpread, layout.cell.height / neighbours)});
    }
    return spreads;
}

std::vector<slot::LinePath> slot::linePaths(const Layout& layout, PayLines lines,
                                            bool (*numberedOnLeft)(int line, int lines)) {
    const int lastReel = std::min(layout.reels, kLineLength) - 1;
    std::vector<LinePath> paths;
    for (int line = 0; const Vec2 shift : lineSpreads(layout, lines, numberedOnLeft)) {
        LinePath& path = paths.emplace_back();
        for (int point = 0; point < kLineLength; ++point) {
            // With fewer reels than kLineLength, the points left over repeat the last reel's
            // centre. The segments between them have no length, and `triangles` skips those.
            const int reel = std::min(point, lastReel);
            path[point + 1] = layout.cellCentre({reel, lines[line][reel]}) + shift;
        }
        path.front() = {layout.window.x - kLineOverhang, path[1].y};
        path.back() = {layout.window.maxX() + kLineOverhang, path[kLineLength].y};
        ++line;
    }
    return paths;
}

Ref<CDrawWinLine> CDrawWinLine::create() {
    auto drawer = make<CDrawWinLine>();
    drawer->setAllLine(slot::linePaths({}, slot::kLines25));
    return drawer;
}

void CDrawWinLine::setAllLine_2(std::span<const slot::LinePath> paths, Vec2 shift) {
    // Paths past kMaxLines are dropped.
    m_LoadedLineCount = std::min<int>(paths.size(), kMaxLines);
    for (int line = 0; line < m_LoadedLineCount; ++line) {
        std::ranges::transform(paths[line], m_Lines[line].points.begin(),
                               [=](slot::LinePoint point) { return point + shift; });
    }
    // Paths given here are where the lines run, end to end: only `setSpreads` says that they were moved apart
    // and that their ends reach past the window.
    for (LineInfo& info : m_Lines) info.spread = {};
    m_EndsOverhang = false;
    setAllLineColor(kWhite, {0, 0, 255});
}

void CDrawWinLine::setAllLineColor(Color4 line, Color4 border) {
    for (LineInfo& info : std::span(m_Lines).first(m_LoadedLineCount)) {
        info.lineColor = line;
        info.borderColor = border;
    }
}

void CDrawWinLine::showLine(int line, Color4 color, Color4 border) {
    if (line < 0 || line >= kMaxLines) return;
    // The clock restarts only when nothing is shown, so a line added to others joins their turns
    // instead of bringing all of them back at once.
    if (visibleCount() == 0) m_ShownSince = Clock::uptime();
    LineInfo& info = m_Lines[line];
    info.lineColor = color;
    info.borderColor = border;
    info.visible = true;
}

void CDrawWinLine::setNumber(int line, Node* number) {
    if (line >= 0 && line < kMaxLines) m_Lines[line].number = number;
}

void CDrawWinLine::hideLine(int line) {
    // The number's node is left as it is; only the mark that would show it again is cleared.
    if (line >= 0 && line < kMaxLines) m_Lines[line].visible = m_Lines[line].numberWaits = false;
}

void CDrawWinLine::hideAllLines() {
    for (LineInfo& info : m_Lines) info.visible = info.numberWaits = false;
}

int CDrawWinLine::visibleCount() const {
    return static_cast<int>(std::ranges::count(m_Lines, true, &LineInfo::visible));
}

void CDrawWinLine::setSpreads(std::span<const Vec2> spreads) {
    for (std::size_t line = 0; line < std::min(spreads.size(), m_Lines.size()); ++line)
        m_Lines[line].spread = spreads[line];
    m_EndsOverhang = true;
}

std::vector<Vertex> CDrawWinLine::triangles(int line, bool alone) const {
    const LineInfo& info = m_Lines.at(line);
    // Drawn alone, a line runs from its number through the middles of its cells; an end without a number
    // stays level with its cell and stops at the window's edge.
    slot::LinePath points = info.points;
    if (alone) {
        bool numberedAtStart = false;
        bool numberedAtEnd = false;
        if (info.number) {
            const float x = info.number->position().x;
            // The nearer end in x owns the number, and a tie goes to the start, so the number's
            // position has to be in the same coordinates as the path.
            numberedAtStart = std::abs(x - points.front().x) <= std::abs(x - points.back().x);
            numberedAtEnd = !numberedAtStart;
        }
        const std::size_t first = numberedAtStart ? 1 : 0;
        const std::size_t end = numberedAtEnd ? points.size() - 1 : points.size();
        // The numbered end keeps its spread, because its number stands there; the line then slopes
        // from it to the first cell's middle.
        for (std::size_t point = first; point < end; ++point) points[point] -= info.spread;
        if (m_EndsOverhang && !numberedAtStart) points.front().x += slot::kLineOverhang;
        if (m_EndsOverhang && !numberedAtEnd) points.back().x -= slot::kLineOverhang;
    }
    const float half = m_LineWidth / 2;
    // The outer sides take the border's colour at zero alpha, so each edge blends from the line's
    // colour towards the border's as it fades.
    const Color4 clear(info.borderColor.rgb(), 0);
    // Across the line: where each band's side lies, and its colour there.
    const std::array<std::pair<float, Color4>, 4> sides{
        {{-half - 1, clear}, {-half, info.lineColor}, {half, info.lineColor}, {half + 1, clear}}};

    std::vector<Vertex> vertices;
    for (std::size_t point = 1; point < points.size(); ++point) {
        const slot::LinePoint from = points[point - 1];
        const slot::LinePoint to = points[point];
        // A segment without length has no direction to take a normal from.
        if ((to - from).length() < 0.0001f) continue;
        const Vec2 normal = Vec2{from.y - to.y, to.x - from.x}.normalized();
        const auto corner = [&](Vec2 end, std::size_t side) {
            return Vertex{end + normal * sides[side].first, sides[side].second};
        };
        // Three bands of two triangles each make 18 vertices a segment. With a width of 4 the
        // sides lie at -3, -2, 2 and 3 from the line's middle.
        for (std::size_t side = 1; side < sides.size(); ++side) {
            vertices.insert(vertices.end(), {corner(from, side - 1), corner(from, side), corner(to, side - 1),
                                             corner(from, side), corner(to, side - 1), corner(to, side)});
        }
    }
    return vertices;
}

std::vector<int> CDrawWinLine::drawnLines() const {
    std::vector<int> shown;
    for (int line = 0; line < kMaxLines; ++line) {
        if (m_Lines[line].visible) shown.push_back(line);
    }
    const Duration since = Clock::uptime() - m_ShownSince;
    // Returning early for fewer than two lines also keeps the remainder below from dividing by
    // zero.
    if (shown.size() < 2 || since < kAllLinesTime) return shown;
    const auto turn = (since - kAllLinesTime) / kEachLineTime;
    return {shown[static_cast<std::size_t>(turn) % shown.size()]};
}

void CDrawWinLine::draw(Renderer& renderer) {
    const std::vector<int> drawn = drawnLines();
    // Numbers and lines work from one list, so a turn that changes during the frame can't set them
    // apart.
    showNumbersInTurn(drawn);
    for (const int line : drawn) renderer.drawTriangles(triangles(line, drawn.size() == 1));
}

void CDrawWinLine::showNumbersInTurn(const std::vector<int>& drawn) {
    for (int line = 0; line < kMaxLines; ++line) {
        LineInfo& info = m_Lines[line];
        if (!info.visible || !info.number) continue;
        const bool inTurn = std::ranges::find(drawn, line) != drawn.end();
        // Only a number found visible is marked as waiting, so one that something else had hidden
        // isn't brought up when its line's turn comes.
        if (!inTurn && info.number->isVisible()) {
            info.number->setVisible(false);
            info.numberWaits = true;
        } else if (inTurn && info.numberWaits) {
            info.number->setVisible(true);
            info.numberWaits = false;
        }
    }
}

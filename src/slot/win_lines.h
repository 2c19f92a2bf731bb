// Pay lines drawn over the reels, and the paths that they take across a machine's window.
#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "engine/clock.h"
#include "engine/layer.h"
#include "engine/renderer.h"
#include "slot/layout.h"
#include "slot/rules/pay_lines.h"

namespace slot {

using LinePoint = engine::Vec2;
// A point left of the window, one on each reel, and one right of it.
using LinePath = std::array<LinePoint, kLineLength + 2>;

// The first half of the lines are numbered on the left.
constexpr bool isNumberedOnLeft(int line, int lines) { return line < (lines + 1) / 2; }

// How far a line's ends reach past the window, to its numbers.
constexpr float kLineOverhang = 22;

// In screen points. Lines whose numbers share a row are spread over its height.
std::vector<engine::Vec2> lineSpreads(const Layout& layout, PayLines lines,
                                      bool (*numberedOnLeft)(int line, int lines) = isNumberedOnLeft);
std::vector<LinePath> linePaths(const Layout& layout, PayLines lines,
                                bool (*numberedOnLeft)(int line, int lines) = isNumberedOnLeft);

// Lines through points of the title's own: the x of each point of a path, and the y of each row.
template <std::size_t Lines, std::size_t Rows>
constexpr std::array<LinePath, Lines> pointedPaths(const std::array<PayLine, Lines>& lines,
                                                   const std::array<float, kLineLength + 2>& xs,
                                                   const std::array<float, Rows>& rowYs) {
    std::array<LinePath, Lines> paths{};
    for (std::size_t line = 0; line < Lines; ++line) {
        for (int point = 0; point < kLineLength + 2; ++point) {
            const int reel = std::clamp(point - 1, 0, kLineLength - 1);
            paths[line][point] = {xs[point], rowYs[lines[line][reel]]};
        }
    }
    return paths;
}

}  // namespace slot

class CDrawWinLine : public engine::Layer {
public:
    static constexpr int kMaxLines = 100;

    // With the 25 usual lines of a plain layout.
    static engine::Ref<CDrawWinLine> create();

    void setAllLine(std::span<const slot::LinePath> paths) { setAllLine_2(paths, {}); }
    void setAllLine_2(std::span<const slot::LinePath> paths, engine::Vec2 shift);
    void setAllLineColor(engine::Color4 line, engine::Color4 border);
    // For lines laid out by `slot::linePaths`: how far each was moved across its row to stand apart from the
    // others (`slot::lineSpreads`), after the paths. Paths loaded since are drawn alone as they are.
    void setSpreads(std::span<const engine::Vec2> spreads);
    // A line outside 0 to 99 is ignored.
    void showLine(int line, engine::Color4 color, engine::Color4 border);
    void hideLine(int line);
    void hideAllLines();
    int visibleCount() const;
    // A line's number, which is then shown while the line is drawn and hidden while it waits for its turn.
    void setNumber(int line, engine::Node* number);
    // The shown lines that are drawn now. All of them for a moment after the first is shown, then one at a
    // time in turn, so that a win of many lines doesn't hide the reels under them. The moment is short enough
    // that a plain win, which auto-play shows for about a second, still gets to its lines one by one.
    std::vector<int> drawnLines() const;
    static constexpr engine::Duration kAllLinesTime = std::chrono::milliseconds(500);
    static constexpr engine::Duration kEachLineTime = std::chrono::milliseconds(800);
    const slot::LinePath& path(int line) const { return m_Lines.at(line).points; }

    // A solid core between two edges that fade out over one point; `alone`, through the cells' middles.
    std::vector<engine::Vertex> triangles(int line, bool alone = false) const;
    void draw(engine::Renderer& renderer) override;

    float m_LineWidth = 0;

private:
    struct LineInfo {
        slot::LinePath points{};
        engine::Color4 lineColor;
        engine::Color4 borderColor;
        engine::Vec2 spread;
        bool visible = false;
        engine::Ref<engine::Node> number;
        bool numberWaits = false;  // hidden for its line's turn
    };

    void showNumbersInTurn(const std::vector<int>& drawn);

public:
    // Shows the numbers of the lines drawn now and hides the others'; once a frame, as they are drawn.
    void showNumbersInTurn() { showNumbersInTurn(drawnLines()); }

    std::array<LineInfo, kMaxLines> m_Lines;
    int m_LoadedLineCount = 0;
    bool m_EndsOverhang = false;      // their ends reach `slot::kLineOverhang` past the window
    engine::Duration m_ShownSince{};  // when the first of the lines now shown came
};

// Every title's won lines, drawn one at a time, on the cells that they pay for.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/format.h"
#include "slot/families/hero.h"
#include "slot/win_lines.h"
#include "tests/support/machine/machine.h"
#include "titles/registry.h"

namespace {

using engine::Vec2;

float distance(Vec2 a, Vec2 b) { return (a - b).length(); }

float distanceToSegment(Vec2 point, Vec2 from, Vec2 to) {
    const Vec2 along = to - from;
    const float squared = along.x * along.x + along.y * along.y;
    if (squared == 0) return distance(point, from);
    const float t =
        std::clamp(((point.x - from.x) * along.x + (point.y - from.y) * along.y) / squared, 0.0f, 1.0f);
    return distance(point, from + along * t);
}

// How far `point` lies from the nearest of the triangles: 0 under one of them.
float distanceToDrawn(Vec2 point, const std::vector<engine::Vertex>& triangles) {
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t first = 0; first + 2 < triangles.size(); first += 3) {
        const Vec2 a = triangles[first].position;
        const Vec2 b = triangles[first + 1].position;
        const Vec2 c = triangles[first + 2].position;
        const auto side = [&](Vec2 p, Vec2 q) {
            return (q.x - p.x) * (point.y - p.y) - (q.y - p.y) * (point.x - p.x);
        };
        const float ab = side(a, b);
        const float bc = side(b, c);
        const float ca = side(c, a);
        if ((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0)) return 0;
        nearest = std::min({nearest, distanceToSegment(point, a, b), distanceToSegment(point, b, c),
                            distanceToSegment(point, c, a)});
    }
    return nearest;
}

using WonLines = test::MachineStage;

// Drawn alone, a line that the framework laid out runs through the middles of the cells that it pays for, and
// a line on a path of the title's own runs along that path, within the line's width; so does a second
// window's.
TEST_F(WonLines, DrawnAloneRunThroughTheirCellsOrAlongTheirOwnPaths) {
    for (const slot::Title* title : titles::all()) {
        SCOPED_TRACE(engine::format("%d %s", title->gameType, title->folder.c_str()));
        open(*title);
        auto* machine = dynamic_cast<CSlotBase*>(&room());
        if (!machine) {  // a machine of its own, with no line drawer
            closeMachine();
            continue;
        }
        const slot::Layout& layout = machine->m_Layout;
        const slot::PayLines lines = title->machine.lines;
        const int reels = std::min(layout.reels, slot::kLineLength);
        const std::vector<slot::LinePath> laidOut = slot::linePaths(layout, lines, machine->NumberedOnLeft());
        std::vector<std::pair<const CDrawWinLine*, Vec2>> drawers{{machine->m_WinLineDrawer, {}}};
        if (const auto* hero = dynamic_cast<const CSlotBaseHero*>(machine)) {
            const Vec2 shift =
                layout.has("window2") ? layout.box("window2").origin() - layout.window.origin() : Vec2{};
            drawers.emplace_back(hero->m_WinLineDrawer2, shift);
        }
        for (const auto& [drawer, shift] : drawers) {
            if (!drawer) continue;
            const int count = std::min<int>(std::ssize(lines), drawer->m_LoadedLineCount);
            for (int line = 0; line < count; ++line) {
                const slot::LinePath& path = drawer->path(line);
                const bool framework = std::ranges::equal(path, laidOut[line], [&](Vec2 own, Vec2 laid) {
                    return distance(own, laid + shift) < 0.01f;
                });
                const std::vector<engine::Vertex> drawn = drawer->triangles(line, true);
                float off = 0;
                for (int reel = 0; reel < reels; ++reel) {
                    const Vec2 on =
                        framework ? layout.cellCentre({reel, lines[line][reel]}) + shift : path[reel + 1];
                    off = std::max(off, distanceToDrawn(on, drawn));
                }
                EXPECT_LE(off, drawer->m_LineWidth)
                    << "line " << line + 1 << (framework ? ", laid out" : ", on its own path");
            }
        }
        closeMachine();
    }
}

}  // namespace

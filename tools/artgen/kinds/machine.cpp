// The cabinet of a title, painted from its theme round the boxes of its layout.
#include "artgen/sheet/machine.h"
#include "artgen/draw/motifs.h"
#include "artgen/draw/ornament.h"
#include "artgen/kinds/kind.h"
#include "artgen/sheet/pattern.h"

namespace artgen {
namespace {

// Shared by the front, its flanks and the single bezel, which must all reckon with the same width
// of frame.
constexpr double kBezel = 19;

// Paints on the whole screen and keeps the part that the named picture covers.
void onScreen(Pen& pen, const Brief& b, const std::string& box, void (*paint)(Pen&, const Brief&)) {
    // Since each part is painted in the coordinates of the screen and cropped only afterwards, the
    // back, the front and the console fit together without any offsets of their own.
    pen.draw(cropped(painted(kScreen, [&](Pen& screen) { paint(screen, b); }), b.machine().onScreen(box)));
}

// The hole in the cabinet, grown by half a gap at each side, at least 2, and by 1 above and below.
// With five reels of 100 and gaps of 10, a box of 540 becomes 550, which divides into drums of 110
// whose borders fall in the middle of the gaps. Back, rods and covers all rely on this division.
Rect openingOf(const Machine& machine) {
    return machine.onScreen(machine.boxes.contains("reelClip") ? "reelClip" : "window")
        .inset(-std::max(2.0, machine.gap.w / 2), -1);
}

Rect drumOf(const Machine& machine, int reel) {
    return openingOf(machine).part(1.0 * reel / machine.reels, 0, 1.0 / machine.reels, 1);
}

void back(Pen& pen, const Brief& b) {
    pen.box(pen.bounds()).fill(b.tone(0, "main").dark);
    // The drums reach 2 beyond the opening above and below, so that no strip of the plain ground
    // shows at its edge.
    for (int reel = 0; reel < b.machine().reels; ++reel)
        drawDrum(pen, drumOf(b.machine(), reel).inset(0, -2), b);
}

// The name goes in the box "logo", or else on the plate that the layout leaves it.
void drawMarquee(Pen& pen, const Brief& b) {
    const Machine& machine = b.machine();
    if (machine.boxes.contains("logo")) return drawLogo(pen, machine.onScreen("logo"), b);
    if (!machine.boxes.contains("titlePlate")) return;
    const Rect plate = machine.onScreen("titlePlate");
    // A plate no higher than a plaque gets a body and rim of its own, with the name 24 in from the
    // ends. A higher one gets a glow and an emblem at either side instead.
    if (plate.h <= kPlaque.h) {
        drawShadow(pen, plate, plate.h / 2, 4);
        drawWell(pen, plate, plate.h / 2, b.tone(0, "main"), b.tone(2, "trim"));
        drawRim(pen, plate, plate.h / 2, 4, b.tone(2, "trim"));
        return drawLogo(pen, plate.inset(24, 0), b);
    }
    pen.glow(plate.inset(-140, -30), b.tone(1, "accent").light.alpha(0.6));
    const double side = std::min(plate.h - 14, 116.0);
    // Each emblem touches the plate from outside: for a plate 300 wide and emblems of 100, the
    // centres lie 200 from the middle. The left one is emblem 0 and the right one emblem 1.
    for (const int way : {-1, 1})
        drawEmblem(
            pen,
            Rect::around({plate.centre().x + way * (plate.w + side) / 2, plate.centre().y - 4}, {side, side}),
            b.emblem(way > 0));
    drawLogo(pen, plate, b);
}

void drawFlanks(Pen& pen, const Brief& b, Rect opening) {
    // The narrower of the two margins decides for both sides, so that the emblems match. A margin
    // of 120 leaves 120 - 19 - 6 = 95. Under 56 there are none, and above 120 they grow no
    // further.
    const double side = std::min(std::min(opening.x, kScreen.w - opening.right()) - kBezel - 6, 120.0);
    if (side < 56) return;
    // The middle of the strip between the edge of the screen and the outer edge of the bezel, on
    // the left and on the right.
    for (const double x : {(opening.x - kBezel) / 2, (opening.right() + kBezel + kScreen.w) / 2}) {
        const Rect spot = Rect::around({x, opening.centre().y}, {side, side});
        pen.glow(spot.inset(-side * 0.4), b.tone(1, "accent").light.alpha(0.55));
        drawEmblem(pen, spot, b.emblem(x > opening.x ? 2 : 0));
    }
}

// In a staggered window, the cabinet closes over and under the reels that show fewer rows.
void coverShortReels(Pen& pen, const Brief& b, Rect opening) {
    const Machine& machine = b.machine();
    const double pitch = machine.cell.h + machine.gap.h;
    const Tone t = b.tone(0, "main"), trim = b.tone(2, "trim");
    for (int reel = 0; reel < machine.reels; ++reel) {
        if (machine.rowsOf(reel) >= machine.rows) continue;
        const Rect drum = drumOf(machine, reel);
        // The 1 is the margin that openingOf() adds below the window. Without it the cover would
        // end short of the lowest symbol.
        const double below = machine.liftOf(reel) + 1;
        // What is left over the topmost row. The rows take one gap fewer than rows times pitch,
        // hence the gap added back. With cells of 100, gaps of 10 and four rows the opening is 432
        // high; a reel of three rows lifted by 55 gets 56 below and 432 - 56 - 330 + 10 = 56
        // above.
        const double above = opening.h - below - machine.rowsOf(reel) * pitch + machine.gap.h;
        for (const Rect part : {Rect{drum.x, opening.y, drum.w, above},
                                Rect{drum.x, opening.bottom() - below, drum.w, below}}) {
            // A reel that stands at the very top or bottom leaves only a sliver there, which needs
            // no cover and no trim.
            if (part.h < 1) continue;
            pen.box(part).fill(Paint::down(part, {{0, t.dark}, {0.5, t.deep()}, {1, t.dark}}));
            // The strip of trim lies on the side that faces the symbols: the top of the lower
            // cover and the bottom of the upper one.
            const Rect edge = part.y > opening.y + 1 ? Rect{part.x, part.y, part.w, 3}
                                                     : Rect{part.x, part.bottom() - 3, part.w, 3};
            pen.box(edge).fill(Paint::metal(edge, trim));
        }
    }
}

// The order matters. The scene and flanks come first, then the opening is erased so that what lies
// behind can show through, and only then come the things that stand in front of the reels: shade,
// rods, covers, bezel and name. Anything painted in the opening before the erasing would be lost.
void front(Pen& pen, const Brief& b) {
    const Machine& machine = b.machine();
    const Rect opening = openingOf(machine);
    drawScene(pen, pen.bounds(), b);
    if (!b.layer.has("bare")) drawFlanks(pen, b, opening);
    pen.box(opening, 6).erase();
    const Color shade = b.tone(0, "main").deep();
    // The shade at the edges is 26 deep, but at most 9% of the height: 0.065 for an opening 400
    // high, and 0.09 for one under about 289.
    const double lip = std::min(0.09, 26 / opening.h);
    pen.box(opening).fill(Paint::down(
        opening,
        {{0, shade.alpha(0.5)}, {lip, shade.alpha(0)}, {1 - lip, shade.alpha(0)}, {1, shade.alpha(0.4)}}));
    // Starts at 1, because a rod stands at the left border of its drum and the outer borders
    // belong to the bezel. The width is a quarter of the gap, held between 2 and 6, so a gap of 16
    // gives 4.
    for (int reel = 1; reel < machine.reels && !b.layer.has("norods"); ++reel) {
        const double width = std::clamp(machine.gap.w * 0.25, 2.0, 6.0);
        const Rect rod{drumOf(machine, reel).x - width / 2, opening.y, width, opening.h};
        const Tone t = b.tone(2, "trim");
        pen.box(rod).fill(Paint::linear(rod.at(0, 0), rod.at(1, 0),
                                        {{0, t.dark}, {0.4, t.light}, {0.65, t.base}, {1, t.dark}}));
    }
    // After the rods, so that a cover hides the part of them that would run across it.
    coverShortReels(pen, b, opening);
    drawBezel(pen, opening, kBezel, b);
    if (!b.layer.has("bare")) drawMarquee(pen, b);
}

void console(Pen& pen, const Brief& b) {
    const Machine& machine = b.machine();
    const Tone t = b.tone(0, "main"), trim = b.tone(1, "trim");
    // As high as its box, unless the line says otherwise, so that its rim shows on a thinner console too.
    const Rect box = machine.onScreen("menu");
    const double height = b.layer.value("height", box.h);
    const Rect desk{0, box.y, kScreen.w, height};
    pen.box(desk).fill(Paint::down(desk, {{0, t.base}, {0.3, t.dark}, {1, t.deep()}}));
    // The glow starts well above the desk, so the clip keeps it from spilling over the upper edge.
    pen.box(desk).clipped([&] { pen.glow(desk.part(0.2, -0.6, 0.6, 1.6), t.light.alpha(0.35)); });
    const Rect edge{0, desk.y, desk.w, 4};
    pen.box(edge).fill(Paint::metal(edge, trim));
    if (b.layer.has("bare")) return;  // for a feature that hides the displays
    const auto caption = [&](Rect area, const char* text) {
        drawText(pen, area, {text, area.h, Lettering::Look::Outlined, trim, t.deep()});
    };
    // A layout need not have all these displays; one without a box is passed over, caption
    // included.
    for (const auto& [box, text] : {std::pair{"lineBet", "BET"}, {"totalBet", "TOTAL BET"}, {"win", "WIN"}}) {
        if (!machine.boxes.contains(box) || b.layer.has("nobets"))
            continue;  // for a feature that hides the bets
        const Rect display = machine.onScreen(box);
        drawWell(pen, display, 10, t, trim);
        // The caption is 19 high and starts 21 above the display, which leaves 2 between them.
        caption({display.x, display.y - 21, display.w, 19}, text);
    }
    if (!machine.boxes.contains("jackpot") || b.layer.has("nojackpot")) return;  // for a display of its own
    const Rect display = machine.onScreen("jackpot");
    drawWell(pen, display, display.h / 2, t, trim);
    // The amount grows out from the middle and at high bets fills the plate, so where the layout leaves room
    // the caption stands over the plate, its foot on the rim, or left of it, as the bets have theirs.
    const std::string place = b.layer.word("jackpot", "inside");
    if (place == "above") {
        // The foot of the caption comes to 3 below the top of the plate.
        caption({display.centre().x - 33, display.y - 11, 66, 14}, "JACKPOT");
    } else if (place == "left") {
        // 66 wide and starting 72 to the left, so 6 remain between the caption and the plate.
        caption({display.x - 72, display.centre().y - 8, 66, 16}, "JACKPOT");
    } else if (place == "inside") {
        caption({display.x + 10, display.centre().y - 8, 66, 16}, "JACKPOT");
        // Counted from the right end: the centres lie 22, 41 and 60 in from it, and at 19 wide the
        // stars stand edge to edge.
        for (int i = 0; i < 3; ++i)
            drawEmblem(pen, Rect::around({display.right() - 22 - 19 * i, display.centre().y}, {19, 19}),
                       "star");
    } else {
        throw Error("jackpot must be inside, above or left");
    }
}

// One pay line across the reels, on a picture the size of the window.
void payLine(Pen& pen, const Brief& b) {
    const Machine& machine = b.machine();
    // Lines count from 1 in the brief and from 0 in the machine. A 0 here would turn into the
    // largest size_t and so fail the check below as well.
    const size_t index = b.layer.count("line", 1) - 1;
    if (index >= machine.payLines.size())
        throw Error("the machine has only " + std::to_string(machine.payLines.size()) + " lines");
    std::vector<Point> points;
    // One point in the middle of each reel; the number of points so far is the reel's index. Row 0
    // is the lowest: of three rows it lies at 1 - 0.5 / 3, about 0.83 of the way down.
    for (const int row : machine.payLines[index])
        points.push_back(
            pen.bounds().at((points.size() + 0.5) / machine.reels, 1 - (row + 0.5) / machine.rows));
    // Level ends are added on both sides, so that the line runs from edge to edge and not just
    // from the middle of the first reel to that of the last.
    points.insert(points.begin(), {0, points[0].y});
    points.push_back({pen.bounds().w, points.back().y});
    const Tone t = b.tone(0, "gold");
    // From wide to narrow, each stroke leaving a border of the one before: a dark edge, the body,
    // and a thin light along the middle.
    pen.line(points).stroke(t.deep().alpha(0.7), 8);
    pen.line(points).stroke(t.base, 5);
    pen.line(points).stroke(t.light, 1.5);
}

void lineNumber(Pen& pen, const Brief& b) {
    static constexpr const char* kColors[] = {"red", "blue", "green", "orange", "violet", "teal", "pink"};
    // Unless the layer names a tone, the number picks the colour, beginning again after seven: 1
    // and 8 are blue, 7 is red. The absolute value keeps the index in range for a negative number.
    const Tone t =
        b.tone(0, kColors[static_cast<size_t>(std::abs(parseNumber(b.layer.text()))) % std::size(kColors)]);
    drawSlab(pen, pen.bounds(), pen.bounds().least() / 2, t, b.named("gold"));
    drawCaption(pen, pen.bounds().inset(4, 3), b.layer.text(), t.deep());
}

// The four frame painters have the same parameters, so that drawBezel() can pick one from its
// table; this one has no use for the brief. Its bulbs are gold from the standard palette, whatever
// the theme's tones.
void bulbs(Pen& pen, const std::vector<Point>& points, double width, const Brief&) {
    for (const Point point : points) drawBulb(pen, point, width * 0.19, standardPalette().at("gold"));
}

// Takes every second point, so studs stand twice as far apart as bulbs on the same frame. The dark
// circle, 1 lower, is the shadow of the stud.
void studs(Pen& pen, const std::vector<Point>& points, double width, const Brief& b) {
    for (size_t i = 0; i < points.size(); i += 2) {
        pen.circle({points[i].x, points[i].y + 1}, width * 0.24).fill(kBlack.alpha(0.5));
        drawGlyph(pen, Rect::around(points[i], {width * 0.44, width * 0.44}), "ball", b.tone(2, "trim"));
    }
}

void jewels(Pen& pen, const std::vector<Point>& points, double width, const Brief& b) {
    for (size_t i = 0; i < points.size(); i += 2) {
        const Rect stone = Rect::around(points[i], {width * 0.8, width * 0.8});
        // The metal shape is 1.5 larger than the stone's square and the coloured one 1.5 smaller,
        // so a setting of trim stays visible all round.
        pen.star(stone.inset(-1.5), 2, 1).fill(Paint::metal(stone, b.tone(2, "trim")));
        pen.star(stone.inset(1.5), 2, 1).fill(Paint::candy(stone, b.tone(1, "accent")));
        pen.circle(stone.at(0.44, 0.38), width * 0.07).fill(kWhite);
    }
}

// Reads the points as one closed outline instead of places for ornaments, which is why drawBezel()
// sets them only 3 apart: wider steps would cut the round corners. The strokes go from a wide,
// faint glow to a thin, bright core.
void neon(Pen& pen, const std::vector<Point>& points, double width, const Brief& b) {
    const Tone t = b.tone(1, "accent");
    pen.polygon(points).stroke(t.base.alpha(0.3), width * 0.9);
    pen.polygon(points).stroke(t.base, width * 0.36);
    pen.polygon(points).stroke(t.light.lighter(0.6), width * 0.14);
}

}  // namespace

void drawDrum(Pen& pen, Rect area, const Brief& b) {
    const Tone t = b.tone(0, "main");
    const std::map<std::string, std::pair<Color, Color>> middleAndEnds{
        {"light", {rgb(0xfffdf6), rgb(0xd9c9ad).mix(t.light, 0.15)}},
        {"tint", {t.light.lighter(0.78), t.light.mix(t.base, 0.2).lighter(0.2)}},
        {"dark", {t.dark.darker(t.dark.luminance() * 1.2), t.deep().darker(0.3)}}};
    const auto [middle, ends] = choose(middleAndEnds, b.themed("reels", "dark"), "look of reels");
    pen.box(area).fill(Paint::down(area, {{0, ends}, {0.3, middle}, {0.7, middle}, {1, ends}}));
    const Color side = ends.darker(0.5);
    pen.box(area).fill(Paint::linear(
        area.at(0, 0), area.at(1, 0),
        {{0, side.alpha(0.5)}, {0.1, side.alpha(0)}, {0.9, side.alpha(0)}, {1, side.alpha(0.5)}}));
}

// Takes the hole, not the outer edge: the frame grows outwards from it by the width, and the
// caller must leave that room.
void drawBezel(Pen& pen, Rect opening, double width, const Brief& b) {
    static const std::map<std::string, decltype(&bulbs)> kFrames{
        {"bulbs", bulbs}, {"studs", studs}, {"jewels", jewels}, {"neon", neon}};
    const Tone t = b.tone(0, "main"), trim = b.tone(2, "trim");
    const std::string style = b.themed("frame", "bulbs");
    const Rect outer = opening.inset(-width);
    // For a width of 19 the outer radius is 24.7 and the inner 5.7, close to the 6 with which
    // front() cuts its opening.
    const double radius = width * 1.3, rim = std::max(1.6, width * 0.22);
    drawShadow(pen, outer, radius, width * 0.6);
    const Paint body = style == "neon"
                           ? Paint(t.deep())
                           : Paint::down(outer, {{0, t.base}, {0.5, t.dark}, {1, t.base.mix(t.dark, 0.4)}});
    // Fills only the ring between the two boxes, so the reels stay visible through the opening.
    pen.box(outer.inset(1), radius).box(opening, radius - width).fillBetween(body);
    drawRim(pen, outer, radius, rim, trim);
    drawRim(pen, opening.inset(1 - rim), radius - width + rim, rim, trim);
    // Neon needs a dense outline, the others single places: 29.45 apart for a width of 19.
    const double spacing = style == "neon" ? 3 : width * 1.55;
    // The points run along the middle of the frame, just under half its width out from the
    // opening. Ornaments come last, over the body and both rims.
    choose(kFrames, style, "frame")(
        pen, pointsAround(opening.inset(-width * 0.48), radius - width / 2, spacing), width, b);
}

// Writes the layer's own text, or the theme's name if it has none. Callers give it areas of very
// different shapes, so a long name is broken into two lines here.
void drawLogo(Pen& pen, Rect area, const Brief& b) {
    std::string name = b.layer.texts.empty() ? b.sheet.theme.text() : b.layer.text();
    // Reckons 0.24 of the height for a letter. In an area of 352 by 112 the limit is 3.14, so 13
    // letters (3.12) stay on one line and 14 (3.36) are broken. A name that already has a line
    // break is left as it is.
    if (name.size() * 0.24 > area.w / area.h && name.find('\n') == name.npos) {
        // Some names run their words together.
        for (size_t at = 1; at < name.size(); ++at)
            if (std::islower(name[at - 1]) && std::isupper(name[at])) name.insert(at++, " ");
        size_t best = name.npos;
        // Twice the distance from the middle. The 2.0 makes it a floating-point sum, as an
        // unsigned one would wrap for places in the first half.
        const auto offCentre = [&](size_t at) { return std::abs(2.0 * at - name.size()); };
        // Finds the space nearest the middle, the first one if two are equally near, and leaves at
        // least two characters after it. "Book of Gold" has spaces at 4 and 7, which score 4 and
        // 2, so it breaks before "Gold".
        for (size_t at = 0; at + 2 < name.size(); ++at)
            if (name[at] == ' ' && (best == name.npos || offCentre(at) < offCentre(best))) best = at;
        if (best != name.npos) name[best] = '\n';
    }
    const std::string font = b.themed("font", "script");
    // Comes after the breaking, which needs the small letters to tell where a word starts.
    if (font == "block")
        std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::toupper(c); });
    pen.finished({.shadow = 4}, [&](Pen& face) {
        drawText(face, area,
                 {name, std::min(area.h, area.w / 3), Lettering::Look::Logo, b.named("trim"),
                  b.tone(0, "main").deep(), font});
    });
}

// For the back, front and console, the box handed to onScreen() must be the one named in `.box`,
// or the picture would show another part of the screen than it covers. The single bezel is inset
// by its width and 3 more, because drawBezel() paints outside the area it is given.
Kinds machineKinds() {
    return {
        {"back",
         {.paint = [](Pen& pen, const Brief& b) { onScreen(pen, b, "back", back); },
          .options = "reels",
          .box = "back"}},
        {"front",
         {.paint = [](Pen& pen, const Brief& b) { onScreen(pen, b, "front", front); },
          .options = "scene frame font bare norods",
          .box = "front"}},
        {"console",
         {.paint = [](Pen& pen, const Brief& b) { onScreen(pen, b, "menu", console); },
          .options = "height bare nobets nojackpot jackpot",
          .box = "menu"}},
        {"payline", {.paint = payLine, .options = "line", .box = "window"}},
        {"linenumber", {lineNumber, Kind::Own, {32, 26}}},
        {"drum",
         {[](Pen& pen, const Brief& b) { drawDrum(pen, pen.bounds(), b); }, Kind::Fill, {140, 420}, "reels"}},
        {"bezel",
         {[](Pen& pen, const Brief& b) { drawBezel(pen, pen.bounds().inset(kBezel + 3), kBezel, b); },
          Kind::Fill,
          {400, 260},
          "frame"}},
        {"name",
         {[](Pen& pen, const Brief& b) { drawLogo(pen, pen.bounds().inset(4), b); },
          Kind::Own,
          {360, 120},
          "font"}},
    };
}

}  // namespace artgen

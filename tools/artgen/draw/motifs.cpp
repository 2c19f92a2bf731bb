/*
 * Turns a word into a picture on a Pen, whether it names a flat shape, a composed figure, an SVG
 * drawing or an emoji. Three constant tables hold the known words; drawGlyph searches them in
 * turn, settles the colours and hands over to the matching routine. Shape paths are written on a
 * grid of 100 by 100 that Pen::outline maps onto the target area, and figures place their parts as
 * fractions of that area, so both scale with it. drawEmblem wraps the same drawing in an outline
 * and a shadow. Layers are painted back to front, so the order of the calls matters.
 */
#include "artgen/draw/motifs.h"

#include <librsvg/rsvg.h>

#include "artgen/draw/ornament.h"
#include "artgen/draw/text.h"

namespace artgen {
namespace {

const Tone& named(const char* name) { return standardPalette().at(name); }

// `path` uses the small part of SVG's path language that Pen::outline reads: absolute M, L, C and
// Z, with a letter before every segment. Fills use the winding rule, so a hole has to run the
// opposite way to the shape around it. The medallion's outer circle runs clockwise and its inner
// one anticlockwise, which cancel out and leave the ring open; its star runs clockwise again and
// is filled.
struct Silhouette {
    const char* tone;
    const char* path;
};

// clang-format off
const std::map<std::string, Silhouette> kSilhouettes{
    {"star", {"gold", "M 50 2 L 65 33 L 99 38 L 74 62 L 80 96 L 50 80 L 20 96 L 26 62 L 1 38 L 35 33 Z"}},
    {"heart", {"red", "M 50 95 C 20 70 2 52 2 31 C 2 2 40 -2 50 25 C 60 -2 98 2 98 31 C 98 52 80 70 50 95 Z"}},
    {"diamond", {"red", "M 50 0 C 61 20 74 36 90 50 C 74 64 61 80 50 100 C 39 80 26 64 10 50 C 26 36 39 20 50 0 Z"}},
    {"spade", {"black", "M 50 0 C 66 24 95 36 95 59 C 95 82 66 86 55 69 C 56 84 60 92 68 99 L 32 99 C 40 92 44 84 45 69 C 34 86 5 82 5 59 C 5 36 34 24 50 0 Z"}},
    {"club", {"black", "M 36 41 C 14 20 36 1 50 1 C 64 1 86 20 64 41 C 84 30 98 46 98 59 C 98 82 66 88 54 66 C 55 84 60 92 68 99 L 32 99 C 40 92 45 84 46 66 C 34 88 2 82 2 59 C 2 46 16 30 36 41 Z"}},
    {"crown", {"gold", "M 2 26 L 28 48 L 50 10 L 72 48 L 98 26 L 87 74 L 13 74 Z M 13 79 L 87 79 L 87 90 L 13 90 Z"}},
    // A queen's: a band with three peaks, each with a pearl.
    {"tiara", {"gold", "M 8 80 C 8 60 22 48 30 44 C 32 56 38 62 44 62 L 50 24 L 56 62 C 62 62 68 56 70 44 C 78 48 92 60 92 80 C 70 72 30 72 8 80 Z "
                       "M 50 4 C 56 4 60 8 60 14 C 60 20 56 24 50 24 C 44 24 40 20 40 14 C 40 8 44 4 50 4 Z "
                       "M 30 28 C 34 28 37 31 37 35 C 37 39 34 42 30 42 C 26 42 23 39 23 35 C 23 31 26 28 30 28 Z "
                       "M 70 28 C 74 28 77 31 77 35 C 77 39 74 42 70 42 C 66 42 63 39 63 35 C 63 31 66 28 70 28 Z "
                       "M 10 86 C 32 78 68 78 90 86 L 90 94 C 68 86 32 86 10 94 Z"}},
    {"shield", {"blue", "M 50 0 C 64 9 78 12 94 12 C 96 56 82 84 50 100 C 18 84 4 56 6 12 C 22 12 36 9 50 0 Z"}},
    {"bolt", {"yellow", "M 46 0 L 78 0 L 60 36 L 84 36 L 32 100 L 44 54 L 20 54 Z"}},
    {"check", {"green", "M 2 54 L 18 38 L 38 58 L 82 12 L 98 28 L 38 90 Z"}},
    {"cross", {"red", "M 6 23 L 23 6 L 50 33 L 77 6 L 94 23 L 67 50 L 94 77 L 77 94 L 50 67 L 23 94 L 6 77 L 33 50 Z"}},
    {"plus", {"green", "M 37 4 L 63 4 L 63 37 L 96 37 L 96 63 L 63 63 L 63 96 L 37 96 L 37 63 L 4 63 L 4 37 L 37 37 Z"}},
    {"minus", {"red", "M 4 37 L 96 37 L 96 63 L 4 63 Z"}},
    {"left", {"gold", "M 78 4 L 78 96 L 10 50 Z"}},
    {"right", {"gold", "M 22 4 L 90 50 L 22 96 Z"}},
    {"up", {"gold", "M 4 80 L 50 12 L 96 80 Z"}},
    {"down", {"gold", "M 4 20 L 96 20 L 50 88 Z"}},
    {"arrow", {"gold", "M 2 33 L 50 33 L 50 8 L 98 50 L 50 92 L 50 67 L 2 67 Z"}},
    {"pointer", {"red", "M 50 100 C 36 72 18 52 18 32 C 18 -10 82 -10 82 32 C 82 52 64 72 50 100 Z"}},
    {"menu", {"white", "M 6 14 L 94 14 L 94 30 L 6 30 Z M 6 42 L 94 42 L 94 58 L 6 58 Z M 6 70 L 94 70 L 94 86 L 6 86 Z"}},
    {"home", {"white", "M 50 4 L 99 50 L 84 50 L 84 94 L 60 94 L 60 64 L 40 64 L 40 94 L 16 94 L 16 50 L 1 50 Z"}},
    {"person", {"ice", "M 50 6 C 80 6 80 54 50 54 C 20 54 20 6 50 6 Z M 8 98 C 8 48 92 48 92 98 Z"}},
    {"disc", {"gold", "M 50 0 C 78 0 100 22 100 50 C 100 78 78 100 50 100 C 22 100 0 78 0 50 C 0 22 22 0 50 0 Z"}},
    {"hexagon", {"blue", "M 50 0 L 94 25 L 94 75 L 50 100 L 6 75 L 6 25 Z"}},
    // A rim, and a star standing in its middle.
    {"medallion", {"gold", "M 50 0 C 78 0 100 22 100 50 C 100 78 78 100 50 100 C 22 100 0 78 0 50 C 0 22 22 0 50 0 Z "
                           "M 50 10 C 28 10 10 28 10 50 C 10 72 28 90 50 90 C 72 90 90 72 90 50 C 90 28 72 10 50 10 Z "
                           "M 50 21 L 59 40 L 79 43 L 64 57 L 68 78 L 50 68 L 32 78 L 36 57 L 21 43 L 41 40 Z"}},
};
// clang-format on

constexpr auto kSeven =
    "M 10 4 L 26 4 L 27 9 C 44 -3 58 16 76 4 L 92 4 L 92 20 C 70 44 63 68 64 97 L 24 97 "
    "C 27 68 42 48 62 31 C 48 35 36 25 27 31 L 25 41 L 10 41 Z";

// Both strokes are centred on the contour, and the face then covers their inner halves. In an area
// 100 wide the gold stroke is 8.5 wide, so about 4.25 of it shows outside the face, and the wider
// stroke beneath adds a dark line of 1.25 around that.
void seven(Pen& pen, Rect area, const Tone& t) {
    pen.outline(area.inset(area.w * 0.04), kSeven).stroke(named("gold").dark.darker(0.4), area.w * 0.11);
    pen.outline(area.inset(area.w * 0.04), kSeven).stroke(Paint::metal(area, named("gold")), area.w * 0.085);
    pen.finished({.bevel = area.w * 0.028, .outline = 0.8, .outlineColor = t.deep()}, [&](Pen& face) {
        face.outline(area.inset(area.w * 0.04), kSeven)
            .fill(Paint::down(area, {{0, t.base.mix(t.light, 0.4)}, {0.4, t.base}, {1, t.dark}}));
    });
}

// Needs a count of at least 2, since the steps divide by count - 1. Two sevens of side 0.76 have
// `along` at 0 and 0.24, which puts their left edges at -0.02 and about 0.25; the later one
// overlaps the earlier.
void sevens(Pen& pen, Rect area, const Tone& t, int count) {
    const double side = count == 2 ? 0.76 : 0.64;
    for (int i = 0; i < count; ++i) {
        const double along = (1 - side) * i / (count - 1);
        seven(pen, area.part(along * 1.12 - 0.02, 0.04 + along * 0.5, side, side + 0.1), t);
    }
}

void bars(Pen& pen, Rect area, const Tone& t, int count) {
    // The heights keep the rows centred in the area. Three rows of 0.32 start at 0.02, 0.34 and
    // 0.66 and end at 0.98; a single one of 0.46 runs from 0.27 to 0.73. The inset of 0.5 then
    // opens a gap of one pixel between neighbours.
    const double height = count == 3 ? 0.32 : count == 2 ? 0.38 : 0.46;
    for (int i = 0; i < count; ++i) {
        const Rect bar = area.part(0, 0.5 + height * (i - count / 2.0), 1, height).inset(0, 0.5);
        drawSlab(pen, bar, bar.h * 0.22, t, named("gold"));
        drawCaption(pen, bar.inset(bar.w * 0.1, bar.h * 0.08), "BAR", t.deep());
    }
}

void coin(Pen& pen, Rect area, const Tone& t) {
    const Rect face = area.inset(area.w * 0.13);
    pen.oval(area).fill(
        Paint::linear(area.at(0.2, 0), area.at(0.8, 1), {{0, t.light}, {0.45, t.base}, {1, t.dark}}));
    // The face runs from dark to light, against the direction of the rim around it, so it reads as
    // sunk.
    pen.oval(face).fill(
        Paint::linear(area.at(0.2, 0), area.at(0.8, 1), {{0, t.base.mix(t.dark, 0.55)}, {1, t.base}}));
    pen.oval(face).stroke(Paint::down(face, t.dark, t.light), area.w * 0.03);
    const Rect mark = face.inset(area.w * 0.11);
    // The dark star sits lower and the light one higher, 0.035 of the width apart, which gives the
    // star its thickness. The dark one has to come first.
    traceMotif(pen, mark.moved(0, area.w * 0.02), "star").fill(t.dark);
    traceMotif(pen, mark.moved(0, -area.w * 0.015), "star")
        .fill(Paint::down(mark, t.light.lighter(0.5), t.base));
}

void chip(Pen& pen, Rect area, const Tone& t) {
    pen.oval(area).fill(Paint::candy(area, t));
    // The six wedges gather in one path and are filled together. Each spans 0.36 of a sixth of a
    // turn, 21.6 degrees out of 60. They reach the centre, but the dark disc drawn later leaves
    // only their outer ends visible.
    for (int i = 0; i < 6; ++i)
        pen.sector(area.centre(), area.w / 2, kTurn * (i - 0.18) / 6, kTurn * (i + 0.18) / 6);
    pen.fill(Paint::candy(area, named("white")));
    pen.oval(area.inset(area.w * 0.15)).fill(t.dark);
    coin(pen, area.inset(area.w * 0.2), named("gold"));
}

void stack(Pen& pen, Rect area, const Tone& t) {
    struct Pile {
        double x, floor;
        int coins;
    };
    // The tall pile comes first because the two shorter ones stand in front and overlap it. Within
    // a pile the coins go from the bottom up, so that each covers part of the one below. Seven
    // coins bring the top of the tall pile to 0.6 - 0.04 - 6 * 0.08 = 0.08.
    for (const Pile pile : {Pile{0.27, 0.6, 7}, Pile{0, 0.72, 4}, Pile{0.54, 0.72, 5}}) {
        for (int i = 0; i < pile.coins; ++i) {
            // `i * 7 % 3 - 1` cycles through -1, 0 and 1, which shifts the coins a little sideways
            // so that the pile looks stacked by hand.
            const Rect top =
                area.part(pile.x + (i * 7 % 3 - 1) * 0.008, pile.floor - 0.04 - i * 0.08, 0.46, 0.2);
            pen.oval(top.moved(0, area.h * 0.075)).fill(t.dark.darker(0.3));
            // Oval and box join into the side of the coin. The box starts at the widest line of
            // the top face and ends at that of the lowered oval: 0.28 of a height of 0.2 is 0.056,
            // against a drop of 0.055. Both wind the same way, so their overlap stays filled.
            pen.oval(top.moved(0, area.h * 0.055)).box(top.part(0, 0.5, 1, 0.28));
            pen.fill(Paint::linear(top.at(0, 0), top.at(1, 0),
                                   {{0, t.dark}, {0.3, t.light}, {0.6, t.base}, {1, t.dark}}));
            pen.oval(top).fill(Paint::down(top, t.light, t.base));
            pen.oval(top.inset(top.w * 0.14, top.h * 0.17)).stroke(t.dark.alpha(0.6), area.w * 0.012);
        }
    }
    // This disc is 0.01 larger than the coin on each side, a dark edge that sets the standing coin
    // off from the piles.
    pen.oval(area.part(0.27, 0.56, 0.44, 0.44)).fill(t.dark.darker(0.3));
    coin(pen, area.part(0.28, 0.57, 0.42, 0.42), t);
}

void gem(Pen& pen, Rect area, const Tone& t) {
    const std::pair<const char*, Color> facets[] = {
        {"M 22 10 L 78 10 L 100 38 L 50 96 L 0 38 Z", t.base},
        {"M 22 10 L 28 38 L 0 38 Z", t.light},
        {"M 22 10 L 50 10 L 28 38 Z", t.light.lighter(0.6)},
        {"M 50 10 L 72 38 L 28 38 Z", t.light.mix(t.base, 0.25)},
        {"M 50 10 L 78 10 L 72 38 Z", t.light.lighter(0.3)},
        {"M 0 38 L 28 38 L 50 96 Z", t.base.mix(t.dark, 0.35)},
        {"M 72 38 L 100 38 L 50 96 Z", t.dark},
    };
    // The first facet is the whole outline in the base colour. It lies under the others so that
    // the soft edges where two facets meet show that colour and not the background.
    for (const auto& [path, color] : facets) pen.outline(area, path).fill(color);
    pen.outline(area, "M 28 38 L 72 38 L 50 96 Z").fill(Paint::down(area, t.base.mix(t.dark, 0.3), t.light));
    drawSparkle(pen, area.at(0.27, 0.27), area.w * 0.16, kWhite);
}

void ball(Pen& pen, Rect area, const Tone& t) {
    // The gradient's ellipse is larger than the ball and centred at about 0.375, 0.33 of the area,
    // so the light seems to come from the upper left.
    pen.oval(area).fill(
        Paint::radial(area.part(-0.35, -0.42, 1.45, 1.5), {{0, t.light}, {0.5, t.base}, {1, t.dark}}));
    const Rect shine = area.part(0.2, 0.06, 0.56, 0.38);
    pen.oval(shine).fill(Paint::down(shine, kWhite.alpha(0.85), kWhite.alpha(0)));
}

void gear(Pen& pen, Rect area, const Tone& t) {
    std::vector<Point> teeth;
    // Each tooth takes four points, two on the outer radius and two on the inner, so 32 points
    // make eight teeth. Going back half a step puts points 0 and 1 on either side of angle zero,
    // which centres the first tooth there.
    for (int i = 0; i < 32; ++i)
        teeth.push_back(polar(area.centre(), area.w * (i % 4 < 2 ? 0.5 : 0.36), kTurn * (i - 0.5) / 32));
    pen.polygon(teeth).circle(area.centre(), area.w * 0.16).fillBetween(Paint::candy(area, t));
}

// Plain function pointers are enough, because the lambdas in the table capture nothing; they only
// fix the count.
struct Figure {
    const char* tone;
    void (*draw)(Pen&, Rect, const Tone&);
};

const std::map<std::string, Figure> kFigures{
    {"seven", {"red", seven}},
    {"seven2", {"red", [](Pen& pen, Rect area, const Tone& t) { sevens(pen, area, t, 2); }}},
    {"seven3", {"red", [](Pen& pen, Rect area, const Tone& t) { sevens(pen, area, t, 3); }}},
    {"bar", {"green", [](Pen& pen, Rect area, const Tone& t) { bars(pen, area, t, 1); }}},
    {"bar2", {"blue", [](Pen& pen, Rect area, const Tone& t) { bars(pen, area, t, 2); }}},
    {"bar3", {"purple", [](Pen& pen, Rect area, const Tone& t) { bars(pen, area, t, 3); }}},
    {"coin", {"gold", coin}},
    {"stack", {"gold", stack}},
    {"chip", {"red", chip}},
    {"gem", {"sky", gem}},
    {"ball", {"silver", ball}},
    {"gear", {"white", gear}},
};

// Characters, animals and the things that no emoji shows as a title needs them: vector silhouettes from
// art/figures, which take the colours of the line that names them.
const std::map<std::string, std::string_view> kDrawings{
#include "figures.inc"
};

// Its shapes in black, fitted to `area` and centred there.
void traceDrawing(Pen& pen, Rect area, std::string_view svg) {
    // One error pointer serves both calls below: when parsing returns no handle, `||` skips the
    // rendering, so the second call starts with a null error.
    GError* error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error),
        g_object_unref);
    const RsvgRectangle viewport{area.x, area.y, area.w, area.h};
    if (!handle || !rsvg_handle_render_document(handle.get(), pen.cairo(), &viewport, &error)) {
        // The message has to be copied before g_clear_error frees it.
        const std::string reason = error ? error->message : "unknown";
        g_clear_error(&error);
        throw Error("a figure does not draw: " + reason);
    }
}

void drawing(Pen& pen, Rect area, std::string_view svg, const Tone& t) {
    const Rect room = area.square();
    // At 28 pixels or less the bevel is left out. The black shapes serve as a mask: tint recolours
    // them in one go, so the gradient spans the whole room and does not start afresh in each
    // shape.
    pen.finished({.bevel = room.w > 28 ? room.w * 0.035 : 0}, [&](Pen& face) {
        traceDrawing(face, room, svg);
        face.tint(Paint::down(room, {{0, t.light}, {0.4, t.base}, {1, t.base.mix(t.dark, 0.75)}}));
    });
}

}  // namespace

bool isMotif(const std::string& word) {
    return kSilhouettes.contains(word) || kFigures.contains(word) || kDrawings.contains(word);
}

bool isDrawing(const std::string& word) { return kDrawings.contains(word); }

bool isGlyph(const std::string& word) {
    // Any word whose first byte is outside ASCII counts, as the UTF-8 bytes of an emoji do. The
    // cast matters where char is signed: such a byte would be negative and fail the comparison.
    return isMotif(word) || (!word.empty() && static_cast<unsigned char>(word[0]) >= 0x80);
}

bool isSilhouette(const std::string& word) { return kSilhouettes.contains(word); }

// Accepts just the names for which isSilhouette holds; a figure such as "coin" has no single path.
// The caller fills or strokes the result.
Pen& traceMotif(Pen& pen, Rect area, const std::string& name) {
    return pen.outline(area, choose(kSilhouettes, name, "shape").path);
}

// The order of the lookups decides which table wins for a word. What none of them knows is taken
// for an emoji, and there `tone` has no effect.
void drawGlyph(Pen& pen, Rect area, const std::string& glyph, std::optional<Tone> tone) {
    if (const auto figure = kFigures.find(glyph); figure != kFigures.end()) {
        // Bars are the one figure that is better wide than square.
        const Rect room = glyph.starts_with("bar")
                              ? Rect::around(area.centre(), {std::min(area.w, area.h * 1.45), area.least()})
                              : area.square();
        // value_or evaluates its argument in any case, so the usual tone has to be in the palette
        // even when the caller passes another.
        figure->second.draw(pen, room, tone.value_or(named(figure->second.tone)));
    } else if (const auto shape = kSilhouettes.find(glyph); shape != kSilhouettes.end()) {
        // The inset leaves room for the outer half of the stroke below. In an area 100 square the
        // room is 95 wide and the stroke 4.75, which reaches 2.375 past the contour, within the
        // 2.5 kept free.
        const Rect room = area.square().inset(area.least() * 0.025);
        const Paint paint = Paint::candy(room, tone.value_or(named(shape->second.tone)));
        pen.finished({.bevel = room.w > 28 ? room.w * 0.05 : 0}, [&](Pen& face) {
            face.outline(room, shape->second.path).fill(paint);
            // Stroking in the paint of the fill rounds the corners, since the pen joins lines
            // round.
            face.outline(room, shape->second.path).stroke(paint, room.w * 0.05);
        });
    } else if (const auto art = kDrawings.find(glyph); art != kDrawings.end()) {
        drawing(pen, area, art->second, tone.value_or(named("gold")));
    } else {
        pen.drawInside(emoji(glyph), area);
    }
}

void drawEmblem(Pen& pen, Rect area, const std::string& glyph, std::optional<Tone> tone) {
    const double side = area.least();
    // Motifs already get their bevel inside drawGlyph where they want one, so only emoji are
    // embossed here.
    const Finish finish{.bevel = isMotif(glyph) ? 0 : side * 0.03,
                        .outline = std::clamp(side * 0.018, 0.8, 3.5),
                        .outlineColor = rgb(0x2a1020),
                        .shadow = side * 0.035};
    pen.finished(finish, [&](Pen& face) {
        // The margin holds the outline and the shadow, and the shift upwards favours the shadow
        // below. At side 100 the outline takes 1.8 and the shadow, as Pen::finished places it,
        // about 4.4 more, against 6.5 of room at the bottom.
        drawGlyph(face, area.inset(side * 0.055).moved(0, -side * 0.01), glyph, tone);
    });
}

}  // namespace artgen

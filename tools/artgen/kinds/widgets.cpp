// Panels, buttons and the other furniture of screens.
#include "artgen/draw/motifs.h"
#include "artgen/draw/ornament.h"
#include "artgen/kinds/kind.h"

namespace artgen {
namespace {

double radiusOf(const Brief& b, double usual) {
    // `pill` beats `r` and gives a radius larger than usual shapes can use. Painters that need the
    // true radius cap it at half the shorter side themselves.
    return b.layer.has("pill") ? 4096 : b.layer.value("r", usual);
}

// A glyph, a text, or both side by side; a second text goes in small under the first.
void drawLegend(Pen& pen, Rect area, const Brief& b, Color edge) {
    const Layer& l = b.layer;
    if (!l.glyphs.empty()) {
        const bool alone = l.texts.empty();
        // Beside a text the emblem is a square as high as the area, set a tenth of that height to
        // the left. At a height of 40 it covers -4 to 36, and the text area then starts at 36.
        const Rect spot = alone ? area : Rect{area.x - area.h * 0.1, area.y, area.h, area.h};
        // A silhouette has no colours of its own and falls back to white; other glyphs receive a
        // tone only if the layer names a third one.
        drawEmblem(pen, spot, l.glyphs[0],
                   isSilhouette(l.glyphs[0]) ? std::optional(b.tone(2, "white")) : l.tone(2));
        area.x += area.h * 0.9, area.w -= area.h * 0.9;
    }
    // Also ends here when the emblem has used up the width.
    if (l.texts.empty() || area.w < 4) return;
    if (l.texts.size() > 1) {
        drawCaption(pen, area.part(0, 0.56, 1, 0.54), l.text(1), edge);
        // The main text moves up to make room for the caption; together they reach slightly past
        // the area, from -0.12 to 1.1 of its height.
        area = area.part(0, -0.12, 1, 0.78);
    }
    // The layer's number is the text height only when a size is given too, because sizeOf
    // otherwise reads it as the side of the layer itself.
    drawText(pen, area,
             {l.text(), l.size ? l.number.value_or(area.h * 0.74) : area.h * 0.74, Lettering::Look::Outlined,
              b.tone(2, "white"), edge, l.word("font", "block")});
}

void fill(Pen& pen, const Brief& b) {
    const Color top = b.tone(0, "night").base;
    // With a single tone both ends of the gradient are the same colour, which makes a flat fill.
    pen.box(pen.bounds(), radiusOf(b, 0))
        .fill(Paint::down(pen.bounds(), top, b.layer.tone(1) ? b.layer.tones[1].base : top));
}

void box(Pen& pen, const Brief& b) {
    const Tone t = b.tone(0, "main");
    const Rect area = pen.bounds().inset(1);
    const double radius = radiusOf(b, std::min(12.0, area.least() / 4));
    pen.box(area, radius).fill(Paint::down(area, t.base, t.base.mix(t.dark, 0.55)));
    // A second tone turns the border into metal; without one it is a lighter line in the main
    // tone.
    pen.box(area, radius)
        .stroke(b.layer.tone(1) ? Paint::metal(area, b.layer.tones[1]) : Paint::down(area, t.light, t.base),
                1.6);
    drawLegend(pen, area.inset(8, area.h * 0.14), b, t.deep());
}

void well(Pen& pen, const Brief& b) {
    const Tone t = b.tone(0, "main");
    drawWell(pen, pen.bounds(), radiusOf(b, std::min(14.0, pen.bounds().least() / 3)), t,
             b.layer.tone(1).value_or(t));
    drawLegend(pen, pen.bounds().inset(8, pen.bounds().h * 0.14), b, t.deep());
}

void drawVelvet(Pen& pen, Rect area, double radius, const Tone& t) {
    constexpr double kQuilt = 44;
    pen.box(area, radius).fill(Paint::down(area, t.base, t.dark));
    pen.box(area, radius).clipped([&] {
        pen.glow(area.part(-0.1, -0.55, 1.2, 1.3), t.light.alpha(0.55));
        // The start is chosen so that a pair of lines meets the top edge at half the width: for
        // 400 by 260 it is 24 - 264 = -240, and ten steps of 44 lead to 200. It lies at least one
        // height to the left, and the loop runs one height past the right edge, so the slanted
        // lines fill the corners as well.
        for (double x = std::fmod(area.w / 2, kQuilt) - std::ceil(area.h / kQuilt) * kQuilt;
             x < area.w + area.h; x += kQuilt) {
            pen.line({{area.x + x, area.y}, {area.x + x + area.h, area.bottom()}});
            pen.line({{area.x + x, area.y}, {area.x + x - area.h, area.bottom()}});
        }
        pen.stroke(kWhite.alpha(0.035), 1.5);
    });
    drawRecess(pen, area, radius, std::min(22.0, area.least() / 6), 0.5);
}

void panel(Pen& pen, const Brief& b) {
    // The rim follows the shorter side within limits: 260 would give 7.8 and is held at 7. A `rim`
    // option replaces the result, and 0 leaves the rim out.
    const double side = pen.bounds().least(), rim = b.layer.value("rim", std::clamp(side * 0.03, 2.5, 7.0));
    const Rect area = pen.bounds().inset(std::min(3.0, side / 20));
    const double radius = std::min(radiusOf(b, std::min(22.0, side / 5)), area.least() / 2);
    // area.x is the margin just taken from the bounds, so the shadow is scaled to the space left
    // for it.
    drawShadow(pen, area, radius, area.x);
    drawVelvet(pen, area.inset(1), radius, b.tone(0, "main"));
    if (rim > 0) drawRim(pen, area, radius, rim, b.tone(1, "trim"));
    drawLegend(pen, area.inset(rim + 8, area.h * 0.18), b, b.tone(0, "main").deep());
}

void popup(Pen& pen, const Brief& b) {
    constexpr double kRadius = 30, kRim = 9;
    const Tone t = b.tone(0, "main"), trim = b.tone(1, "trim");
    const Rect area = pen.bounds().inset(6);
    drawShadow(pen, area, kRadius, 6);
    drawVelvet(pen, area.inset(2), kRadius, t);
    // `head` is measured from the top of the picture, not of the area: 86 gives a band 80 high. A
    // value of 6 or less leaves no band.
    const Rect head{area.x, area.y, area.w, b.layer.value("head", 86) - area.y};
    if (head.h > 0) {
        // The clip keeps the square band inside the rounded corners. The rim is drawn afterwards
        // and covers its outer edges.
        pen.box(area.inset(2), kRadius).clipped([&] {
            pen.box(head).fill(Paint::down(head, t.deep().alpha(0.75), t.dark.alpha(0.55)));
            pen.box(head).clipped(
                [&] { pen.glow(head.part(0.1, 0, 0.8, 2), b.named("accent").base.alpha(0.55)); });
            const Rect rule{head.x, head.bottom() - 1, head.w, 2};
            pen.box(rule).fill(
                Paint::linear(rule.at(0, 0), rule.at(1, 0),
                              {{0, trim.dark.alpha(0.3)}, {0.5, trim.light}, {1, trim.dark.alpha(0.3)}}));
        });
    }
    drawRim(pen, area, kRadius, kRim, trim);
    drawSparkle(pen, {area.x + 14, area.y + 12}, 13, trim.light);
    // The title has a fixed place, 22 to 78 from the top, and does not follow `head`.
    if (!b.layer.texts.empty()) drawTitle(pen, {area.x + 70, 22, area.w - 140, 56}, b.layer.text(), trim);
}

void button(Pen& pen, const Brief& b) {
    const Tone t = b.tone(0, "green");
    const double margin = std::clamp(pen.bounds().least() * 0.04, 1.0, 3.0);
    // Moved up by a third of the margin, which leaves more space for the shadow below than above.
    const Rect area = pen.bounds().inset(margin).moved(0, -margin / 3);
    // The cap matters for `pill`, whose radius would otherwise go into the shadow and slab
    // unreduced.
    const double radius = std::min(radiusOf(b, area.least() * 0.34), area.least() / 2);
    drawShadow(pen, area, radius, margin);
    drawSlab(pen, area, radius, t, b.tone(1, "trim"));
    drawLegend(pen, area.inset(area.least() * (b.layer.texts.empty() ? 0.2 : 0.22), area.h * 0.15), b,
               t.deep().mix(t.dark, 0.4));
}

void tab(Pen& pen, const Brief& b) {
    const Tone t = b.tone(0, "main");
    const double radius = radiusOf(b, 14);
    // The slab is taller than the picture by its radius and 4 more, so the lower corners and rim
    // are cut off and the tab ends in a straight open edge.
    drawSlab(pen, {0, 0, pen.bounds().w, pen.bounds().h + radius + 4}, radius, t, b.tone(1, "trim"));
    drawLegend(pen, pen.bounds().inset(12, pen.bounds().h * 0.16).moved(0, 2), b, t.deep());
}

void gauge(Pen& pen, const Brief& b) {
    const Rect area = pen.bounds();
    const double radius = radiusOf(b, area.least() / 2);
    pen.box(area, radius).fill(Paint::candy(area, b.tone(0, "green")));
    drawGloss(pen, area, radius, 0.5);
}

void frame(Pen& pen, const Brief& b) {
    const Tone t = b.tone(0, "trim");
    // Without `neon` the halo is 0, which leaves the rim at the very edge and the glow without
    // width. With it, the rim moves inwards to make room for the glow, by 7 at most.
    const double side = pen.bounds().least(), halo = b.layer.has("neon") ? std::min(7.0, side / 10) : 0;
    const Rect area = pen.bounds().inset(halo);
    pen.finished({.glow = halo, .glowColor = t.base.alpha(2.2)}, [&](Pen& face) {
        drawRim(face, area, std::min(radiusOf(b, std::min(12.0, side / 7)), area.least() / 2),
                b.layer.value("rim", std::clamp(side * 0.05, 2.0, 6.0)),
                halo > 0 ? Tone{kWhite, t.light, t.base} : t);
    });
}

void ribbon(Pen& pen, const Brief& b) {
    const Rect area = pen.bounds();
    drawRibbon(pen, area, b.tone(0, "red"), b.tone(1, "trim"));
    // Keeps the legend away from the ends of the ribbon: at 420 by 80 that is 60 on each side, the
    // smaller of 60 and 67.2.
    drawLegend(pen, area.inset(std::min(area.h * 0.75, area.w * 0.16), 0).part(0, 0.1, 1, 0.64), b,
               b.tone(0, "red").deep());
}

void badge(Pen& pen, const Brief& b) {
    const Tone t = b.tone(0, "red"), trim = b.tone(1, "trim");
    const Rect area = pen.bounds().inset(pen.bounds().least() * 0.04);
    pen.finished({.bevel = area.least() * 0.025,
                  .outline = 1,
                  .outlineColor = trim.deep(),
                  .shadow = area.least() * 0.03},
                 [&](Pen& face) {
                     face.star(area, b.layer.count("points", 14), 0.84).fill(Paint::metal(area, trim));
                 });
    // The disc takes 0.74 of the width and height, so the points of the star stay visible around
    // it, and the legend is fitted to the disc.
    const Rect disc = area.inset(area.w * 0.13, area.h * 0.13);
    pen.oval(disc).fill(Paint::candy(disc, t));
    pen.oval(disc).stroke(t.deep().alpha(0.7), 1.2);
    drawLegend(pen, disc.inset(disc.w * 0.06, disc.h * 0.14), b, t.deep());
}

void balloon(Pen& pen, const Brief& b) {
    constexpr double kTail = 12;
    // Directions with y counted downwards.
    static const std::map<std::string, Point> kSides{
        {"down", {0, 1}}, {"up", {0, -1}}, {"left", {-1, 0}}, {"right", {1, 0}}};
    const Point to = choose(kSides, b.layer.word("tail", "down"), "side");
    const Tone t = b.tone(0, "night");
    // Shrinking by half a tail on both ends and then moving away by the same amount leaves the
    // full 12 free on the tail's side and nothing extra on the opposite one.
    const Rect body = pen.bounds()
                          .inset(3)
                          .inset(std::abs(to.x) * kTail / 2, std::abs(to.y) * kTail / 2)
                          .moved(-to.x * kTail / 2, -to.y * kTail / 2);
    const double along = b.layer.value("at", 50) / 100;
    // `at` is a percentage along the side that carries the tail, from the left for up and down and
    // from the bottom for left and right: 20 on a side tail lies at 0.8 of the height.
    const Point root = to.x == 0 ? body.at(along, 0.5 + to.y / 2) : body.at(0.5 + to.x / 2, 1 - along);
    pen.finished({.outline = 2, .outlineColor = b.tone(1, "trim").base}, [&](Pen& face) {
        const Paint paint = Paint::down(body, t.base.mix(t.light, 0.6), t.base);
        face.box(body, radiusOf(b, 12)).fill(paint);
        // The tail's base lies one pixel inside the body, so the two shapes join without a seam.
        // Both are drawn within the same finished call so that the outline goes round them as one.
        face.polygon({{root.x + to.y * kTail - to.x, root.y + to.x * kTail - to.y},
                      {root.x + to.x * kTail, root.y + to.y * kTail},
                      {root.x - to.y * kTail - to.x, root.y - to.x * kTail - to.y}})
            .fill(paint);
    });
    // The text turns dark when the ground is bright, above a luminance of 0.6, and is white
    // otherwise.
    if (!b.layer.texts.empty())
        drawPlain(pen, body.inset(8, 5), b.layer.text(), b.layer.number.value_or(22),
                  t.base.luminance() > 0.6 ? rgb(0x2a1040) : kWhite);
}

void rule(Pen& pen, const Brief& b) {
    const Rect area = pen.bounds();
    const Color color = b.tone(0, "trim").base;
    // The line fades out at both ends along its longer side; a square counts as vertical.
    pen.box(area).fill(Paint::linear({}, area.w > area.h ? area.at(1, 0) : area.at(0, 1),
                                     {{0, color.alpha(0)}, {0.3, color}, {0.7, color}, {1, color.alpha(0)}}));
}

}  // namespace

Kinds widgetKinds() {
    // The size in each entry is the last resort of sizeOf: Own kinds take it when the layer gives
    // nothing else, while Fill kinds take it only without a room, as the first layer of a picture.
    // blank and clip paint nothing, yet still have a size.
    return {
        {"blank", {[](Pen&, const Brief&) {}, Kind::Fill, {2, 2}}},
        {"clip", {[](Pen&, const Brief&) {}, Kind::Fill, {2, 2}}},
        {"fill", {fill, Kind::Fill, {16, 16}, "r pill"}},
        {"box", {box, Kind::Fill, {96, 96}, "r pill font"}},
        {"well", {well, Kind::Fill, {200, 48}, "r pill font"}},
        {"panel", {panel, Kind::Fill, {400, 260}, "r pill rim font"}},
        {"popup", {popup, Kind::Fill, {634, 400}, "head"}},
        {"button", {button, Kind::Own, {180, 66}, "r pill font"}},
        {"tab", {tab, Kind::Own, {200, 56}, "r font"}},
        {"gauge", {gauge, Kind::Own, {200, 22}, "r"}},
        {"frame", {frame, Kind::Fill, {96, 96}, "r pill rim neon"}},
        {"ribbon", {ribbon, Kind::Own, {420, 80}, "font"}},
        {"badge", {badge, Kind::Own, {96, 96}, "points font"}},
        {"balloon", {balloon, Kind::Own, {240, 90}, "r tail at"}},
        {"rule", {rule, Kind::Own, {400, 2}}},
    };
}

}  // namespace artgen

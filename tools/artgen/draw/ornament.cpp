/*
 * Builds metal, glass, shade and light out of layered gradients on a Pen. The small effects, such
 * as the rim, the gloss and the recess, are drawn on their own or stacked by the larger pieces: a
 * slab or ribbon takes a gloss and then a rim, a well takes a recess. Each routine expects the
 * pen's path to be empty, because it adds its own shapes and uses them up. pointsAround draws
 * nothing and just computes positions.
 */
#include "artgen/draw/ornament.h"

namespace artgen {

void drawRim(Pen& pen, Rect area, double radius, double width, const Tone& t) {
    // Fills the ring between two insets of the area. The radius shrinks by the same amount as the
    // box, which keeps the corners concentric and the band equally wide all round.
    const auto band = [&](double from, double to, const Paint& paint) {
        pen.box(area.inset(from), radius - from).box(area.inset(to), radius - to).fillBetween(paint);
    };
    const Color shade = t.base.mix(t.dark, 0.75);
    const double line = std::min(1.0, width / 4);
    band(0, width, t.dark.darker(0.45));
    // The metal leaves a dark line free on both sides. For a width of 6 it covers 1 to 5.3, so 1
    // pixel stays dark outside and 0.7 inside.
    band(line, width - line * 0.7,
         Paint::linear(
             area.at(0.35, 0), area.at(0.65, 1),
             {{0, t.light}, {0.2, t.base}, {0.42, shade}, {0.58, t.light}, {0.78, t.base}, {1, shade}}));
    // A narrower rim has no room for the shaded inner slope and the bright streak.
    if (width < 4) return;
    band(width * 0.58, width - line, Paint::down(area, t.dark.alpha(0.6), t.base.alpha(0.5)));
    band(width * 0.3, width * 0.48, Paint::down(area, kWhite.alpha(0.75), t.light.alpha(0.35)));
}

void drawGloss(Pen& pen, Rect area, double radius, double strength) {
    const double gap = std::min(3.0, area.least() * 0.05);
    const Rect upper = area.inset(gap).part(0, 0, 1, 0.5);
    // The clip follows the rounded shape, so the highlight, whose corners are tighter, cannot
    // spill over it.
    pen.box(area.inset(gap), radius - gap).clipped([&] {
        pen.box(upper, std::min(radius, upper.h) * 0.6)
            .fill(Paint::down(upper, kWhite.alpha(strength), kWhite.alpha(strength * 0.15)));
    });
}

void drawRecess(Pen& pen, Rect area, double radius, double depth, double strength) {
    constexpr int kSteps = 6;
    pen.box(area, radius).clipped([&] {
        for (int i = 1; i <= kSteps; ++i) {
            // The reach grows with the square of the step: a depth of 6 gives about 0.17, 0.67,
            // 1.5, 2.67, 4.17 and 6. The faint layers overlap most at the edge, which makes the
            // shade darkest there.
            const double reach = depth * i * i / (kSteps * kSteps);
            // Insetting by 0.7 and moving down by 0.3 of the reach makes the shade deeper at the
            // top than at the bottom: a reach of 6 gives 6 above and 2.4 below. The outer box lies
            // a pixel beyond the clip, so its own edge does not show.
            pen.box(area.inset(-1)).box(area.inset(reach * 0.7).moved(0, reach * 0.3), radius);
            pen.fillBetween(kBlack.alpha(strength / kSteps));
        }
    });
}

void drawShadow(Pen& pen, Rect area, double radius, double spread) {
    // Rings one pixel apart, the widest first, add up towards the edge. With a spread of 10 the
    // first reaches 7 outwards, and the shift of 3 turns that into 4 above and 10 below. A spread
    // of zero draws nothing.
    for (double reach = spread * 0.7; reach > 0; --reach) {
        pen.box(area.inset(-reach).moved(0, spread * 0.3), radius + reach).box(area.inset(1), radius);
        pen.fillBetween(kBlack.alpha(0.7 / (spread + 1)));
    }
}

void drawWell(Pen& pen, Rect area, double radius, const Tone& tone, const Tone& edge) {
    pen.box(area.inset(1), radius).fill(Paint::down(area, tone.deep().darker(0.5), tone.dark.darker(0.4)));
    drawRecess(pen, area.inset(1), radius, 6, 0.6);
    // Comes last, to cover the soft edge of the recess. Dark above and lighter below is what a
    // sunken edge shows under light from the top.
    pen.box(area.inset(1), radius).stroke(Paint::down(area, edge.dark, edge.base.mix(edge.light, 0.3)), 1.6);
}

void drawSlab(Pen& pen, Rect area, double radius, const Tone& t, const Tone& rim) {
    const double width = std::clamp(area.least() * 0.065, 1.5, 6.0);
    // The face reaches half a pixel under the rim, so that no gap shows between them; the rim is
    // therefore drawn last.
    const Rect face = area.inset(width - 0.5);
    const double inner = std::max(0.0, radius - width);
    pen.box(face, inner)
        .fill(
            Paint::down(face, {{0, t.base.mix(t.light, 0.6)}, {0.5, t.base}, {1, t.base.mix(t.dark, 0.75)}}));
    // The glow is centred on the lower edge of the face, at 0.55 + 0.9 / 2, and the clip keeps its
    // upper half: light gathering at the bottom of the slab.
    pen.box(face, inner).clipped([&] { pen.glow(face.part(0.02, 0.55, 0.96, 0.9), t.light.alpha(0.7)); });
    pen.box(face.inset(0.8), inner).stroke(t.dark.alpha(0.7), 1.6);
    drawGloss(pen, face, inner, 0.5);
    drawRim(pen, area, radius, width, rim);
}

void drawBulb(Pen& pen, Point centre, double radius, const Tone& t, bool lit) {
    const Rect glass = Rect::around(centre, {2 * radius, 2 * radius});
    pen.oval(glass.inset(-1)).fill(t.deep().alpha(0.7));
    // The halo reaches 2.7 times the radius from the centre and has to lie behind the glass.
    if (lit) pen.glow(glass.inset(-radius * 1.7), t.base.mix(t.light, 0.4).alpha(0.85));
    pen.oval(glass).fill(Paint::radial(
        glass.moved(0, -radius * 0.2),
        {{0, lit ? kWhite : t.base}, {0.55, lit ? t.light : t.dark}, {1, lit ? t.base : t.dark}}));
}

void drawSparkle(Pen& pen, Point centre, double radius, Color color) {
    const Rect area = Rect::around(centre, {2 * radius, 2 * radius});
    pen.glow(area.inset(radius * 0.3), color.alpha(color.a * 0.8));
    pen.outline(area,
                "M 50 0 C 53 42 58 47 100 50 C 58 53 53 58 50 100 C 47 58 42 53 0 50 C 42 47 47 42 50 0 Z");
    pen.fill(color.lighter(0.75));
}

void drawRays(Pen& pen, Rect area, int count, Color c, double turn) {
    const double step = kTurn / count;
    // Each ray fills half of its step and leaves the other half open: 12 rays are 15 degrees wide,
    // 30 apart. The sectors use the longer side and may leave the ellipse, where the paint is
    // already clear.
    for (int i = 0; i < count; ++i)
        pen.sector(area.centre(), std::max(area.w, area.h) / 2, step * (i + turn - 0.25),
                   step * (i + turn + 0.25));
    pen.fill(Paint::radial(area, {{0, c}, {0.45, c.alpha(c.a * 0.55)}, {1, c.alpha(0)}}));
}

void drawRibbon(Pen& pen, Rect area, const Tone& t, const Tone& trim) {
    // In an area of 400 by 60 the tail is 45 wide and the edge 2.4. The band starts at 27.9, so
    // about 19.5 of each tail disappears behind it.
    const double tail = std::min(area.h * 0.75, area.w * 0.16), edge = std::max(1.2, area.h * 0.04);
    const Rect band{area.x + tail * 0.62, area.y + edge, area.w - tail * 1.24, area.h * 0.8 - edge};
    constexpr auto kTail = "M 0 0 L 100 0 L 100 100 L 0 100 L 34 50 Z";
    // The second rectangle starts at the right and has a negative width, which mirrors the tail.
    // Pen::outline allows that, whereas Pen::box would skip such an area.
    for (const Rect end : {Rect{area.x + edge, band.y + area.h * 0.19, tail, band.h - edge},
                           Rect{area.right() - edge, band.y + area.h * 0.19, -tail, band.h - edge}}) {
        pen.outline(end, kTail).fill(Paint::down(end, t.base.mix(t.dark, 0.3), t.dark));
        pen.outline(end, kTail).stroke(trim.base.mix(trim.dark, 0.4), edge);
    }
    pen.box(band, edge * 2)
        .fill(Paint::down(band, {{0, t.base.mix(t.light, 0.5)}, {0.4, t.base}, {1, t.dark}}));
    drawGloss(pen, band, edge * 2, 0.22);
    drawRim(pen, band, edge * 2, edge * 1.5, trim);
}

std::vector<Point> pointsAround(Rect area, double radius, double spacing) {
    // The lower limit keeps the radius above zero, because the angle on a corner is found by
    // dividing by it.
    radius = std::clamp(radius, 0.01, std::max(0.01, area.least() / 2));
    const Rect in = area.inset(radius);
    const Point corners[] = {in.at(0, 0), in.at(1, 0), in.at(1, 1), in.at(0, 1)};
    const double arc = radius * kPi / 2, length = 2 * (in.w + in.h) + 4 * arc;
    // Rounding half the number and doubling it keeps the count even, with 4 as the least. An area
    // of 100 by 50 with radius 10 is about 282.8 round; a spacing of 20 gives 14 points, 20.2
    // apart.
    const int count = 2 * std::max(2, static_cast<int>(std::lround(length / spacing / 2)));
    std::vector<Point> points;
    for (int i = 0; i < count; ++i) {
        // Starts in the middle of the top side and goes clockwise; fmod wraps the last points back
        // to the stretch before the start.
        double along = std::fmod(in.w / 2 + length * i / count, length);
        for (int side = 0; side < 4; ++side) {
            const double straight = side % 2 ? in.h : in.w;
            // Each side owns its straight part and the corner after it. The last side takes
            // whatever is left, so a rounding error cannot lose a point.
            if (side < 3 && along > straight + arc) {
                along -= straight + arc;
                continue;
            }
            const Point from = corners[side], to = corners[(side + 1) % 4];
            const double t = straight > 0 ? std::min(along / straight, 1.0) : 1;
            // Slides along the inner rectangle and steps outwards by the radius; past the end of
            // the side, the surplus turns the direction round the corner. In the example above
            // point 2 lies at 80.4 on a side of 80, so it turns by 0.04 radians.
            points.push_back(polar({std::lerp(from.x, to.x, t), std::lerp(from.y, to.y, t)}, radius,
                                   side * kPi / 2 + std::max(0.0, along - straight) / radius));
            break;
        }
    }
    return points;
}

}  // namespace artgen

// Light and glitter. Most of these move from frame to frame, and loop.
#include "artgen/draw/motifs.h"
#include "artgen/draw/ornament.h"
#include "artgen/kinds/kind.h"

namespace artgen {
namespace {

// Keeps the part after the point, also below zero: 1.3 gives 0.3 and -0.25 gives 0.75.
double cycle(double t) { return t - std::floor(t); }

void glow(Pen& pen, const Brief& b) {
    pen.glow(pen.bounds(), b.tone(0, "gold").base.mix(b.tone(0, "gold").light, 0.4));
}

void rays(Pen& pen, const Brief& b) {
    const Tone t = b.tone(0, "gold");
    drawRays(pen, pen.bounds(), b.layer.count("count", 16), t.base.mix(t.light, 0.6), b.phase.looping());
    // Comes after the rays to soften the middle, where they meet.
    pen.glow(pen.bounds().part(0.15, 0.15, 0.7, 0.7), t.light.alpha(0.6));
}

void sparkles(Pen& pen, const Brief& b) {
    // The dice start from the same word in each frame, so places and sizes repeat and only the
    // phase changes the twinkle. Adding or reordering throws moves all the sparkles.
    Dice dice("sparkles");
    // A least side of 100 gives 14, and one of 200 is held to 22. The area shrinks by as much,
    // which keeps sparkles off the border.
    const double largest = std::clamp(pen.bounds().least() * 0.14, 4.0, 22.0);
    const Rect area = pen.bounds().inset(largest);
    for (int i = b.layer.count("count", 14); i > 0; --i) {
        const Point at = area.at(dice.between(0, 1), dice.between(0, 1));
        // Half a sine wave is zero at both ends, so a sparkle is invisible when its cycle starts
        // over.
        const double twinkle = std::sin(kPi * cycle(dice.between(0, 1) + b.phase.looping()));
        drawSparkle(pen, at, largest * dice.between(0.5, 1) * twinkle, b.tone(0, "gold").light);
    }
}

// Throws copies of the line's glyph along `path`, which maps a piece's lane (0 to 1) and age to a place.
void scatter(Pen& pen, const Brief& b, bool together, Point (*path)(double lane, double reach, double age)) {
    const double side = std::clamp(pen.bounds().least() * 0.17, 8.0, 56.0);
    const std::string glyph = b.layer.glyphs.empty() ? "coin" : b.layer.glyphs[0];
    // The glyph is painted once and then drawn many times at different sizes and angles.
    const Image piece =
        painted({side, side}, [&](Pen& face) { drawEmblem(face, face.bounds(), glyph, b.layer.tone(0)); });
    const Rect area = pen.bounds().inset(side / 2);
    const int count = b.layer.count("count", 22);
    Dice dice("scatter");
    for (int i = 0; i < count; ++i) {
        // Each piece has its own slice of the width, so chance cannot leave wide gaps: piece 3 of
        // 22 with a throw of 0.5 gets lane 0.16.
        const double lane = (i + dice.between(0, 1)) / count, reach = dice.between(0.55, 1),
                     offset = dice.between(0, 1);
        // Separate pieces are each somewhere else in their life, so a loop shows a steady stream.
        // Pieces thrown together share one age, which stops short of 1 while moving and is 0.7 in
        // a still picture.
        const double age = !together          ? cycle(offset + b.phase.looping())
                           : b.phase.moving() ? b.phase.once() * 0.97
                                              : 0.7;
        const Point at = path(lane, reach, age);
        // Narrows a coin to between 0.35 and 1 of its width, as if it were flipping over; other
        // glyphs keep their shape.
        const double tumble = glyph == "coin" ? 0.35 + 0.65 * std::abs(std::cos(kTurn * (age + offset))) : 1;
        // Opacity reaches full at an age of 1/12 and falls again from 5/6, which hides the jump
        // from the end of a path back to its start.
        pen.draw(piece, Placement{area.at(at.x, at.y),
                                  {reach * tumble, reach},
                                  kTurn * (offset + age / 2),
                                  std::min({1.0, age * 12, (1 - age) * 6})});
    }
}

void fountain(Pen& pen, const Brief& b) {
    scatter(pen, b, false, [](double lane, double reach, double age) {
        // Here y grows downwards. A piece leaves the bottom centre, and with a reach of 0.8 it
        // peaks at y = 0.2 halfway through, then lands at its lane.
        return Point{0.5 + (lane - 0.5) * age, 1 - 4 * reach * age * (1 - age)};
    });
}

void rain(Pen& pen, const Brief& b) {
    scatter(pen, b, false, [](double lane, double, double age) { return Point{lane, age}; });
}

void explosion(Pen& pen, const Brief& b) {
    const double age = b.phase.moving() ? b.phase.once() : 0.4;
    pen.glow(pen.bounds(), b.tone(0, "gold").light.alpha(1 - age));
    scatter(pen, b, true, [](double lane, double reach, double t) {
        // The lane sets the direction. Distance grows fast and then slows: at half its age a piece
        // has covered three quarters of its way, which ends at half the area times its reach.
        return polar({0.5, 0.5}, reach * t * (2 - t) / 2, kTurn * lane);
    });
}

void lights(Pen& pen, const Brief& b) {
    const double radius = b.layer.value("bulb", 5);
    const auto points = pointsAround(pen.bounds().inset(radius * 2.2),
                                     b.layer.has("pill") ? 4096 : b.layer.value("r", 16), radius * 5.5);
    // Even bulbs light in even frames and odd ones in odd frames, so the loop closes evenly only
    // with an even number of frames. A still picture lights them all.
    for (size_t i = 0; i < points.size(); ++i)
        drawBulb(pen, points[i], radius, b.tone(0, "gold"),
                 !b.phase.moving() || (i + b.phase.index) % 2 == 0);
}

void spinner(Pen& pen, const Brief& b) {
    constexpr int kDots = 12;
    const Rect area = pen.bounds().square();
    for (int i = 0; i < kDots; ++i) {
        // Runs from 1/12 to 1, and size, brightness and opacity grow with it, which makes a tail
        // behind the last dot. The phase turns the whole ring.
        const double share = (i + 1.0) / kDots;
        pen.circle(polar(area.centre(), area.w * 0.4, kTurn * (share + b.phase.looping())),
                   area.w * (0.04 + 0.05 * share));
        pen.fill(b.tone(0, "gold").base.lighter(share * 0.5).alpha(0.15 + 0.85 * share));
    }
}

}  // namespace

// Values follow the order of Kind's fields. A painter here that reads an option of its own needs
// it named in the options text, and one that reads the phase needs `moves` set.
Kinds effectKinds() {
    return {
        {"scene",
         {[](Pen& pen, const Brief& b) { drawScene(pen, pen.bounds(), b); }, Kind::Fill, kScreen, "scene"}},
        {"glow", {glow, Kind::Fill, {128, 128}}},
        {"rays", {rays, Kind::Fill, {480, 480}, "count", true}},
        {"sparkles", {sparkles, Kind::Fill, {200, 200}, "count", true}},
        {"fountain", {fountain, Kind::Fill, {320, 320}, "count", true}},
        {"rain", {rain, Kind::Fill, {320, 320}, "count", true}},
        {"explosion", {explosion, Kind::Fill, {240, 240}, "count", true}},
        {"lights", {lights, Kind::Fill, {400, 200}, "bulb r pill", true}},
        {"spinner", {spinner, Kind::Own, {64, 64}, "", true}},
    };
}

}  // namespace artgen

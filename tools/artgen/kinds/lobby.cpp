// The pictures that stand for a machine before it is entered.
#include "artgen/draw/motifs.h"
#include "artgen/draw/ornament.h"
#include "artgen/kinds/kind.h"

namespace artgen {
namespace {

// The emblem between two lesser ones, over the machine's name.
void drawPoster(Pen& pen, Rect area, const Brief& b) {
    pen.glow(area.part(0.08, -0.06, 0.84, 0.88), b.tone(1, "accent").light.alpha(0.85));
    drawRays(pen, area.part(0.02, -0.1, 0.96, 0.96), 14, kWhite.alpha(0.6));
    const double side = area.h * 0.33;
    // Emblem 1 leans out on the left and emblem 2 on the right. If emblem 1 is the same as the
    // main one, the loop ends at once and the main emblem stands alone.
    for (const int way : {-1, 1}) {
        if (b.emblem(1) == b.emblem(0)) break;
        // Painted on a picture of its own, because the tilt is given where a finished picture is
        // placed.
        const Image lesser = painted(
            {side, side}, [&](Pen& face) { drawEmblem(face, face.bounds(), b.emblem(way < 0 ? 1 : 2)); });
        pen.draw(lesser, Placement{area.at(0.5 + way * 0.3, 0.43), {1, 1}, way * 0.25});
    }
    // Comes after the lesser emblems to overlap them. The logo follows, since its area starts at
    // 0.5 of the height while the emblem reaches down to 0.64.
    drawEmblem(pen, area.part(0.18, 0.04, 0.64, 0.6), b.emblem());
    drawLogo(pen, area.part(0.01, 0.5, 0.98, 0.51), b);
    drawSparkle(pen, area.at(0.8, 0.16), area.h * 0.07, b.named("gold").light);
    drawSparkle(pen, area.at(0.17, 0.2), area.h * 0.045, b.named("gold").light);
}

void thumbnail(Pen& pen, const Brief& b) {
    constexpr double kRadius = 22;
    const Rect area = pen.bounds().inset(6);
    drawShadow(pen, area, kRadius, 6);
    // The clip is 2 smaller than the area, so that the cut edge of the scene lies under the rim,
    // which is drawn after it and outside the clip.
    pen.box(area.inset(2), kRadius).clipped([&] {
        drawScene(pen, area, b);
        const Color shade = b.tone(0, "main").deep();
        // Clear down to the middle, then darker to the foot, where the logo has to stand out from
        // the scene.
        pen.box(area).fill(Paint::down(area, {{0.5, shade.alpha(0)}, {1, shade.alpha(0.6)}}));
        drawPoster(pen, area.inset(7), b);
    });
    drawRim(pen, area, kRadius, 7, b.tone(2, "trim"));
}

void cabinet(Pen& pen, const Brief& b) {
    const Tone t = b.tone(0, "main"), trim = b.tone(2, "trim");
    const Rect all = pen.bounds().inset(3);
    // The parts overlap: the top reaches down to 0.44 while the body starts at 0.3, and the desk
    // crosses the body. They are therefore painted from back to front, body first.
    const Rect body = all.part(0.05, 0.3, 0.9, 0.7), top = all.part(0, 0, 1, 0.44),
               desk = all.part(0, 0.74, 1, 0.11);
    pen.box(body, 8).fill(
        Paint::linear(body.at(0, 0), body.at(1, 0),
                      {{0, t.deep()}, {0.15, t.base}, {0.5, t.dark}, {0.85, t.base}, {1, t.deep()}}));
    drawRim(pen, body, 8, 3, trim);

    const Rect glass = all.part(0.14, 0.49, 0.72, 0.2);
    for (int reel = 0; reel < 3; ++reel) {
        const Rect drum = glass.part(reel / 3.0, 0, 1 / 3.0, 1);
        drawDrum(pen, drum, b);
        drawEmblem(pen, drum.inset(2), b.emblem(reel + 1));
    }
    // Follows the drums, so that the frame lies over whatever they leave at the edge of the glass.
    drawBezel(pen, glass, all.w * 0.055, b);

    drawShadow(pen, top, 26, 4);
    pen.box(top.inset(2), 26).clipped([&] {
        drawScene(pen, top, b);
        drawPoster(pen, top.inset(5), b);
    });
    drawRim(pen, top, 26, 5, trim);

    drawShadow(pen, desk, 8, 4);
    drawSlab(pen, desk, 8, t, trim);
    // The three small buttons start at 0.08, 0.25 and 0.42 of the desk and end at 0.56, which
    // leaves the right side to the wide green one at 0.62.
    for (int i = 0; i < 3; ++i)
        drawSlab(pen, desk.part(0.08 + 0.17 * i, 0.28, 0.14, 0.44), 4, b.tone(1, "accent"), trim);
    drawSlab(pen, desk.part(0.62, 0.2, 0.3, 0.6), 8, b.named("green"), trim);
}

}  // namespace

Kinds lobbyKinds() {
    constexpr const char* kOfTheTheme = "scene frame font reels";
    return {
        {"thumbnail", {thumbnail, Kind::Own, {228, 200}, kOfTheTheme}},
        {"cabinet", {cabinet, Kind::Own, {170, 250}, kOfTheTheme}},
        {"crest",
         {[](Pen& pen, const Brief& b) { drawPoster(pen, pen.bounds().part(0.01, 0.09, 0.98, 0.88), b); },
          Kind::Own,
          {380, 330},
          kOfTheTheme}},
    };
}

}  // namespace artgen

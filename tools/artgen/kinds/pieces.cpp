// The things that games are played with: icons, reel symbols, wheels and cards.
#include "artgen/draw/motifs.h"
#include "artgen/draw/ornament.h"
#include "artgen/kinds/kind.h"

namespace artgen {
namespace {

void icon(Pen& pen, const Brief& b) {
    if (b.layer.glyphs.empty()) throw Error("an icon needs an emoji or a motif");
    const std::string& glyph = b.layer.glyphs[0];
    // Without `plain` the glyph goes through drawEmblem. With it, a silhouette is traced and
    // filled in one flat colour, white by default, while other glyphs have no outline to trace and
    // go to drawGlyph.
    if (!b.layer.has("plain")) return drawEmblem(pen, pen.bounds(), glyph, b.layer.tone(0));
    if (!isSilhouette(glyph)) return drawGlyph(pen, pen.bounds(), glyph, b.layer.tone(0));
    traceMotif(pen, pen.bounds().square(), glyph).fill(b.tone(0, "white").base);
}

void drawPlate(Pen& pen, Rect area, double radius, const Brief& b) {
    // The layers build up in order: ground, rays, recess, then the rim, which covers the edges of
    // the rest. The gradient's area is a fifth larger on each side, so its darkest tone falls
    // outside the plate.
    const Tone t = b.tone(0, "main");
    pen.box(area.inset(1), radius)
        .fill(Paint::radial(area.inset(-area.w * 0.2, -area.h * 0.2),
                            {{0, t.light}, {0.5, t.base}, {1, t.dark}}));
    pen.box(area.inset(1), radius).clipped([&] {
        drawRays(pen, area.inset(-area.least() * 0.3), 12, kWhite.alpha(0.4));
    });
    drawRecess(pen, area.inset(2), radius, area.least() * 0.1, 0.45);
    drawRim(pen, area, radius, std::clamp(area.least() * 0.055, 3.0, 8.0), b.tone(1, "trim"));
}

// Returns the room that the plate leaves for the glyph.
Rect drawSymbolPlate(Pen& pen, Rect area, const Brief& b) {
    const double side = area.least();
    // The first of tile, medal and burst that is set wins. On a side of 100 they leave the glyph a
    // margin of 7, 13 or 15.
    if (b.layer.has("tile")) {
        drawPlate(pen, area, side * 0.13, b);
        return area.inset(side * 0.07);
    }
    if (b.layer.has("medal")) {
        drawPlate(pen, area.square(), side / 2, b);
        return area.square().inset(side * 0.13);
    }
    if (b.layer.has("burst")) {
        pen.finished({.bevel = side * 0.02, .outline = 1, .outlineColor = b.tone(1, "trim").deep()},
                     [&](Pen& face) {
                         face.star(area.square(), 12, 0.8).fill(Paint::metal(area, b.tone(1, "trim")));
                     });
        // The inset leaves 0.8 of the side, so a radius of 0.4 makes the plate a disc on top of
        // the star.
        drawPlate(pen, area.square().inset(side * 0.1), side * 0.4, b);
        return area.square().inset(side * 0.15);
    }
    return area;
}

void symbol(Pen& pen, const Brief& b) {
    const Layer& l = b.layer;
    const Rect area = pen.bounds().inset(pen.bounds().least() * 0.025);
    const bool plated = l.has("tile") || l.has("medal") || l.has("burst");
    const Rect room = drawSymbolPlate(pen, area, b);
    const std::string font = l.word("font", "block");
    if (l.glyphs.empty()) {
        // A plate uses tones 0 and 1 for its face and rim, so what stands on it takes tone 2;
        // without a plate it takes tone 0.
        const Tone fill = plated ? b.tone(2, "gold") : b.tone(0, "gold");
        // The length is in bytes: "10" is still fitted by its ink below, while "BAR" is set as a
        // title.
        if (l.text().size() > 2) return drawTitle(pen, room, l.text(), fill, font);
        // Fitted by its ink, or a tail would make the Q smaller than the K.
        const Image letter = render({l.text(), room.h * 1.1, Lettering::Look::Logo, fill, fill.deep(), font});
        pen.finished({.shadow = area.least() * 0.03}, [&](Pen& face) {
            face.drawInside(cropped(letter, inkBounds(letter)), room.inset(room.least() * 0.07));
        });
        return;
    }
    const bool captioned = !l.texts.empty();
    drawEmblem(pen, captioned ? room.part(0, 0, 1, 0.86) : room, l.glyphs[0], l.tone(plated ? 2 : 0));
    if (!captioned) return;
    // On a square area the strip takes the lowest 0.34 of the height and overlaps the glyph, which
    // reaches down to 0.86 of its room. It has to be drawn after the glyph to stay readable.
    const double height = std::min(area.h * 0.4, area.w * 0.34);
    const Rect strip{area.x, area.bottom() - height, area.w, height};
    pen.finished({.shadow = 2}, [&](Pen& face) {
        drawText(face, strip,
                 {l.text(), height, Lettering::Look::Logo, b.named("gold"), b.tone(0, "red").deep(), font});
    });
}

// Sector 0 is centred on the top, or starts there with `edge`; the others follow clockwise.
void wheel(Pen& pen, const Brief& b) {
    const Layer& l = b.layer;
    const std::vector<std::string> labels = l.has("of") ? l.list("of") : l.texts;
    // Labels decide the number of sectors; `sectors` counts only when there are none.
    const int count = labels.empty() ? l.count("sectors", 12) : static_cast<int>(labels.size());
    std::vector<Tone> tones = l.tones;
    if (tones.empty())
        for (const char* name : {"red", "orange", "green", "sky", "violet", "pink"})
            tones.push_back(b.named(name));
    const Rect area = pen.bounds().square().inset(1);
    const Point centre = area.centre();
    // The sectors reach one pixel under the rim so that no gap shows between them. A negative step
    // lays them out anticlockwise.
    const double rim = area.w * 0.04, radius = area.w / 2 - rim + 1,
                 step = (l.has("ccw") ? -kTurn : kTurn) / count;
    // With 12 sectors a step is 30 degrees, so `edge` puts the middle of sector 0 at 15 degrees
    // and its border at the start.
    const double start = l.value("start", 0) * kTurn / 360 + (l.has("edge") ? step / 2 : 0);
    for (int i = 0; i < count; ++i) {
        // The last sector touches sector 0 and must not share its tone. With 7 sectors and 6
        // tones, sector 6 would fall back to tone 0 and takes tone 1 instead.
        const bool meetsItself = i > 0 && i == count - 1 && i % tones.size() == 0;
        const Tone& t = tones[(i + meetsItself) % tones.size()];
        // The half width ignores the sign of the step, so pen.sector gets the smaller angle first
        // in both directions.
        const double middle = start + step * i, half = std::abs(step) / 2;
        pen.sector(centre, radius, middle - half, middle + half);
        pen.fill(Paint::radial(area, {{0.1, t.dark},
                                      {0.55, t.base},
                                      {0.8, t.base.mix(t.light, 0.45)},
                                      {0.93, t.base.mix(t.dark, 0.4)}}));
    }
    for (int i = 0; i < count; ++i) pen.line({centre, polar(centre, radius, start + step * (i + 0.5))});
    pen.stroke(b.named("trim").light.mix(b.named("trim").base, 0.5), std::max(1.5, area.w * 0.006));

    // The width of a sector at its outer edge limits the labels. The angle is capped at a sixth of
    // a turn, so a wheel of two or three sectors does not get oversized ones.
    const double chord = 2 * radius * std::sin(std::min(std::abs(step), kPi / 3) / 2);
    for (size_t i = 0; i < labels.size(); ++i) {
        const std::string& label = labels[i];
        // An empty label still takes up a sector, but leaves it blank.
        if (label.empty()) continue;
        const bool upright = isGlyph(label) || l.has("upright") || label.size() <= 2;
        const double side = std::min(chord * 0.7, radius * 0.34);
        const Image image =
            painted(upright ? Size{side, side} : Size{radius * 0.58, std::min(chord * 0.56, radius * 0.24)},
                    [&](Pen& face) {
                        if (isGlyph(label))
                            drawEmblem(face, face.bounds(), label);
                        else
                            drawCaption(face, face.bounds(), label, rgb(0x2a1020));
                    });
        const double angle = start + step * i;
        // Upright labels keep their outer edge at 0.95 of the radius whatever their size. Longer
        // texts are turned a further quarter so that they run along the radius.
        pen.draw(image, Placement{polar(centre, upright ? radius * 0.95 - side / 2 : radius * 0.65, angle),
                                  {1, 1},
                                  angle - (upright ? 0 : kPi / 2)});
    }
    drawRim(pen, area, area.w / 2, rim, b.named("trim"));
    for (int i = 0; i < count; ++i)
        drawBulb(pen, polar(centre, area.w / 2 - rim / 2, start + step * (i + 0.5)), rim * 0.27,
                 b.named("gold"));
    // The hub comes last because it hides the point where sectors and dividing lines meet.
    const Rect hub = Rect::around(centre, {area.w * 0.24, area.w * 0.24});
    drawShadow(pen, hub, hub.w / 2, hub.w * 0.06);
    drawSlab(pen, hub, hub.w / 2, b.named("main"), b.named("trim"));
    drawEmblem(pen, hub.inset(hub.w * 0.17), l.glyphs.empty() ? "star" : l.glyphs[0]);
}

void card(Pen& pen, const Brief& b) {
    // The court cards show an emblem of their rank on a slab of their suit's colour: no faces, and nothing
    // that reads as a suit.
    static const std::map<std::string, std::string> kCourt{{"J", "shield"}, {"Q", "tiara"}, {"K", "crown"}};
    const Rect area = pen.bounds().inset(2);
    const double radius = area.w * 0.08;
    drawShadow(pen, area, radius, 2);
    pen.box(area, radius).fill(Paint::down(area, kWhite, rgb(0xe9e6ee)));
    // A card without a suit is drawn as its back.
    if (b.layer.glyphs.empty()) {
        drawPlate(pen, area.inset(area.w * 0.05), radius * 0.6, b);
        return drawEmblem(pen, area.inset(area.w * 0.24), "crown");
    }
    // The & belongs to suit alone; rank is a string of its own.
    const std::string &suit = b.layer.glyphs[0], rank = b.layer.text();
    // A glyph that cannot be traced has no suit colour either, so it becomes a picture with the
    // rank as a title above it.
    if (!isSilhouette(suit)) {
        drawEmblem(pen, area.part(0.1, 0.25, 0.8, 0.7), suit);
        return drawTitle(pen, area.part(0.06, 0.04, 0.88, 0.22), rank, b.tone(0, "red"));
    }
    const Color ink = suit == "heart" || suit == "diamond" ? rgb(0xd9152b) : rgb(0x1a1826);
    drawText(pen, area.part(0.03, -0.03, 0.46, 0.4),
             {rank, area.h * 0.29, Lettering::Look::Plain, {ink, ink, ink}, ink, "block"});
    const Rect large = area.part(0.26, 0.44, 0.68, 0.52).square();
    traceMotif(pen, area.part(0.6, 0.05, 0.32, 0.23).square(), suit).fill(ink);
    // J, Q and K get the slab with an emblem; any other rank shows one large suit sign, moved up
    // and to the left.
    if (kCourt.contains(rank)) {
        const Rect court = area.part(0.14, 0.38, 0.72, 0.56);
        drawSlab(pen, court, radius, b.named(suit == "heart" || suit == "diamond" ? "red" : "navy"),
                 b.named("gold"));
        drawEmblem(pen, court.inset(court.w * 0.16).square(), kCourt.at(rank), b.named("gold"));
    } else
        traceMotif(pen, large.moved(-area.w * 0.1, -area.h * 0.05), suit)
            .fill(Paint::down(large, ink.lighter(0.2), ink));
}

}  // namespace

Kinds pieceKinds() {
    // The last string names the options a painter reads beyond the shared ones. kindOf rejects
    // words found in neither list, so a new option has to be added here as well as in the painter.
    return {
        {"icon", {icon, Kind::Inside, {64, 64}, "plain"}},
        {"symbol", {symbol, Kind::Cell, {128, 128}, "tile medal burst font"}},
        {"wheel", {wheel, Kind::Own, {480, 480}, "of sectors start edge ccw upright"}},
        {"card", {card, Kind::Own, {140, 196}}},
    };
}

}  // namespace artgen

// Pay-table pages. The amounts follow the bet, so the game writes them; a page only leaves room for them.
#include <algorithm>

#include "artgen/draw/motifs.h"
#include "artgen/draw/ornament.h"
#include "artgen/kinds/picture.h"

namespace artgen {
namespace {

constexpr double kGutter = 10;

// A page the size of the screen leaves room for the top bar, the arrows and the return button.
Rect contentOf(Rect page) {
    return page.h > 600 ? Rect{84, 74, page.w - 168, page.h - 156} : page.inset(page.w * 0.05, 8);
}

void backdrop(Pen& pen, const Brief& b) {
    const Tone t = b.tone(0, "main");
    pen.box(pen.bounds().inset(pen.bounds().h > 600 ? 0 : 3), pen.bounds().h > 600 ? 0 : 22).clipped([&] {
        drawScene(pen, pen.bounds(), b);
    });
    const Rect sheet = pen.bounds().h > 600 ? contentOf(pen.bounds()).inset(-14, -10) : pen.bounds().inset(2);
    pen.box(sheet.inset(1), 22)
        .fill(Paint::down(sheet, t.deep().alpha(0.9), t.deep().darker(0.4).alpha(0.94)));
    drawRim(pen, sheet, 22, 6, b.named("trim"));
}

// Draws what every page has and returns the room under its heading.
Rect beginPage(Pen& pen, const Brief& b, const std::string& usualHeading) {
    if (b.layer.has("opaque")) backdrop(pen, b);
    const Rect content = contentOf(pen.bounds());
    const double height = std::min(52.0, content.h * 0.11);
    drawTitle(pen, {content.x, content.y + 2, content.w, height - 4},
              b.layer.texts.empty() ? usualHeading : b.layer.text(), b.named("gold"));
    return {content.x, content.y + height + 2, content.w, content.h - height - 4};
}

void drawCard(Pen& pen, Rect area, const Brief& b) {
    const Tone t = b.tone(0, "main");
    const bool pale = b.layer.has("pale");
    pen.box(area, 12).fill(pale ? Paint::down(area, rgb(0xfffaf0), rgb(0xecdcbc))
                                : Paint::down(area, t.dark.mix(t.base, 0.15), t.dark.darker(0.45)));
    pen.box(area, 12).stroke(Paint::down(area, b.named("trim").base, b.named("trim").dark), 1.5);
}

Color inkOf(const Brief& b) { return b.layer.has("pale") ? rgb(0x2a1430) : kWhite; }

// Cell `index` of `count`, in rows of `across`; a short last row is centred.
Rect gridCell(Rect area, int index, int count, int across) {
    const int rows = (count + across - 1) / across, row = index / across,
              inRow = std::min(across, count - row * across);
    const double column = index % across + (across - inRow) / 2.0;
    return area.part(column / across, 1.0 * row / rows, 1.0 / across, 1.0 / rows).inset(kGutter / 2);
}

void drawPicture(Pen& pen, Rect area, const Brief& b, const std::string& name) {
    if (isGlyph(name) && !b.sheet.findPicture(name)) return drawEmblem(pen, area, name);
    const Image image = stillOf(b, name);
    pen.drawInside(image, Rect::around(area.centre(),
                                       {std::min(area.w, image.w * 1.25), std::min(area.h, image.h * 1.25)}));
}

// A tall card from the top: its symbol, its note just under it, and the room for its pays just under that,
// as tall as four rows of them. The three stand together in the middle of the card, so that a short note
// leaves no hole above the pays; the cards of a page give their notes the height of the tallest, so that
// their pays stand in one row. A symbol that pays nothing (`bare=`) has its note in the middle of that room.
Image noteOf(Rect in, const Brief& b, const std::string& note) {
    return note.empty() ? Image{} : fitted(in.part(0.02, 0, 0.96, 0.23), plainLettering(note, 20, inkOf(b)));
}

void tallCard(Pen& pen, Rect in, const Brief& b, const std::string& symbol, const Image& note, double notes,
              bool bare) {
    const double picture = in.h * 0.34, space = in.h * 0.02, pays = in.h * 0.28;
    const double noteRoom = notes > 0 ? notes + space : 0;
    const double top = in.y + std::max(0.0, (in.h - (picture + space + noteRoom + pays)) / 2);
    drawPicture(pen, {in.x, top, in.w, picture}, b, symbol);
    const double noteAt = bare ? (noteRoom + pays) / 2 : notes / 2;
    if (note.h > 0) pen.draw(note, Placement{{in.centre().x, top + picture + space + noteAt}});
    const double width = std::min(in.w - 16, 270.0);
    if (b.columns)
        b.columns->push_back({in.centre().x - width / 2, top + picture + space + noteRoom, width, pays});
}

// Up to three symbols get a tall card each, with a note; more share a grid.
void pays(Pen& pen, const Brief& b) {
    const Rect area = beginPage(pen, b, "PAY TABLE");
    const auto symbols = b.layer.list("of");
    const auto bare = b.layer.list("bare");
    const int count = static_cast<int>(symbols.size());
    const bool tall = count <= 3;
    const auto cardOf = [&](int i) {
        return gridCell(area, i, count,
                        b.layer.count("across", tall         ? count
                                                : count == 4 ? 2
                                                : count <= 9 ? 3
                                                             : 4));
    };
    std::vector<Image> notes;
    double notesHeight = 0;
    for (int i = 0; tall && i < count; ++i) {
        notes.push_back(noteOf(cardOf(i).inset(8, 5), b, b.layer.text(i + 1)));
        notesHeight = std::max<double>(notesHeight, notes.back().h);
    }
    for (int i = 0; i < count; ++i) {
        const Rect card = cardOf(i);
        drawCard(pen, card, b);
        const Rect in = card.inset(8, 5);
        if (tall) {
            tallCard(pen, in, b, symbols[i], notes[i], notesHeight,
                     std::ranges::find(bare, symbols[i]) != bare.end());
            continue;
        }
        const double side = std::min(in.h, in.w * 0.42);
        drawPicture(pen, {in.x, in.y, side, in.h}, b, symbols[i]);
        if (b.columns) b.columns->push_back({in.x + side + 8, in.y, in.w - side - 8, in.h});
    }
}

// One card for each text after the heading, with the picture of the same place in `of`.
void rules(Pen& pen, const Brief& b) {
    const Rect area = beginPage(pen, b, "HOW TO PLAY");
    const auto pictures = b.layer.list("of");
    const int count = static_cast<int>(b.layer.texts.size()) - 1;
    for (int i = 0; i < count; ++i) {
        const Rect card = gridCell(area, i, count, 1);
        drawCard(pen, card, b);
        Rect in = card.inset(18, 6);
        if (i < std::ssize(pictures) && !pictures[i].empty()) {
            const double side = std::min(in.h * 1.2, 170.0);
            drawPicture(pen, {in.x, in.y, side, in.h}, b, pictures[i]);
            in.x += side + 16, in.w -= side + 16;
        }
        drawPlain(pen, in, b.layer.text(i + 1), 24, inkOf(b));
    }
}

void payLines(Pen& pen, const Brief& b) {
    const Machine& machine = b.machine();
    const Rect area = beginPage(pen, b, "PAY LINES");
    const int count = static_cast<int>(machine.payLines.size());
    const int across = count <= 9 ? 3 : count <= 25 ? 5 : count <= 30 ? 6 : count <= 40 ? 8 : 10;
    const Tone t = b.tone(0, "main");
    // Off the line a cell is the tone's light lightened and seen through, so that the grid stays in sight on
    // the darkest pages too.
    const Paint offTheLine(t.light.lighter(0.3).alpha(0.3));
    for (int i = 0; i < count; ++i) {
        const Rect cell = gridCell(area, i, count, across);
        const auto& line = machine.payLines[i];
        const int rows = std::max(machine.rows, std::ranges::max(line) + 1),
                  reels = static_cast<int>(line.size());
        const double label = std::min(28.0, cell.w * 0.26),
                     side = std::min((cell.w - label) / reels, cell.h / rows);
        const Rect grid =
            Rect::around({cell.centre().x + label / 2, cell.centre().y}, {side * reels, side * rows});
        drawCaption(pen, {grid.x - label - 2, cell.centre().y - 11, label, 22}, std::to_string(i + 1),
                    t.deep());
        const double pitch = machine.cell.h + machine.gap.h;
        for (int reel = 0; reel < reels; ++reel) {
            const double lift = side * machine.liftOf(reel) / pitch;
            for (int row = 0; row < (machine.reelRows.empty() ? rows : machine.rowsOf(reel)); ++row) {
                const Rect square =
                    Rect{grid.x + reel * side, grid.bottom() - (row + 1) * side - lift, side, side}.inset(
                        side * 0.06);
                pen.box(square, side * 0.18)
                    .fill(line[reel] == row ? Paint::candy(square, b.named("gold")) : offTheLine);
            }
        }
    }
}

}  // namespace

Kinds payTableKinds() {
    return {
        {"payback", {.paint = backdrop, .options = "scene", .box = "payBack"}},
        {"pays", {.paint = pays, .options = "of bare across pale opaque", .box = "payPage"}},
        {"rules", {.paint = rules, .options = "of pale opaque", .box = "payPage"}},
        {"paylines", {.paint = payLines, .options = "opaque", .box = "payPage"}},
        {"column",
         {[](Pen& pen, const Brief& b) {
              if (b.columns) b.columns->push_back(pen.bounds());
          },
          Kind::Own,
          {200, 120}}},
    };
}

}  // namespace artgen

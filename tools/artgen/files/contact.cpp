/*
 * Builds one picture that shows the chosen entries of several sheets, each above its name.
 * contactSheet lists tiles, each with a function that paints it later, then runs those functions
 * in parallel, sorts the finished images by height and sets them in rows from left to right. A
 * sheet with a machine also gives a tile of its whole screen. The paint functions refer to the
 * caller's sheets rather than copy them, so they must run while those live.
 */
#include "artgen/files/contact.h"

#include <regex>

#include "artgen/files/makers.h"
#include "artgen/files/workers.h"
#include "artgen/kinds/picture.h"

namespace artgen {
namespace {

constexpr double kWidth = 1960, kMargin = 10, kLabel = 16, kNarrowest = 110;

struct Tile {
    std::string name;
    std::function<Image()> paint;
    Image image;
};

Image sampleOf(const Sheet& sheet, const Entry& entry) {
    // Digits have no single picture to paint, so their sprite sheet is made in full and its first
    // .png stands for them. The recipe must not be empty; addTiles checks that before it makes a
    // tile.
    if (entry.recipe[0].kind != "digits") return Picture(sheet, entry.recipe).frame(entry.phase);
    PayColumns unused;
    for (const auto& [path, bytes] : makeSpriteSheet(sheet, entry, unused))
        if (path.ends_with(".png")) return decodePng(bytes);
    throw Error("a sprite sheet has no picture");
}

// The machine as the game would put it together.
Image assembled(const Sheet& sheet) {
    const Machine& machine = *sheet.machine;
    return painted(kScreen, [&](Pen& pen) {
        // A picture that the sheet lacks, or that has no box, is left out, so a machine without
        // all its pictures still gives a screen.
        const auto put = [&](const char* name, const char* box) {
            const Layer none;
            if (sheet.findPicture(name) && machine.boxes.contains(box))
                pen.draw(stillOf({sheet, none}, name), machine.onScreen(box).at(0, 0));
        };
        put("bg_back", "back");
        std::vector<Image> symbols;
        for (const Entry& entry : sheet.entries)
            if (!entry.recipe.empty() && entry.recipe[0].kind == "symbol")
                symbols.push_back(Picture(sheet, entry.recipe).frame());
        const Rect window = machine.onScreen("window");
        // Cells are filled row by row: with 5 reels, i = 7 is column 2 of row 1. Placement takes a
        // centre, hence the half cell. The test for no symbols keeps the modulo below from
        // dividing by zero.
        for (int i = 0; i < machine.reels * machine.rows && !symbols.empty(); ++i) {
            pen.draw(
                symbols[i % symbols.size()],
                Placement{
                    {window.x + i % machine.reels * (machine.cell.w + machine.gap.w) + machine.cell.w / 2,
                     window.y + i / machine.reels * (machine.cell.h + machine.gap.h) + machine.cell.h / 2}});
        }
        for (const auto& [name, box] : {std::pair{"bg_front", "front"},
                                        {"bg_menu", "menu"},
                                        {"btn_bet", "betButton"},
                                        {"btn_paytable", "payTableButton"},
                                        {"btn_auto", "autoButton"},
                                        {"btn_spin", "spinButton"}})
            put(name, box);
    });
}

// Of a long run of frames, the middle one stands for all.
void addTiles(std::vector<Tile>& tiles, const Sheet& sheet, const std::vector<Entry>& entries,
              const std::regex& match) {
    for (const Entry& entry : entries) {
        addTiles(tiles, sheet, entry.frames, match);
        const bool drawn =
            !entry.recipe.empty() && !entry.path.ends_with(".mp3") && !entry.path.ends_with(".ttf");
        // A run of 6 frames shows them all; a run of 12 shows only index 6.
        const bool shown = entry.phase.count <= 6 || entry.phase.index == entry.phase.count / 2;
        if (!drawn || !shown || !std::regex_search(entry.path, match)) continue;
        tiles.push_back({std::filesystem::path(entry.path).filename(), [&] {
                             return within(sheet.origin + ": " + inQuotes(entry.path),
                                           [&] { return sampleOf(sheet, entry); });
                         }});
    }
}

}  // namespace

Image contactSheet(const std::vector<Sheet>& sheets, const std::string& match) {
    std::vector<Tile> tiles;
    for (const Sheet& sheet : sheets) {
        if (sheet.machine && std::regex_search("screen", std::regex(match)))
            tiles.push_back({"screen", [&] { return assembled(sheet); }});
        addTiles(tiles, sheet, sheet.entries, std::regex(match));
    }
    inParallel(tiles.size(), [&](size_t i) {
        Image image = tiles[i].paint();
        const bool halved = match.empty() && tiles[i].name != "screen" && image.w > 480;
        tiles[i].image = halved ? painted({image.w / 2.0, image.h / 2.0},
                                          [&](Pen& pen) { pen.drawInside(image, pen.bounds()); })
                                : image;
    });
    // Heights are compared in bands of 24, so 100 and 110 count as equal and keep the order of
    // their entries, while 120 goes before both.
    std::ranges::stable_sort(tiles, std::greater{}, [](const Tile& tile) { return tile.image.h / 24; });

    std::vector<Rect> places;
    Point next{kMargin, kMargin};
    double bottom = kMargin;
    for (const Tile& tile : tiles) {
        const double width = std::max(tile.image.size().w, kNarrowest);
        // A new row starts below the lowest label so far. A tile 200 high at y = 10 puts bottom at
        // 10 + 200 + 16 + 10 = 236, where the next row begins.
        if (next.x + width > kWidth) next = {kMargin, bottom};
        places.push_back({next.x, next.y, width, tile.image.size().h});
        bottom = std::max(bottom, places.back().bottom() + kLabel + kMargin);
        next.x += width + kMargin;
    }
    // Whatever lies below 4096 is cut off.
    return painted({kWidth, std::min(bottom, 4096.0)}, [&](Pen& pen) {
        pen.box(pen.bounds()).fill(rgb(0x30304a));
        for (size_t i = 0; i < tiles.size(); ++i) {
            pen.draw(tiles[i].image, Placement{places[i].centre()});
            drawPlain(pen, {places[i].x, places[i].bottom(), places[i].w, kLabel}, tiles[i].name, 12,
                      kWhite.alpha(0.7));
        }
    });
}

}  // namespace artgen

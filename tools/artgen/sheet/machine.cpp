/*
 * Builds a title's geometry in stages that all write to one Machine. The reels come first and give
 * the "window" box, then the standard cabinet's layout and the sheet's own add, change or remove
 * boxes by name, each stage over the one before. Pay lines come from the sheet or from the
 * standard tables. The title plate is placed last, from the boxes as they then stand. Boxes are
 * kept y up, while onScreen gives them y down.
 */
#include "artgen/sheet/machine.h"

#include "artgen/sheet/pattern.h"
#include "slot/rules/pay_lines.h"

namespace artgen {
namespace {

Size pairOf(const Json& value) {
    const auto items = itemsOf(value);
    if (items.Size() != 2) throw Error("expected two numbers");
    return {numberOf(items[0]), numberOf(items[1])};
}

// Keys may come in any order, so whatever depends on several of them waits until the loop is done.
// A list of rows sets the height of each reel, and the tallest counts for the machine: 3, 4, 3
// gives 4 rows.
void readReels(Machine& machine, const Json& reels) {
    Size origin, clip;
    for (const auto& [key, value] : membersOf(reels)) {
        const std::string name = key.GetString();
        if (name == "count") machine.reels = static_cast<int>(numberOf(value));
        if (name == "rows" && value.IsArray()) {
            for (const Json& rows : itemsOf(value))
                machine.reelRows.push_back(static_cast<int>(numberOf(rows)));
            machine.rows = std::ranges::max(machine.reelRows);
        } else if (name == "rows") {
            machine.rows = static_cast<int>(numberOf(value));
        }
        if (name == "lift")
            for (const Json& lift : itemsOf(value)) machine.reelLift.push_back(numberOf(lift));
        if (name == "origin") origin = pairOf(value);
        if (name == "clip") clip = pairOf(value);
        if (name == "cell") machine.cell = pairOf(value);
        if (name == "gap") machine.gap = pairOf(value);
    }
    if (machine.reels < 1 || machine.rows < 1 || machine.cell.least() < 1)
        throw Error("count, rows and cell must be positive");
    // The list is empty when rows was a single number, which then holds for all reels.
    if (!machine.reelRows.empty() && std::ssize(machine.reelRows) != machine.reels)
        throw Error("rows: one for each reel");
    // Given in rows, kept in points.
    for (double& lift : machine.reelLift) lift *= machine.cell.h + machine.gap.h;
    // There is a gap between cells but none after the last: 5 reels of 100 with a gap of 10 are 5
    // * 110 - 10 = 540 wide.
    machine.boxes["window"] = {origin.w, origin.h,
                               machine.reels * (machine.cell.w + machine.gap.w) - machine.gap.w,
                               machine.rows * (machine.cell.h + machine.gap.h) - machine.gap.h};
    // The rows cut off below and above: the reels show only that much of their outer rows.
    if (clip.w < 0 || clip.h < 0 || clip.w + clip.h >= machine.rows)
        throw Error("clip: rows below and above");
    // The box exists only when something is cut off, and placeTitlePlate goes by that. With 4 rows
    // of 90, a gap of 10 and half a row clipped at both ends, the pitch is 100: the window is 390
    // high, the clip starts 50 further up and is 290 high.
    if (clip.w > 0 || clip.h > 0) {
        const double pitch = machine.cell.h + machine.gap.h;
        const Rect& window = machine.boxes["window"];
        machine.boxes["reelClip"] = {window.x, window.y + clip.w * pitch, window.w,
                                     window.h - (clip.w + clip.h) * pitch};
    }
}

// A null removes a box set by an earlier stage. For a box that exists, a line may give just a size
// or just a position, and the other is kept; percentages are of the screen.
void readBoxes(Machine& machine, const Json& layout) {
    for (const auto& member : membersOf(layout)) {
        const std::string name = member.name.GetString();
        if (member.value.IsNull()) {
            machine.boxes.erase(name);
            continue;
        }
        const Layer line = within(name, [&] { return parseWords(textOf(member.value), {}); });
        // Must be asked before the box is looked up below, since that lookup creates a missing
        // one.
        if (!machine.boxes.contains(name) && !(line.size && line.position))
            throw Error(name + ": a new box needs a size and a position");
        Rect& box = machine.boxes[name];
        const Size size = line.size ? line.size->of(kScreen) : box.size();
        const Size at = line.position ? line.position->of(kScreen) : Size{box.centre().x, box.centre().y};
        // A position means the centre, unless the word "corner" makes it the rectangle's own x and
        // y.
        box = line.has("corner") ? Rect{at.w, at.h, size.w, size.h} : Rect::around({at.w, at.h}, size);
    }
}

// One text may hold several lines: "11111 00000" gives two, with one row number for each digit.
void readPayLines(Machine& machine, const std::string& text) {
    for (const std::string& word : split(text, ' ')) {
        // Repeated spaces give empty words, and min and max below need at least one digit.
        if (word.empty()) continue;
        auto& line = machine.payLines.emplace_back();
        for (char digit : word) line.push_back(digit - '0');
        // Other characters fall outside 0 to 9 once '0' is subtracted, so this catches them after
        // the conversion.
        if (std::ranges::min(line) < 0 || std::ranges::max(line) > 9)
            throw Error(inQuotes(word) + " should be digits");
    }
}

// The first table with enough lines gives its first count lines; after that payLines is no longer
// empty and the other calls do nothing. If all four are too short, payLines stays empty.
void takeStandardLines(Machine& machine, size_t count) {
    const auto take = [&](const auto& table) {
        if (!machine.payLines.empty() || count > std::size(table)) return;
        for (size_t i = 0; i < count; ++i)
            machine.payLines.emplace_back(std::begin(table[i]), std::end(table[i]));
    };
    take(slot::kLines25);
    take(slot::kLines30);
    take(slot::kLines40);
    take(slot::kLines50);
}

// Where the front writes the title's name when the sheet names no "logo": a plaque on the frame's top edge,
// as high as the room under the top bar allows, or a band with emblems where there is more. Never over a
// cell.
void placeTitlePlate(Machine& machine) {
    if (machine.boxes.contains("logo")) return;
    // Measured from the part of the reels that shows, less one point to keep the plate off the
    // cells.
    const double top = machine.onScreen(machine.boxes.contains("reelClip") ? "reelClip" : "window").y - 1;
    const double room = top - kTopBarBottom;
    // With less room there is no "titlePlate" box at all.
    if (room < kLeastPlaque) return;
    const double middle = machine.onScreen("window").centre().x;
    const double high = std::min(room, kPlaque.h);
    // A room of 30 gives a plaque 300 by 30 that stands right on the top edge; a room of 100 gives
    // a band 420 by 98.
    const Rect plate = room < kLeastBand
                           ? Rect::around({middle, top - high / 2}, {kPlaque.w, high})
                           : Rect::around({middle, top - room / 2 - 4}, {420, std::min(room - 2, 150.0)});
    // Worked out y down, so it is turned over to match the other boxes.
    machine.boxes["titlePlate"] = plate.flipped(kScreen.h);
}

}  // namespace

// The sheet must have "reels", which is read without asking; "layout" and "paylines" may be
// absent.
Machine readMachine(const Json& sheet, const Json& kitLayout, int lineCount) {
    Machine machine;
    within("reels", [&] { readReels(machine, sheet["reels"]); });
    readBoxes(machine, kitLayout);
    if (sheet.HasMember("layout")) within("layout", [&] { readBoxes(machine, sheet["layout"]); });
    // The sheet's own lines replace the standard ones, and lineCount then plays no part.
    if (sheet.HasMember("paylines")) {
        within("paylines", [&] {
            for (const std::string& text : linesOf(sheet["paylines"])) readPayLines(machine, text);
        });
    } else {
        takeStandardLines(machine, lineCount);
    }
    // Has to follow both layouts, which may add a "logo" or move the window.
    placeTitlePlate(machine);
    return machine;
}

}  // namespace artgen

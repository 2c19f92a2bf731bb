/*
 * Turns one entry of a sheet into an atlas picture and the plist that tells where each frame lies
 * in it. framesOf draws the frames as a list of names and images, pack gives them places, and
 * packFrames paints them and writes their plist records in the same pass. Frames and places are
 * matched by index alone, so neither list may be reordered or filtered between the steps. Equal
 * images keep their own names but share one place.
 */
#include "artgen/files/makers.h"
#include "artgen/kinds/picture.h"
#include "artgen/sheet/pattern.h"

namespace artgen {
namespace {

// Two pixels leave one for each neighbour when bleedEdges widens frames by a pixel on each side,
// so their copies never overlap.
constexpr int kPadding = 2;

// Pads to two digits, so 9 gives stem_09.png and 10 gives stem_10.png.
std::string numbered(const std::string& stem, size_t number) {
    return stem + (number < 10 ? "_0" : "_") + std::to_string(number) + ".png";
}

// Every name that one of the game's counters asks a sheet for. Chips carry no currency sign, so a counter
// that starts its row with the sign frame (_11) finds none and shows the amount alone.
std::map<std::string, std::string> digitNames(const Layer& layer) {
    // Keys are the suffixes of the frame names, values the text to draw. Several suffixes may lead
    // to the same text, which digitFrames then draws once.
    std::map<std::string, std::string> names{
        {"10", ","},      {"12", "K"},      {"13", "M"},    {"14", "B"},     {"B", "B"},       {"C", "."},
        {"S", "/"},       {"colon", ":"},   {"per", "%"},   {"dollar", "$"}, {"comma", ","},   {"kilo", "K"},
        {"million", "M"}, {"billion", "B"}, {"slash", "/"}, {"dot", "."},    {"percent", "%"}, {"x", "x"},
        {"X", "X"},       {"+", "+"},       {"-", "-"}};
    // Each digit gets two names: 7 is found under both "7" and "07".
    for (char c = '0'; c <= '9'; ++c) names[{c}] = names[{'0', c}] = c;
    // Mode 2 puts K and M at 11 and 12, replacing the K set at 12 above; 13 and 14 keep their
    // letters.
    if (layer.value("mode", 0) == 2) names["11"] = "K", names["12"] = "M";
    // The map comes last, so its pairs override the defaults and the mode. The first equals sign
    // splits a pair, so "10==" draws an equals sign. Doubled spaces give empty pairs, which are
    // skipped.
    for (const std::string& pair : split(layer.word("map"), ' ')) {
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        if (equals == pair.npos) throw Error("map should look like '10=: 11=%'");
        names[pair.substr(0, equals)] = pair.substr(equals + 1);
    }
    return names;
}

// Takes the layer by value because it turns it into a plain "digit" layer and changes its text for
// each name. The mode, map and prefix must be read before they are erased.
Frames digitFrames(const Sheet& sheet, Layer layer, const std::string& stem) {
    const auto names = digitNames(layer);
    const std::string prefix = layer.word("prefix", stem);
    for (const char* option : {"mode", "map", "prefix"}) layer.options.erase(option);
    layer.kind = "digit";
    std::map<std::string, Image> drawn;
    Frames frames;
    for (const auto& [suffix, text] : names) {
        layer.texts = {text};
        if (!drawn.contains(text)) drawn[text] = Picture(sheet, {layer}).frame();
        frames.emplace_back(prefix + '_' + suffix + ".png", drawn[text]);
    }
    return frames;
}

// Normal, pressed, disabled.
Frames buttonFrames(const Sheet& sheet, const Recipe& recipe, const std::string& stem) {
    Frames frames;
    const Image normal = Picture(sheet, recipe).frame();
    for (const char* state : {"normal", "dim", "gray"}) {
        frames.emplace_back(numbered(stem, frames.size() + 1), normal);
        // The filter changes the copy just added, so each state starts again from the untouched
        // picture and filters do not pile up.
        applyFilters(frames.back().second, {.options = {{state, ""}}});
    }
    return frames;
}

// Frames listed in the entry win, and only they fill `columns`, under the file's stem. Without a
// list, the kind of the first layer decides which frames are made.
Frames framesOf(const Sheet& sheet, const Entry& entry, PayColumns& columns) {
    Frames frames;
    for (const Entry& frame : entry.frames) {
        within(inQuotes(frame.path), [&] {
            Picture picture(sheet, frame.recipe);
            frames.emplace_back(frame.path, picture.frame(frame.phase));
            columns[std::filesystem::path(frame.path).stem()] = picture.columns();
        });
    }
    if (!frames.empty()) return frames;

    const std::string stem = std::filesystem::path(entry.path).stem();
    Recipe recipe = entry.recipe;
    // A reference into the local copy of the recipe, so the effect added below reaches the Picture
    // while the entry stays as it was. The recipe must have at least one layer.
    Layer& first = recipe[0];
    if (first.kind == "digits") return digitFrames(sheet, first, stem);
    // A button that asks for frames or an effect is animated by the general loop below instead of
    // getting its three states.
    if (first.kind == "button" && !first.has("frames") && !first.has("fx"))
        return buttonFrames(sheet, recipe, stem);
    // emplace leaves an effect that the sheet already chose.
    if (first.kind == "symbol") first.options.emplace("fx", "win");
    const size_t count = first.count("frames", 8);
    Picture picture(sheet, recipe);
    // Names count from 1 but phases from 0: of 8 frames, _01 is phase 0 and _08 is phase 7.
    for (size_t i = 0; i < count; ++i) frames.emplace_back(numbered(stem, i + 1), picture.frame({i, count}));
    return frames;
}

// Rows of frames in a roughly square picture; equal frames share a place.
std::vector<Rect> pack(const Frames& frames, Size& extent) {
    // Sixteen frames of 98 by 98 take 100 by 100 each with padding, an area of 160000. The row
    // width becomes 400 * 1.25 = 500, which holds five frames, and the extent ends as 498 by 398.
    double area = 0, width = 0;
    for (const auto& [name, image] : frames) {
        area += (image.w + kPadding) * (image.h + kPadding);
        width = std::max(width, image.size().w);
    }
    // The widest frame overrides the 4096 limit, so a frame at the start of a row always fits.
    width = std::max(width, std::min(std::sqrt(area) * 1.25, 4096.0));
    std::vector<Rect> places;
    Point next;
    for (const auto& [name, image] : frames) {
        // The search always succeeds, at the latest at the frame itself, whose index equals
        // places.size(). A smaller index means an equal frame was placed before. This relies on
        // one place being added per frame, twins included.
        const size_t twin = std::ranges::find(frames, image, &Frames::value_type::second) - frames.begin();
        if (twin < places.size()) {
            places.push_back(places[twin]);
            continue;
        }
        // The new row starts below the lowest frame so far, so frames of mixed heights cannot run
        // into it.
        if (next.x + image.w > width) next = {0, extent.h + kPadding};
        places.push_back({next.x, next.y, image.size().w, image.size().h});
        extent = {std::max(extent.w, places.back().right()), std::max(extent.h, places.back().bottom())};
        next.x += image.w + kPadding;
    }
    return places;
}

// Repeats a frame's outer pixels into the padding around it, so that a frame drawn between pixels blends
// with its own edge, as a picture of its own does, rather than with the clear padding.
void bleedEdges(Image& atlas, const Rect& place) {
    const int left = static_cast<int>(place.x), top = static_cast<int>(place.y);
    const int right = left + static_cast<int>(place.w) - 1, bottom = top + static_cast<int>(place.h) - 1;
    const auto at = [&](int x, int y) -> std::uint32_t& { return atlas.pixels[y * atlas.w + x]; };
    for (int y = std::max(top - 1, 0); y <= std::min(bottom + 1, atlas.h - 1); ++y) {
        // The nearest row inside the frame. It differs from y only in the rows just above and
        // below, which therefore copy the top or bottom row, corners included. Sides on the atlas
        // border have no padding and are skipped.
        const int from = std::clamp(y, top, bottom);
        if (left > 0) at(left - 1, y) = at(left, from);
        if (right + 1 < atlas.w) at(right + 1, y) = at(right, from);
        for (int x = left; x <= right && y != from; ++x) at(x, y) = at(x, from);
    }
}

// In the text of an XML element these two characters would otherwise start an entity or a tag.
std::string escaped(const std::string& text) {
    std::string result;
    for (char c : text) result += c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
    return result;
}

std::string braced(double a, double b) {
    return '{' + std::to_string(std::lround(a)) + ',' + std::to_string(std::lround(b)) + '}';
}
std::string member(const std::string& key, const std::string& text) {
    return "<key>" + key + "</key><string>" + escaped(text) + "</string>";
}

}  // namespace

Files makeSpriteSheet(const Sheet& sheet, const Entry& entry, PayColumns& columns) {
    std::filesystem::path texture = std::filesystem::path(entry.path).replace_extension(".png");
    // If the sheet already has an entry for coins.png, the atlas of coins.plist becomes
    // coins.sheet.png, so that neither overwrites the other.
    if (std::ranges::count(sheet.entries, texture.string(), &Entry::path))
        texture.replace_extension(".sheet.png");
    return packFrames(framesOf(sheet, entry, columns), entry.path, texture, false);
}

Files packFrames(const Frames& frames, const std::filesystem::path& plistPath,
                 const std::filesystem::path& texture, bool bleed) {
    Size extent;
    const std::vector<Rect> places = pack(frames, extent);
    std::string plist =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
        "version=\"1.0\"><dict>\n<key>frames</key><dict>\n";
    Image atlas = painted(extent, [&](Pen& pen) {
        for (size_t i = 0; i < frames.size(); ++i) {
            const Rect place = places[i];
            // Twins are drawn onto the same place, and without erasing it first their half-clear
            // pixels would add up.
            pen.box(place).erase();
            pen.draw(frames[i].second, place.at(0, 0));
            // Frames are neither trimmed nor turned, so the offset is zero and the source size
            // equals the size in the atlas.
            plist += "<key>" + escaped(frames[i].first) + "</key><dict>" +
                     member("frame", '{' + braced(place.x, place.y) + ',' + braced(place.w, place.h) + '}') +
                     member("offset", "{0,0}") + "<key>rotated</key><false/>" +
                     member("sourceSize", braced(place.w, place.h)) + "</dict>\n";
        }
    });
    // Must follow the painting, since it copies finished pixels and the erasing belongs to the
    // frames alone.
    if (bleed) {
        for (const Rect& place : places) bleedEdges(atlas, place);
    }
    plist += "</dict>\n<key>metadata</key><dict><key>format</key><integer>2</integer>" +
             member("textureFileName", texture.filename()) + "</dict>\n</dict></plist>\n";
    return {{plistPath, plist}, {texture, encodePng(atlas)}};
}

}  // namespace artgen

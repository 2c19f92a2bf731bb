/*
 * Turns the JSON text of a sheet into a Sheet: palette, theme, the machine if there are reels, and
 * entries with their recipes. readSheet() settles the theme and then the colours, since recipes
 * are parsed with the finished palette. One Reader then takes the built-in styles, the kit for a
 * machine with reels, and the document last. It walks folders by recursion, handing down a copy of
 * the Scope, while the styles it learns stay in its vocabulary for later groups.
 */
#include "artgen/sheet/sheet.h"

#include <set>

#include "artgen/sheet/machine.h"
#include "artgen/sheet/pattern.h"
#include "core/slot_info.h"

namespace artgen {
namespace {

constexpr const char* kStyles =
#include "styles.inc"
    ;
constexpr const char* kKit =
#include "kit.inc"
    ;

const std::set<std::string> kSettings{"package",  "theme",    "reels", "layout",
                                      "paylines", "paytable", "colors"};

// The catalogue is built on the first call and kept. A package it doesn't list gives a
// default-constructed entry, not an error.
CSlotInfo catalogueEntry(const std::string& package) {
    static const std::vector<CSlotInfo> catalogue = core::builtInCatalogue();
    const auto found = std::ranges::find(catalogue, package, &CSlotInfo::GetSlotSystemName);
    return found == catalogue.end() ? CSlotInfo{} : *found;
}

// The outermost layer counts as 0, so a list or object at depth 33 is refused. A plain line
// returns before the check.
constexpr int kDeepestNest = 32;

bool isTrue(const Json& value) {
    if (!value.IsBool()) throw Error("expected true or false");
    return value.GetBool();
}

void checkPath(const std::string& path) {
    const auto parts = split(path, '/');
    if (std::ranges::count(parts, "..") || std::count(parts.begin() + 1, parts.end(), ""))
        throw Error("a name must stay inside its folder");
}

// What a group of entries hands down to those inside it.
struct Scope {
    std::string folder;
    std::vector<Choice> choices;
    Layer defaults;
    bool onSheet = false;
};

class Reader {
public:
    Reader(Sheet& sheet, const Palette& palette) : m_sheet(sheet), m_words{palette} {}

    // The scope is a copy, so what a group sets doesn't reach its parent or siblings. Members are
    // read in order: "*" and "sheet" affect only the entries after them, while a style set with
    // "=" stays known after the group ends.
    void readGroup(const Json& group, Scope scope, std::vector<Entry>& entries) {
        for (const auto& member : membersOf(group)) {
            const std::string key = member.name.GetString();
            // Settings are skipped only while the folder is empty. The frames of a sprite sheet
            // are also read with an empty folder, so these words can't name a frame either.
            if (scope.folder.empty() && kSettings.contains(key)) continue;
            within(inQuotes(key), [&] {
                if (key == "*")
                    scope.defaults.overlay(parseWords(textOf(member.value), m_words.palette));
                else if (key == "sheet" && !scope.folder.empty())
                    scope.onSheet = isTrue(member.value);
                else if (key.starts_with('='))
                    m_words.styles[key.substr(1)] = linesOf(member.value);
                else
                    for (const Variant& variant : expandName(key))
                        readVariant(variant, member.value, scope, entries);
            });
        }
    }

    // Numbers follow the frames read so far, so the first page is paytablepage_01.png. Pages can
    // use the styles, but have no scope and so no defaults or choices.
    void readPayTable(const Json& pages) {
        Entry table{"paytablepage.plist"};
        for (const Json& page : itemsOf(pages)) {
            const std::string number = std::to_string(table.frames.size() + 1);
            table.frames.push_back({"paytablepage_0" + number + ".png",
                                    within("page " + number, [&] { return m_words.parse(linesOf(page)); })});
            if (table.frames.back().recipe.empty()) throw Error("page " + number + " is empty");
        }
        if (!table.frames.empty()) m_sheet.entries.push_back(std::move(table));
    }

private:
    void readVariant(const Variant& variant, const Json& value, Scope scope, std::vector<Entry>& entries) {
        scope.choices.insert(scope.choices.end(), variant.choices.begin(), variant.choices.end());
        // A leading slash drops the folders around it: inside a/, b.png becomes a/b.png but /b.png
        // stays as it is.
        const std::string path = variant.name.starts_with('/') ? variant.name : scope.folder + variant.name;
        if (path.ends_with('/')) {
            scope.folder = path;
            return readGroup(value, scope, entries);
        }
        checkPath(path);
        Entry entry{path};
        entry.onSheet = scope.onSheet;
        if (entry.onSheet && !m_sheet.package.empty() && !path.starts_with('/'))
            throw Error("only the app's own pictures share a folder's sheet");
        if (const auto earlier = std::ranges::find(entries, path, &Entry::path); earlier != entries.end()) {
            // A list that starts with "+" continues the earlier recipe, which has to be copied
            // before the erase below destroys it.
            if (value.IsArray() && !value.Empty() && value[0] == "+") entry.recipe = earlier->recipe;
            entries.erase(earlier);
        }
        // The earlier entry is gone by now, so null removes a picture that a previous group
        // supplied.
        if (value.IsNull()) return;
        const bool isAnimation = path.ends_with(".ccbi") || path.ends_with(".gaf");
        if (!value.IsObject()) {
            readRecipe(entry, value, scope, isAnimation);
            // Only a range in this name's own last choice sets the phase, not one in a folder's
            // name. The second of four has index 1 and count 4, so looping() gives 0.25 and once()
            // 0.5.
            if (!variant.choices.empty() && variant.choices.back().isRange)
                entry.phase = {variant.choices.back().index, variant.choices.back().count};
        } else if (path.ends_with(".plist")) {
            readFrames(entry, value, scope);
        } else if (value.HasMember("root")) {
            // Kept as JSON text without a recipe; findPicture() passes over such an entry and
            // readFrames() refuses it as a frame.
            entry.json = toJson(value);
        } else if (isAnimation && value.HasMember("layer")) {
            readRecipe(entry, value, scope, true);
        } else {
            throw Error("a folder's name must end with /");
        }
        entries.push_back(std::move(entry));
    }

    // Frames are read like other entries, but into this entry's own list. Clearing the folder
    // keeps it out of their names, while defaults and choices still come down.
    void readFrames(Entry& entry, const Json& frames, Scope scope) {
        scope.folder.clear();
        readGroup(frames, scope, entry.frames);
        if (entry.frames.empty()) throw Error("a sprite sheet needs a frame");
        for (Entry& frame : entry.frames) {
            frame.path = applyChoices(frame.path, scope.choices);
            if (frame.recipe.empty()) throw Error("a frame cannot hold others");
        }
    }

    // A line or a list of them; in an animation file, also layers that hold others.
    void readRecipe(Entry& entry, const Json& value, const Scope& scope, bool isAnimation) {
        // A recipe already here was copied in by readVariant() for a leading "+". That first item
        // is then skipped, as the loop below starts at 1.
        const bool extends = !entry.recipe.empty();
        std::vector<const Json*> items;
        if (value.IsArray()) {
            for (const Json& item : value.GetArray()) items.push_back(&item);
        } else {
            items.push_back(&value);
        }
        if (items.empty()) throw Error("there is nothing to make it from");
        Recipe recipe;
        if (!extends && items[0]->IsString()) {
            recipe = m_words.parse({applyChoices(textOf(*items[0]), scope.choices)});
            // The defaults lie underneath, so the line's own words win, and the kind always comes
            // from the line. Further layers of the same line get no defaults.
            Layer first = scope.defaults;
            first.overlay(recipe[0]);
            first.kind = recipe[0].kind;
            recipe[0] = first;
        } else if (!extends) {
            recipe.push_back(readNode(*items[0], scope, isAnimation));
        }
        for (size_t i = 1; i < items.size(); ++i) recipe.push_back(readNode(*items[i], scope, isAnimation));
        entry.recipe.insert(entry.recipe.end(), recipe.begin(), recipe.end());
    }

    // One layer above the first: a line; or, in an animation file, a list of a line and the layers on it, or
    // an object with "layer", "children", "keys", "selected" and "disabled".
    Layer readNode(const Json& node, const Scope& scope, bool isAnimation, int depth = 0) {
        if (node.IsString()) return readLine(textOf(node), scope);
        if (!isAnimation) throw Error("only a layer of an animation file can hold others");
        if (depth > kDeepestNest) throw Error("layers nest too deeply");
        const bool isList = node.IsArray();
        if (isList && (node.Empty() || !node[0].IsString()))
            throw Error("a list of layers starts with the line of the one that holds them");
        if (!isList && !node.IsObject()) throw Error("expected a line, a list or an object");
        if (!isList) {
            for (const auto& member : node.GetObject()) {
                const std::string key = member.name.GetString();
                if (!std::set<std::string>{"layer", "children", "keys", "selected", "disabled"}.contains(key))
                    throw Error("a layer has no " + inQuotes(key) +
                                "; it may have layer, children, keys, selected and disabled");
            }
            if (!node.HasMember("layer")) throw Error("a layer needs its \"layer\" line");
        }
        Layer layer = readLine(textOf(isList ? node[0] : node["layer"]), scope);
        const auto nest = [&](const Json& child) {
            layer.nested.push_back(readNode(child, scope, true, depth + 1));
        };
        if (isList) {
            std::for_each(node.Begin() + 1, node.End(), nest);
            return layer;
        }
        if (node.HasMember("children"))
            within("children", [&] { std::ranges::for_each(itemsOf(node["children"]), nest); });
        if (node.HasMember("keys")) {
            membersOf(node["keys"]);
            layer.keys = toJson(node["keys"]);
        }
        if (node.HasMember("selected") || node.HasMember("disabled")) {
            // Both are pushed even if one is missing, so that selected comes first and disabled
            // second, with an empty Layer for the absent one.
            for (const char* look : {"selected", "disabled"})
                layer.looks.push_back(node.HasMember(look) ? readLine(textOf(node[look]), scope) : Layer{});
        }
        return layer;
    }

    // A style that draws several layers stands for them all.
    Layer readLine(const std::string& line, const Scope& scope) const {
        // Put behind a "blank" line, this one is parsed as a later layer and not as the start of a
        // recipe. Index 0 is the blank, so the result is at 1.
        return m_words.parse({"blank", applyChoices(line, scope.choices)}).at(1);
    }

    Sheet& m_sheet;
    Vocabulary m_words;
};

// Parts of the theme are laid over each other in order, so a later one wins. They are parsed
// before main, accent and trim are set from the result; a role without a tone keeps what the
// palette had.
void applyTheme(Sheet& sheet, const std::string& package, const std::string& theme) {
    sheet.theme.texts = {catalogueEntry(package).GetSlotName()};
    for (const std::string& line : split(theme, '|')) sheet.theme.overlay(parseWords(line, sheet.palette));
    for (size_t i = 0; const char* role : {"main", "accent", "trim"})
        if (const auto tone = sheet.theme.tone(i++)) sheet.palette[role] = *tone;
    for (const auto& [option, value] : sheet.theme.options)
        if (!std::set<std::string>{"scene", "frame", "font", "reels"}.contains(option))
            throw Error("unknown word " + inQuotes(option));
}

// Each colour enters the palette at once, so a later one can build on it. Of three tones only the
// bases are used, to make one new Tone.
void readColors(Palette& palette, const Json& colors) {
    for (const auto& member : membersOf(colors)) {
        const auto tones = parseWords(textOf(member.value), palette).tones;
        if (tones.size() != 1 && tones.size() != 3)
            throw Error("give one colour, or a light, a middle and a dark one");
        palette[member.name.GetString()] =
            tones.size() == 1 ? tones[0] : Tone{tones[0].base, tones[1].base, tones[2].base};
    }
}

}  // namespace

// The first pass wants the exact stem or the whole path, the second a suffix, so for "wild" a
// later wild.png beats an earlier symbol_wild.png. Within a pass the first entry wins. The pointer
// leads into entries and lasts only until that list changes.
const Entry* Sheet::findPicture(const std::string& name) const {
    for (const bool exact : {true, false}) {
        for (const Entry& entry : entries) {
            const std::filesystem::path path = entry.path;
            const std::string stem = path.stem();
            if (path.extension() == ".mp3" || !entry.json.empty()) continue;
            if (exact ? stem == name || entry.path == name : stem.ends_with('_' + name)) return &entry;
        }
    }
    return nullptr;
}

Themes readThemes(const std::string& text) {
    Themes themes;
    const auto document = parseJson(text);
    for (const auto& member : membersOf(document)) themes[member.name.GetString()] = textOf(member.value);
    return themes;
}

std::pair<std::string, std::string> readPackageAndTheme(const std::string& text, const std::string& folder) {
    const auto document = parseJson(text);
    return {document.HasMember("package") ? textOf(document["package"]) : folder,
            document.HasMember("theme") ? textOf(document["theme"]) : ""};
}

Sheet readSheet(const std::string& origin, const std::string& text, const std::string& package,
                const std::string& theme) {
    return within(origin, [&] {
        Sheet sheet{origin, package, standardPalette()};
        const auto document = parseJson(text);
        within("theme", [&] { applyTheme(sheet, package, theme); });
        if (document.HasMember("colors"))
            within("colors", [&] { readColors(sheet.palette, document["colors"]); });

        Reader reader(sheet, sheet.palette);
        reader.readGroup(parseJson(kStyles), {}, sheet.entries);
        if (document.HasMember("reels")) {
            const auto kit = parseJson(kKit);
            sheet.machine =
                readMachine(document, kit["layout"], catalogueEntry(package).GetSlotBetLineCount());
            reader.readGroup(kit, {}, sheet.entries);
            // With 20 pay lines this is {01..20}. Its tail from the fourth character, ..20}, then
            // makes {1..20}: padded numbers in the file names, plain ones in the text.
            const std::string lines = "{01.." + std::to_string(sheet.machine->payLines.size()) + "}";
            reader.readGroup(parseJson(jsonObject({{"line_num/line_hit_num_" + lines + ".png",
                                                    jsonText("linenumber '{1" + lines.substr(3) + "'")}})),
                             {}, sheet.entries);
        }
        // Read last, so that the document can replace, extend or remove what the kit put in.
        reader.readGroup(document, {}, sheet.entries);
        if (document.HasMember("paytable"))
            within("paytable", [&] { reader.readPayTable(document["paytable"]); });
        return sheet;
    });
}

// The slash in front marks each path as one of the app's own assets, not the package's. A picture
// without a path is left out.
std::string lobbySheetText(const std::string& package) {
    const CSlotInfo info = catalogueEntry(package);
    JsonMembers entries;
    for (const auto& [path, line] : {std::pair{info.GetSlotThumbImgPath(), "thumbnail"},
                                     {info.GetSlotGrayThumbImgPath(), "thumbnail gray"},
                                     {info.GetSlotMachineImgPath(), "cabinet"},
                                     {info.GetSlotLoadingColorImgPath(), "crest"},
                                     {info.GetSlotLoadingGrayImgPath(), "crest gray"},
                                     {info.GetSlotDownloadImgPath(), "thumbnail 420x260"}})
        if (!path.empty()) entries['/' + path] = jsonText(line);
    return jsonObject(entries);
}

}  // namespace artgen

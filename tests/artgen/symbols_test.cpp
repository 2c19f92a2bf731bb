// Holds the titles' own sheets to a look of their own: each pay symbol shows what it stands for, and its
// picture belongs to its title.
#include <gmock/gmock.h>

#include <fstream>
#include <set>

#include "artgen/draw/motifs.h"
#include "artgen/files/project.h"
#include "artgen/sheet/pattern.h"

namespace artgen {
namespace {

// A symbol that a title's pay pages show.
struct PaySymbol {
    std::string title, picture, glyph;
};

// The glyph that a picture is mainly drawn as: its symbol's, or over a symbol of neither glyph nor text, that
// of the first icon on it, unless pieces drawn on it come first. Lettering counts as none.
std::string mainGlyphOf(const Entry& entry) {
    const Recipe& recipe =
        entry.recipe.empty() && !entry.frames.empty() ? entry.frames[0].recipe : entry.recipe;
    bool bare = true;
    for (const Layer& layer : recipe) {
        if (!layer.glyphs.empty() && (bare || layer.kind == "icon")) return layer.glyphs[0];
        if (layer.kind == "symbol" && !layer.text().empty()) return "";
        if (layer.kind != "symbol" && layer.kind != "blank" && layer.kind != "glow" && layer.kind != "frame")
            return "";
        bare = bare && layer.kind != "symbol";
    }
    return "";
}

// The pictures that a page names: in the list of its pay cards (or of its rule cards too), or laid on it
// whole.
void namedOn(const Layer& layer, bool withRules, std::vector<std::string>& names) {
    if (layer.kind == "pays" || (withRules && layer.kind == "rules"))
        for (const std::string& name : layer.list("of")) names.push_back(name);
    if (layer.kind == "use") names.push_back(layer.text());
    for (const auto* held : {&layer.children, &layer.nested})
        for (const Layer& inner : *held) namedOn(inner, withRules, names);
}

bool isPayPage(const Entry& entry) {
    const std::string name = std::filesystem::path(entry.path).stem();
    return name.starts_with("paytablepage") || name.starts_with("paytable_0");
}

// The symbols of the pay cards, or of every card of the pay pages.
std::vector<PaySymbol> paySymbols(bool withRules = false) {
    std::vector<PaySymbol> found;
    for (const Source& source : findSources(PROJECT_FOLDER)) {
        if (!source.origin.starts_with("src/")) continue;
        const Sheet sheet = source.read();
        std::vector<const Entry*> pages;
        for (const Entry& entry : sheet.entries) {
            if (isPayPage(entry)) pages.push_back(&entry);
            for (const Entry& frame : entry.frames)
                if (isPayPage(frame)) pages.push_back(&frame);
        }
        std::set<std::string> seen;
        for (const Entry* page : pages) {
            std::vector<std::string> names;
            for (const Layer& layer : page->recipe) namedOn(layer, withRules, names);
            for (const std::string& name : names) {
                const Entry* picture = sheet.findPicture(name);
                if (picture && seen.insert(picture->path).second)
                    found.push_back({source.package, name, mainGlyphOf(*picture)});
            }
        }
    }
    return found;
}

// The marks of every casino, which any title may show. The kit's own motifs take each title's colours, and
// are shared too; the figures are not.
const std::set<std::string> kShared = {"🍒", "🍏", "🍋", "🍇", "🍉", "🍎", "🍊", "🔔", "💎", "💰", "🏆", "👑"};

TEST(TitleSymbols, NoTwoTitlesDrawASymbolAsTheSamePicture) {
    const auto symbols = paySymbols();
    ASSERT_GT(symbols.size(), 400u);
    std::map<std::string, std::set<std::string>> titlesOf;
    for (const PaySymbol& s : symbols)
        if (!s.glyph.empty() && (!isMotif(s.glyph) || isDrawing(s.glyph)) && !kShared.contains(s.glyph))
            titlesOf[s.glyph].insert(s.title + ':' + s.picture);
    for (const auto& [glyph, uses] : titlesOf) {
        std::set<std::string> titles;
        for (const std::string& use : uses) titles.insert(use.substr(0, use.find(':')));
        EXPECT_EQ(titles.size(), 1u) << glyph << " in " << testing::PrintToString(uses);
    }
}

// What each title's pay symbols show, as the table beside this test has it: a row for each title (by its
// package) and picture, with the subject that the symbol stands for and the glyph or figure that draws it
// ("-" where lettering or pieces of the sheet do). Every picture of the pay cards has its row, and so has
// every reel picture of a symbol that pays (test-descriptors holds that).
struct Subject {
    std::string title, picture, subject, drawn;
};

std::vector<Subject> readSubjects() {
    std::ifstream file(std::string(PROJECT_FOLDER) + "/tests/artgen/subjects.tsv");
    std::vector<Subject> rows;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.starts_with('#')) continue;
        const std::vector<std::string> cells = split(line, '\t');
        if (cells.size() != 4) {
            ADD_FAILURE() << "a row should have four cells: " << line;
            continue;
        }
        rows.push_back({cells[0], cells[1], cells[2], cells[3]});
    }
    return rows;
}

TEST(TitleSymbols, TheSubjectTableCoversEveryPaySymbolAsItIsDrawn) {
    const std::vector<Subject> table = readSubjects();
    ASSERT_GT(table.size(), 400u);
    std::map<std::string, Sheet> sheets;
    for (const Source& source : findSources(PROJECT_FOLDER))
        if (source.origin.starts_with("src/")) sheets.emplace(source.package, source.read());
    std::set<std::pair<std::string, std::string>> rows;
    for (const Subject& row : table) {
        SCOPED_TRACE(row.title + ' ' + row.picture);
        EXPECT_FALSE(row.subject.empty());
        EXPECT_TRUE(rows.emplace(row.title, row.picture).second) << "twice";
        const auto sheet = sheets.find(row.title);
        const Entry* picture = sheet == sheets.end() ? nullptr : sheet->second.findPicture(row.picture);
        if (!picture) {
            ADD_FAILURE() << "no such picture";
            continue;
        }
        const std::string glyph = mainGlyphOf(*picture);
        EXPECT_EQ(row.drawn, glyph.empty() ? "-" : glyph) << row.subject;
    }
    // A pay card and the reels show a symbol alike. Symbols named only by their rank are each their own.
    std::map<std::pair<std::string, std::string>, std::set<std::string>> looks;
    for (const Subject& row : table)
        if (!row.subject.ends_with("symbol")) looks[{row.title, row.subject}].insert(row.drawn);
    for (const auto& [symbol, drawn] : looks)
        EXPECT_EQ(drawn.size(), 1u) << symbol.first << ' ' << symbol.second << " drawn as "
                                    << testing::PrintToString(drawn);
    std::vector<std::string> missing;
    for (const PaySymbol& s : paySymbols())
        if (!rows.contains({s.title, s.picture})) missing.push_back(s.title + ' ' + s.picture);
    EXPECT_EQ(missing.size(), 0u) << testing::PrintToString(missing);
}

// Every glyph that a layer or the layers it holds name.
void glyphsOf(const Layer& layer, std::set<std::string>& glyphs) {
    glyphs.insert(layer.glyphs.begin(), layer.glyphs.end());
    for (const auto* held : {&layer.children, &layer.nested, &layer.looks})
        for (const Layer& inner : *held) glyphsOf(inner, glyphs);
}

void glyphsOf(const Entry& entry, std::set<std::string>& glyphs) {
    for (const Layer& layer : entry.recipe) glyphsOf(layer, glyphs);
    for (const Entry& frame : entry.frames) glyphsOf(frame, glyphs);
}

TEST(TitleSymbols, EveryFigureIsDrawnSomewhere) {
    std::set<std::string> used;
    for (const Source& source : findSources(PROJECT_FOLDER)) {
        const Sheet sheet = source.read();
        glyphsOf(sheet.theme, used);  // the emblems of the lobby's pictures and the cabinet's flanks
        for (const Entry& entry : sheet.entries) glyphsOf(entry, used);
    }
    size_t figures = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(std::string(PROJECT_FOLDER) + "/art/figures")) {
        const std::string name = file.path().stem();
        ++figures;
        EXPECT_TRUE(isDrawing(name)) << name << " is not built in";
        EXPECT_TRUE(used.contains(name)) << name << " is drawn nowhere";
    }
    EXPECT_GT(figures, 50u);
}

}  // namespace
}  // namespace artgen

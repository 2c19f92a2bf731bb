// Holds the titles' own sheets to a look of their own: each reel symbol's picture belongs to its title, and
// none is a stock face or person.
#include <gmock/gmock.h>

#include <set>

#include "artgen/draw/motifs.h"
#include "artgen/files/project.h"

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
                    found.push_back({source.target, name, mainGlyphOf(*picture)});
            }
        }
    }
    return found;
}

// The marks of every casino, which any title may show. The kit's own motifs take each title's colours, and
// are shared too.
const std::set<std::string> kShared = {"🍒", "🍏", "🍋", "🍇", "🍉", "🍎", "🍊", "🔔", "💎", "💰", "🏆", "👑"};

TEST(TitleSymbols, NoTwoTitlesDrawASymbolAsTheSamePicture) {
    const auto symbols = paySymbols();
    ASSERT_GT(symbols.size(), 400u);
    std::map<std::string, std::set<std::string>> titlesOf;
    for (const PaySymbol& s : symbols)
        if (!s.glyph.empty() && !isMotif(s.glyph) && !kShared.contains(s.glyph))
            titlesOf[s.glyph].insert(s.title + ':' + s.picture);
    for (const auto& [glyph, uses] : titlesOf) {
        std::set<std::string> titles;
        for (const std::string& use : uses) titles.insert(use.substr(0, use.find(':')));
        EXPECT_EQ(titles.size(), 1u) << glyph << " in " << testing::PrintToString(uses);
    }
}

// The first code point of a glyph, from its UTF-8.
char32_t firstCodePoint(const std::string& text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    if (text.empty() || byte(0) < 0x80) return 0;
    const int length = byte(0) >= 0xf0 ? 4 : byte(0) >= 0xe0 ? 3 : 2;
    char32_t point = byte(0) & (0x7f >> length);
    for (int i = 1; i < length && i < std::ssize(text); ++i) point = point << 6 | (byte(i) & 0x3f);
    return point;
}

// Faces, people and their hands, as emoji code them: smileys and their costumes, skulls, the people of every
// role and pastime, and the fantasy folk.
bool isFaceOrPerson(char32_t c) {
    constexpr std::pair<char32_t, char32_t> kRanges[] = {
        {0x2620, 0x2620},   {0x2639, 0x263a},   {0x261d, 0x261d},   {0x270a, 0x270d},   {0x1f385, 0x1f385},
        {0x1f3c2, 0x1f3c4}, {0x1f3c7, 0x1f3c7}, {0x1f3ca, 0x1f3cc}, {0x1f440, 0x1f450}, {0x1f464, 0x1f483},
        {0x1f485, 0x1f487}, {0x1f4a9, 0x1f4a9}, {0x1f4aa, 0x1f4aa}, {0x1f574, 0x1f575}, {0x1f57a, 0x1f57a},
        {0x1f590, 0x1f590}, {0x1f595, 0x1f596}, {0x1f600, 0x1f64f}, {0x1f6a3, 0x1f6a3}, {0x1f6b4, 0x1f6b6},
        {0x1f6c0, 0x1f6c0}, {0x1f6cc, 0x1f6cc}, {0x1f90c, 0x1f90c}, {0x1f90f, 0x1f93a}, {0x1f93c, 0x1f93e},
        {0x1f970, 0x1f97a}, {0x1f9b8, 0x1f9b9}, {0x1f9cc, 0x1f9cf}, {0x1f9d1, 0x1f9df}, {0x1fac3, 0x1fac5},
        {0x1faf0, 0x1faf8}, {0x1fae0, 0x1fae6}, {0x1fae8, 0x1fae8},
    };
    return std::ranges::any_of(kRanges, [&](auto range) { return c >= range.first && c <= range.second; });
}

TEST(TitleSymbols, NoneIsAStockFaceOrPerson) {
    EXPECT_TRUE(isFaceOrPerson(firstCodePoint("🧛")));
    EXPECT_TRUE(isFaceOrPerson(firstCodePoint("👨‍🍳")));
    EXPECT_FALSE(isFaceOrPerson(firstCodePoint("🦇")));
    EXPECT_FALSE(isFaceOrPerson(firstCodePoint("seven")));
    for (const PaySymbol& s : paySymbols(true))
        EXPECT_FALSE(isFaceOrPerson(firstCodePoint(s.glyph)))
            << s.title << ' ' << s.picture << ' ' << s.glyph;
}

}  // namespace
}  // namespace artgen

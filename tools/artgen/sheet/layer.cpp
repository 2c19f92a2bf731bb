/*
 * Turns the lines of a sheet into layers. Vocabulary::parse takes a line's first word as the kind
 * and has the other words sorted into a layer by their shape. When the kind names a style, the
 * style's own lines are parsed the same way, their placeholders are filled from the line, and what
 * the line has left is laid over the result. Options stay as text until an accessor reads them, so
 * a bad number in one is reported only then.
 */
#include "artgen/sheet/layer.h"

#include <set>
#include <utility>

#include "artgen/draw/motifs.h"
#include "artgen/sheet/pattern.h"

namespace artgen {
namespace {

// The lines of a sheet are at depth 0, so styles may nest eight deep. Without a limit, a style
// that names itself would recurse until the stack is full.
constexpr int kDeepestStyle = 8;

// A quote opens at the start of a word or after "=", and closes only at the end of a word: 'Don't' is one
// text.
std::vector<std::string> wordsOf(const std::string& line) {
    // Starts with one empty word so that back() is valid from the first character on.
    std::vector<std::string> words(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        std::string& word = words.back();
        if (line[i] == ' ' && !quoted) {
            words.emplace_back();
            continue;
        }
        if (line[i] == '\'')
            quoted = quoted ? i + 1 < line.size() && line[i + 1] != ' ' : word.empty() || word.back() == '=';
        // Quotes stay in the word, because addWord tells a text by its first one: label='a b'
        // remains one word, quotes included.
        word += line[i];
    }
    if (quoted) throw Error("a quote is never closed");
    // Runs of spaces leave empty words, and addWord reads a word's first and last byte unchecked.
    // An empty text survives, being two quotes here.
    std::erase(words, "");
    return words;
}

// Cuts the last character unseen; wordsOf has made sure that a word opening with a quote also ends
// with one.
std::string unquoted(const std::string& word) {
    return word.starts_with('\'') ? word.substr(1, word.size() - 2) : word;
}

// For "50%,40" the first length is 50 with percent set and the second is 40 points. The flag
// counts as 1 in the subtraction, which cuts off the sign.
Lengths parseLengths(const std::string& text, char separator) {
    const auto parts = split(text, separator);
    if (parts.size() != 2)
        throw Error(inQuotes(text) + " should be two numbers with " + separator + " between them");
    const auto length = [](const std::string& part) {
        const bool percent = part.ends_with('%');
        return Length{parseNumber(part.substr(0, part.size() - percent)), percent};
    };
    return {length(parts[0]), length(parts[1])};
}

// The order of the tests matters. Quotes come first, so that a text may hold anything, and options
// last, as whatever nothing else claimed: a misspelt colour becomes a flag, not an error.
void addWord(Layer& layer, const std::string& word, const Palette& palette) {
    const auto first = static_cast<unsigned char>(word[0]);
    // In UTF-8 a last byte from 0x80 up means a character outside ASCII. Words with "=" are left
    // out, since an option's value may end in one too. The digit test below needs this, as keycap
    // emoji begin with a plain digit.
    const bool isEmoji = static_cast<unsigned char>(word.back()) >= 0x80 && word.find('=') == word.npos;
    if (first == '\'') {
        layer.texts.push_back(unquoted(word));
    } else if (first == '@') {
        layer.position = parseLengths(word.substr(1), ',');
    } else if (std::isdigit(first) && !isEmoji) {
        if (word.find('x') != word.npos)
            layer.size = parseLengths(word, 'x');
        else
            layer.number = parseNumber(word);
    } else if (const auto tone = findTone(palette, word)) {
        layer.tones.push_back(*tone);
    } else if (isEmoji || isMotif(word)) {
        layer.glyphs.push_back(word);
    } else {
        const size_t equals = word.find('=');
        layer.options[word.substr(0, equals)] = equals == word.npos ? "" : unquoted(word.substr(equals + 1));
    }
}

// Fills a style's line from the line that uses it, and takes from `rest` what was used.
// Empty when the line wants a text or glyph that was not given.
std::optional<Layer> fillIn(Layer layer, const Layer& given, Layer& rest) {
    bool complete = true;
    const auto take = [&](const std::string& name, auto member, size_t index, bool needed) {
        // A placeholder arrives as a flag among the options; erasing it keeps it from staying
        // behind as a setting.
        if (!layer.options.erase(name)) return;
        (rest.*member).clear();
        if (index < (given.*member).size()) {
            // A given colour replaces the style's first tone, which otherwise stands as the
            // default. Texts and glyphs are put in front of the style's own instead.
            if (!needed && !(layer.*member).empty()) (layer.*member).erase((layer.*member).begin());
            (layer.*member).insert((layer.*member).begin(), (given.*member)[index]);
        } else if (needed) {
            complete = false;
        }
    };
    // Each goes in at the front, so the second text must come before the first: with 'A' 'B' the
    // list becomes B, then A, B.
    take("$text2", &Layer::texts, 1, true);
    take("$text", &Layer::texts, 0, true);
    take("$glyph", &Layer::glyphs, 0, true);
    take("$color", &Layer::tones, 0, false);
    return complete ? std::optional(layer) : std::nullopt;
}

// What a line says about where and how it lies belongs to the style as a whole.
Layer groupOf(Recipe layers, Layer given) {
    static const std::set<std::string> kOfTheWhole{"fx", "scale", "rot",  "alpha", "flip",
                                                   "in", "tag",   "name", "on",    "add"};
    // The position moves out of the given line, so that the first layer keeps its own place within
    // the group.
    Layer group{.kind = "group", .position = std::exchange(given.position, {})};
    // Extracting an option that is absent gives an empty node, and inserting that does nothing.
    for (const std::string& option : kOfTheWhole) group.options.insert(given.options.extract(option));
    group.size = given.size;
    // The size is still in the given line, so the first layer takes it as well as the group.
    layers[0].overlay(given);
    group.children = std::move(layers);
    return group;
}

}  // namespace

std::string Layer::word(const std::string& option, const std::string& fallback) const {
    return has(option) ? options.at(option) : fallback;
}

// The fallback is for an absent option only. One written as a bare flag has an empty value, which
// parseNumber refuses.
double Layer::value(const std::string& option, double fallback) const {
    return has(option) ? within(option, [&] { return parseNumber(options.at(option)); }) : fallback;
}

// The range is checked before the cast, and applies to the fallback too. Fractions are cut off:
// 2.7 gives 2.
int Layer::count(const std::string& option, int fallback) const {
    const double result = value(option, fallback);
    if (result < 1 || result > 1000) throw Error(option + " must be 1 to 1000");
    return static_cast<int>(result);
}

std::vector<std::string> Layer::list(const std::string& option) const {
    return has(option) ? split(options.at(option), ',') : std::vector<std::string>{};
}

std::optional<Tone> Layer::tone(size_t index) const {
    return index < tones.size() ? std::optional(tones[index]) : std::nullopt;
}

// Texts and glyphs are replaced as whole lists, tones one by one: green over red, blue gives
// green, blue. Options merge by name.
void Layer::overlay(const Layer& other) {
    if (!other.texts.empty()) texts = other.texts;
    if (!other.glyphs.empty()) glyphs = other.glyphs;
    // Only ever grows the list, so the copy below fits and further tones of its own remain.
    tones.resize(std::max(tones.size(), other.tones.size()));
    std::ranges::copy(other.tones, tones.begin());
    if (other.size) size = other.size;
    if (other.position) position = other.position;
    if (other.number) number = other.number;
    for (const auto& [option, setting] : other.options) options[option] = setting;
}

Layer parseWords(const std::string& words, const Palette& palette) {
    Layer layer;
    for (const std::string& word : wordsOf(words)) addWord(layer, word, palette);
    return layer;
}

Recipe Vocabulary::parse(const std::vector<std::string>& lines, int depth) const {
    if (depth > kDeepestStyle) throw Error("a style uses itself");
    Recipe recipe;
    for (const std::string& line : lines) {
        const std::string kind = line.substr(0, line.find(' '));
        Layer given = parseWords(line.substr(kind.size()), palette);
        const auto style = styles.find(kind);
        if (style == styles.end()) {
            given.kind = kind;
            recipe.push_back(std::move(given));
            continue;
        }
        Recipe layers;
        // Every part is filled from the untouched line, so several may show the same text, while
        // rest loses whatever any of them used.
        Layer rest = given;
        for (const Layer& part : parse(style->second, depth + 1))
            if (const auto filled = fillIn(part, given, rest)) layers.push_back(*filled);
        // Parts whose text or glyph is missing were dropped singly; only a style with none left is
        // an error.
        if (layers.empty()) throw Error(inQuotes(kind) + " needs a text or a glyph");
        // The bottom style stays flat, because the first layer of a recipe sets the picture's
        // size. Further up, several layers become a group, so that the line's position, scale or
        // rotation acts on them together.
        if (recipe.empty() || layers.size() == 1) {
            layers[0].overlay(rest);
            recipe.insert(recipe.end(), layers.begin(), layers.end());
        } else {
            recipe.push_back(groupOf(std::move(layers), rest));
        }
    }
    return recipe;
}

}  // namespace artgen

// One line of a sheet, such as "button 180x64 green 'OK' @50%,40", taken apart.
#pragma once

#include <optional>
#include <vector>

#include "artgen/basics.h"
#include "artgen/draw/color.h"

namespace artgen {

// In points, or in percent of the picture that the layer lies on.
struct Length {
    double value = 0;
    bool percent = false;
    double of(double whole) const { return percent ? whole * value / 100 : value; }
};

struct Lengths {
    Length x, y;
    Size of(Size whole) const { return {x.of(whole.w), y.of(whole.h)}; }
};

struct Layer {
    std::string kind;
    std::vector<std::string> texts, glyphs;
    std::vector<Tone> tones;
    std::optional<Lengths> size, position;
    std::optional<double> number;
    std::map<std::string, std::string> options;  // a flag has an empty value
    std::vector<Layer> children;                 // of a "group"
    // Of a layer of an animation file: the layers that lie on it, each a node of its own; its keys, as the
    // file's "tracks" object; and the selected and disabled looks of a menu item, when they are drawn apart.
    std::vector<Layer> nested;
    std::string keys;
    std::vector<Layer> looks;

    bool has(const std::string& option) const { return options.contains(option); }
    std::string word(const std::string& option, const std::string& fallback = "") const;
    double value(const std::string& option, double fallback) const;
    // A whole number of at least 1.
    int count(const std::string& option, int fallback) const;
    // A comma-separated option.
    std::vector<std::string> list(const std::string& option) const;
    std::string text(size_t index = 0) const { return index < texts.size() ? texts[index] : ""; }
    std::optional<Tone> tone(size_t index) const;

    // Takes whatever `other` states in place of its own.
    void overlay(const Layer& other);
};

// The layers of one picture from the bottom up; the first gives the picture its size.
using Recipe = std::vector<Layer>;

// Everything but the kind.
Layer parseWords(const std::string& words, const Palette& palette);

// The names that a sheet's lines may use.
struct Vocabulary {
    Palette palette = standardPalette();
    std::map<std::string, std::vector<std::string>> styles;

    Recipe parse(const std::vector<std::string>& lines, int depth = 0) const;
};

}  // namespace artgen

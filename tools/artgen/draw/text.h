// Lettering and emoji, from the few fonts that the project depends on and no others.
#pragma once

#include <filesystem>

#include "artgen/draw/pen.h"

namespace artgen {

// Fonts are named "block", "script", "round" and "light".
std::filesystem::path fontFile(const std::string& font);

Image emoji(const std::string& glyph);

struct Lettering {
    enum class Look { Plain, Outlined, Title, Logo };

    std::string text;
    double size = 32;
    Look look = Look::Title;
    Tone fill;
    Color edge = kBlack;
    std::string font = "block";
    // Plain text only.
    std::string align = "center";
    double wrapWidth = 0;
};

// The middle of the capitals lies at the middle of the picture, so texts of one size share a baseline.
Image render(const Lettering& lettering);
// Shrinks the lettering until it fits; plain text wraps first.
Image fitted(Rect area, Lettering lettering);
// The fitted lettering, at the middle of `area` unless aligned otherwise.
void drawText(Pen& pen, Rect area, Lettering lettering);

// The three usual voices, each as large as `area` allows.
void drawTitle(Pen& pen, Rect area, const std::string& text, const Tone& fill,
               const std::string& font = "block");
void drawCaption(Pen& pen, Rect area, const std::string& text, Color edge);
Lettering plainLettering(const std::string& text, double size, Color color);
void drawPlain(Pen& pen, Rect area, const std::string& text, double size, Color color);

}  // namespace artgen

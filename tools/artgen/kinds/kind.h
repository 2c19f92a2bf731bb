// The kinds of layer that a picture is made of, and what their painters are given.
#pragma once

#include "artgen/draw/pen.h"
#include "artgen/draw/text.h"
#include "artgen/sheet/sheet.h"

namespace artgen {

struct Brief {
    const Sheet& sheet;
    const Layer& layer;
    Phase phase;
    int depth = 0;                         // of pictures that use one another
    std::vector<Rect>* columns = nullptr;  // receives the room left for pay amounts, y down

    const Tone& named(const std::string& name) const { return sheet.palette.at(name); }
    // The line's colour at `index`, or else the named one.
    Tone tone(size_t index, const std::string& fallback) const {
        return layer.tone(index).value_or(named(fallback));
    }
    // The line's option, or else the theme's.
    std::string themed(const std::string& option, const std::string& fallback) const {
        return layer.word(option, sheet.theme.word(option, fallback));
    }
    // The line's glyphs, or else the theme's, over and over.
    std::string emblem(size_t index = 0) const;
    const Machine& machine() const;
};

struct Kind {
    // What a line without a size gets.
    enum Sizing {
        Own,     // `size`, or a square of the line's number
        Fill,    // the picture under it, or `size` when it is the first layer
        Inside,  // the line's number, or most of the picture under it
        Cell,    // a cell of the reels
    };

    void (*paint)(Pen&, const Brief&);
    Sizing sizing = Own;
    Size size;
    const char* options = "";  // beyond those that every layer has
    bool moves = false;        // paints each phase differently
    const char* box = "";      // the machine's box that gives its size
    // For a kind that is as large as its content; `room` is the picture under it.
    Size (*measure)(const Brief&, Size room) = nullptr;
};

using Kinds = std::map<std::string, Kind>;

Kinds widgetKinds();
Kinds letteringKinds();
Kinds pieceKinds();
Kinds effectKinds();
Kinds machineKinds();
Kinds payTableKinds();
Kinds lobbyKinds();

// A full backdrop in the theme's scene and colours.
void drawScene(Pen& pen, Rect area, const Brief& brief);
// A machine's name, on two lines if `area` suits that better.
void drawLogo(Pen& pen, Rect area, const Brief& brief);
// The decorated band, `width` wide, that lies just outside `opening`.
void drawBezel(Pen& pen, Rect opening, double width, const Brief& brief);
// The drum behind one reel.
void drawDrum(Pen& pen, Rect area, const Brief& brief);

}  // namespace artgen

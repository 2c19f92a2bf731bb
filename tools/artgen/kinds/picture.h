// Turns a recipe into pixels: sizes and places each layer, paints it once, and moves it from frame to frame.
#pragma once

#include "artgen/kinds/kind.h"

namespace artgen {

// The size of a layer on a picture of `room`; the first layer has none under it.
Size sizeOf(const Brief& brief, std::optional<Size> room);
// Its centre, y down.
Point centreOf(const Brief& brief, Size room);
// Before any movement, and at its own size.
Image paintLayer(const Brief& brief, Size size);
// Applies `gray`, `dim` and `lit`.
void applyFilters(Image& image, const Layer& layer);
// The first frame of another entry of the sheet.
Image stillOf(const Brief& brief, const std::string& name);

class Picture {
public:
    Picture(const Sheet& sheet, Recipe recipe, int depth = 0, std::optional<Size> size = {});

    Image frame(Phase phase = {});
    // After frame(): the room left for pay amounts, y up.
    const std::vector<Rect>& columns() const { return m_columns; }

private:
    const Sheet& m_sheet;
    Recipe m_recipe;
    int m_depth;
    Size m_size;
    std::vector<std::optional<Image>> m_painted;
    std::vector<Rect> m_columns;
};

}  // namespace artgen

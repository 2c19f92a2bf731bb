// Glyphs: emoji, and the motifs that are drawn as shapes so that they take any colour and size.
#pragma once

#include <optional>

#include "artgen/draw/pen.h"

namespace artgen {

bool isMotif(const std::string& word);
bool isGlyph(const std::string& word);
// A figure of art/figures: a character, an animal or a thing drawn in the house style.
bool isDrawing(const std::string& word);
// A motif that is one flat shape, such as an arrow.
bool isSilhouette(const std::string& word);
// Adds a silhouette to the path.
Pen& traceMotif(Pen& pen, Rect area, const std::string& name);
// Without outline or shadow. A motif without a tone takes its usual one; emoji keep their own colours.
void drawGlyph(Pen& pen, Rect area, const std::string& glyph, std::optional<Tone> tone = {});
// The same with a dark outline and a shadow, all inside `area`.
void drawEmblem(Pen& pen, Rect area, const std::string& glyph, std::optional<Tone> tone = {});

}  // namespace artgen

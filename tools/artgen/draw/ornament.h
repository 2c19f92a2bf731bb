// The casino's recurring materials: metal rims, glass, bulbs, rays and sparkles.
#pragma once

#include "artgen/draw/pen.h"

namespace artgen {

// A bevelled metal band just inside `area`.
void drawRim(Pen& pen, Rect area, double radius, double width, const Tone& metal);
// The reflection on the upper half of something glossy.
void drawGloss(Pen& pen, Rect area, double radius, double strength);
// Shade just inside the edge, as if the surface lay below its surroundings.
void drawRecess(Pen& pen, Rect area, double radius, double depth, double strength);
void drawShadow(Pen& pen, Rect area, double radius, double spread);
// A dark display for a number.
void drawWell(Pen& pen, Rect area, double radius, const Tone& tone, const Tone& edge);
// A raised, glossy slab in a metal rim.
void drawSlab(Pen& pen, Rect area, double radius, const Tone& tone, const Tone& rim);
void drawBulb(Pen& pen, Point centre, double radius, const Tone& tone, bool lit = true);
void drawSparkle(Pen& pen, Point centre, double radius, Color color);
// They fade out towards the ellipse inside `area`; `turn` 1 moves each ray to the next one's place.
void drawRays(Pen& pen, Rect area, int count, Color color, double turn = 0);
// A ribbon with folded tails.
void drawRibbon(Pen& pen, Rect area, const Tone& tone, const Tone& trim);

// An even number of points round a rounded rectangle, about `spacing` apart.
std::vector<Point> pointsAround(Rect area, double radius, double spacing);

}  // namespace artgen

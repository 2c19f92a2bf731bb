// Draws paths, gradients and other pictures on an Image.
#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <vector>

#include "artgen/draw/image.h"

namespace artgen {

struct Stop {
    double at;
    Color color;
};

// A colour or a gradient.
class Paint {
public:
    Paint(Color color);
    static Paint linear(Point from, Point to, const std::vector<Stop>& stops);
    static Paint down(Rect area, const std::vector<Stop>& stops);
    static Paint down(Rect area, Color top, Color bottom) { return down(area, {{0, top}, {1, bottom}}); }
    // Reaches the ellipse inside `area`.
    static Paint radial(Rect area, const std::vector<Stop>& stops);
    // Polished, with a dark horizon across it.
    static Paint metal(Rect area, const Tone& tone);
    // Lit from above.
    static Paint candy(Rect area, const Tone& tone);

    cairo_pattern_t* pattern() const { return m_pattern.get(); }

private:
    Paint(cairo_pattern_t* pattern, const std::vector<Stop>& stops);

    std::shared_ptr<cairo_pattern_t> m_pattern;
};

// What is done to a drawing once it is complete, from the inside out. All are in pixels.
struct Finish {
    double bevel = 0;
    double outline = 0;
    Color outlineColor = kBlack;
    double shadow = 0;
    double glow = 0;
    Color glowColor = kWhite;
};

struct Placement {
    Point centre;
    Point scale{1, 1};
    double rotation = 0;
    double opacity = 1;
};

class Pen {
public:
    explicit Pen(Image& image);
    ~Pen();
    Pen(const Pen&) = delete;

    Rect bounds() const { return m_image.bounds(); }
    cairo_t* cairo() const { return m_cairo; }

    // These add to the path.
    Pen& box(Rect area, double radius = 0);
    Pen& oval(Rect area);
    Pen& circle(Point centre, double radius) { return oval(Rect::around(centre, {2 * radius, 2 * radius})); }
    Pen& sector(Point centre, double radius, double from, double to);
    Pen& star(Rect area, int points, double innerShare, double turn = 0);
    Pen& line(const std::vector<Point>& points);
    Pen& polygon(const std::vector<Point>& points);
    // SVG path data (M, L, C and Z, with blanks between all items) on a 100 x 100 grid fitted to `area`.
    Pen& outline(Rect area, std::string_view data);

    // These use the path up.
    void fill(const Paint& paint);
    // Leaves clear what the path encloses twice.
    void fillBetween(const Paint& paint);
    void stroke(const Paint& paint, double width);
    void erase();
    void clipped(const std::function<void()>& draw);

    void glow(Rect area, Color color);
    // Colours only what is drawn already.
    void tint(const Paint& paint);
    void draw(const Image& image, Point topLeft = {});
    void draw(const Image& image, const Placement& placement);
    // As large as fits.
    void drawInside(const Image& image, Rect area);
    // Draws on a clear sheet, finishes that and lays it on the picture.
    void finished(const Finish& finish, const std::function<void(Pen&)>& draw);

private:
    Image& m_image;
    cairo_t* m_cairo;
};

Image painted(Size size, const std::function<void(Pen&)>& draw);

}  // namespace artgen

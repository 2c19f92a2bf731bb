/*
 * Puts a small drawing interface over cairo that paints straight into the pixels of an Image.
 * Shape calls such as box, oval and outline add to one current path and return the pen, so they
 * can be chained; fill, stroke and clipped then use that path up. A Paint wraps the cairo pattern
 * to draw with. finished sends a whole drawing through a picture of its own, where it gets bevel,
 * outline, glow and shadow before it is laid down, and painted runs a drawing on a fresh picture.
 */
#include "artgen/draw/pen.h"

#include <sstream>

namespace artgen {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// The surface borrows the pixels without copying them, so the image has to stay in place, with its
// vector unresized, as long as cairo uses the surface. The cast is there because cairo takes a
// writable pointer even for a surface that is just read.
Surface surfaceOf(const Image& image) {
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels.data()));
    return {cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, image.w, image.h, image.w * 4),
            cairo_surface_destroy};
}

}  // namespace

Paint::Paint(Color c) : Paint(cairo_pattern_create_rgba(c.r, c.g, c.b, c.a), {}) {}

// Takes over the caller's reference to the pattern and releases it at the end.
Paint::Paint(cairo_pattern_t* pattern, const std::vector<Stop>& stops)
    : m_pattern(pattern, cairo_pattern_destroy) {
    for (const auto& [at, c] : stops) cairo_pattern_add_color_stop_rgba(pattern, at, c.r, c.g, c.b, c.a);
}

Paint Paint::linear(Point from, Point to, const std::vector<Stop>& stops) {
    return {cairo_pattern_create_linear(from.x, from.y, to.x, to.y), stops};
}

Paint Paint::down(Rect area, const std::vector<Stop>& stops) {
    return linear(area.at(0, 0), area.at(0, 1), stops);
}

Paint Paint::radial(Rect area, const std::vector<Stop>& stops) {
    Paint paint(cairo_pattern_create_radial(0, 0, 0, 0, 0, 1), stops);
    cairo_matrix_t toUnit;
    // Maps the area's ellipse onto the unit circle of the pattern; the translation applies first,
    // then the scale. For an area of 200 by 100 at the origin, the point (200, 50) becomes (100,
    // 0) and then (1, 0), the last stop. The lower limit of 1 prevents a division by zero.
    cairo_matrix_init_scale(&toUnit, 2 / std::max(area.w, 1.0), 2 / std::max(area.h, 1.0));
    cairo_matrix_translate(&toUnit, -area.centre().x, -area.centre().y);
    cairo_pattern_set_matrix(paint.pattern(), &toUnit);
    return paint;
}

Paint Paint::metal(Rect area, const Tone& t) {
    return down(area, {{0, t.light},
                       {0.2, t.light.mix(t.base, 0.3)},
                       {0.46, t.base},
                       {0.56, t.base.mix(t.dark, 0.5)},
                       {0.82, t.base},
                       {1, t.base.mix(t.light, 0.55)}});
}

Paint Paint::candy(Rect area, const Tone& t) {
    return down(area, {{0, t.light}, {0.45, t.base}, {1, t.base.mix(t.dark, 0.7)}});
}

// cairo_create keeps its own reference to the surface, so the temporary handle may go at once. The
// image has to outlive the pen.
Pen::Pen(Image& image) : m_image(image), m_cairo(cairo_create(surfaceOf(image).get())) {
    cairo_set_line_join(m_cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(m_cairo, CAIRO_LINE_CAP_ROUND);
}

Pen::~Pen() { cairo_destroy(m_cairo); }

Pen& Pen::box(Rect area, double radius) {
    if (area.least() <= 0) return *this;
    // A radius too large for the area ends in a pill shape or a circle.
    const double r = std::clamp(radius, 0.0, area.least() / 2);
    const Rect in = area.inset(r);
    // Without a new subpath cairo would join the first arc to the previous shape with a line. It
    // also draws the straight sides by itself, between the end of one arc and the start of the
    // next.
    cairo_new_sub_path(m_cairo);
    double angle = -kPi / 2;
    for (Point corner : {in.at(1, 0), in.at(1, 1), in.at(0, 1), in.at(0, 0)}) {
        cairo_arc(m_cairo, corner.x, corner.y, r, angle, angle + kPi / 2);
        angle += kPi / 2;
    }
    cairo_close_path(m_cairo);
    return *this;
}

Pen& Pen::oval(Rect area) {
    // A scale of zero would put the cairo context into an error state, after which it draws
    // nothing more.
    if (area.least() <= 0.01) return *this;
    cairo_save(m_cairo);
    cairo_translate(m_cairo, area.centre().x, area.centre().y);
    cairo_scale(m_cairo, area.w / 2, area.h / 2);
    cairo_new_sub_path(m_cairo);
    cairo_arc(m_cairo, 0, 0, 1, 0, kTurn);
    cairo_close_path(m_cairo);
    // Restoring before the path is used keeps its points but drops the scale, so a later stroke is
    // equally wide all round.
    cairo_restore(m_cairo);
    return *this;
}

Pen& Pen::sector(Point centre, double radius, double from, double to) {
    cairo_move_to(m_cairo, centre.x, centre.y);
    // Subtracting a quarter turn makes angle zero point upwards; angles grow clockwise.
    cairo_arc(m_cairo, centre.x, centre.y, radius, from - kPi / 2, to - kPi / 2);
    cairo_close_path(m_cairo);
    return *this;
}

Pen& Pen::star(Rect area, int points, double innerShare, double turn) {
    std::vector<Point> corners;
    for (int i = 0; i < 2 * points; ++i) {
        // Corners alternate between the outer and the inner radius in a unit square, and area.at
        // then stretches the star to the area, so five points give ten corners.
        const Point unit = polar({0.5, 0.5}, i % 2 ? innerShare / 2 : 0.5, turn + kPi * i / points);
        corners.push_back(area.at(unit.x, unit.y));
    }
    return polygon(corners);
}

Pen& Pen::line(const std::vector<Point>& points) {
    cairo_new_sub_path(m_cairo);
    for (Point point : points) cairo_line_to(m_cairo, point.x, point.y);
    return *this;
}

Pen& Pen::polygon(const std::vector<Point>& points) {
    cairo_close_path(line(points).m_cairo);
    return *this;
}

Pen& Pen::outline(Rect area, std::string_view data) {
    std::istringstream in{std::string(data)};
    const auto next = [&] {
        Point p;
        in >> p.x >> p.y;
        return area.at(p.x / 100, p.y / 100);
    };
    // Each segment needs its own letter, since the loop reads a character and then its numbers. A
    // letter other than Z, C or M draws a line.
    for (char command; in >> command;) {
        if (command == 'Z') {
            cairo_close_path(m_cairo);
        } else if (command == 'C') {
            // Separate declarators are evaluated in order; as arguments of one call, the three
            // reads could happen in any order and mix up the points.
            const Point a = next(), b = next(), c = next();
            cairo_curve_to(m_cairo, a.x, a.y, b.x, b.y, c.x, c.y);
        } else {
            const Point p = next();
            (command == 'M' ? cairo_move_to : cairo_line_to)(m_cairo, p.x, p.y);
        }
    }
    return *this;
}

void Pen::fill(const Paint& paint) {
    cairo_set_source(m_cairo, paint.pattern());
    cairo_fill(m_cairo);
}

void Pen::fillBetween(const Paint& paint) {
    cairo_set_fill_rule(m_cairo, CAIRO_FILL_RULE_EVEN_ODD);
    fill(paint);
    // The other fills count on the winding rule, so it has to be put back.
    cairo_set_fill_rule(m_cairo, CAIRO_FILL_RULE_WINDING);
}

void Pen::stroke(const Paint& paint, double width) {
    cairo_set_source(m_cairo, paint.pattern());
    cairo_set_line_width(m_cairo, width);
    cairo_stroke(m_cairo);
}

void Pen::erase() {
    // DEST_OUT takes away as much as the source is opaque, so black here only stands for full
    // opacity.
    cairo_set_operator(m_cairo, CAIRO_OPERATOR_DEST_OUT);
    fill(kBlack);
    cairo_set_operator(m_cairo, CAIRO_OPERATOR_OVER);
}

void Pen::clipped(const std::function<void()>& draw) {
    cairo_save(m_cairo);
    // cairo_clip uses up the path, so `draw` starts with an empty one.
    cairo_clip(m_cairo);
    draw();
    cairo_restore(m_cairo);
}

void Pen::glow(Rect area, Color c) {
    oval(area).fill(Paint::radial(
        area, {{0, c}, {0.35, c.alpha(c.a * 0.6)}, {0.7, c.alpha(c.a * 0.16)}, {1, c.alpha(0)}}));
}

void Pen::tint(const Paint& paint) {
    // ATOP colours what is already painted and keeps its transparency, so the box over the whole
    // picture leaves clear pixels clear.
    cairo_set_operator(m_cairo, CAIRO_OPERATOR_ATOP);
    box(bounds()).fill(paint);
    cairo_set_operator(m_cairo, CAIRO_OPERATOR_OVER);
}

void Pen::draw(const Image& image, Point topLeft) {
    draw(image, Placement{{topLeft.x + image.w / 2.0, topLeft.y + image.h / 2.0}});
}

void Pen::draw(const Image& image, const Placement& at) {
    // A scale close to zero would leave nothing to see and a matrix that cannot be inverted.
    if (std::abs(at.scale.x) < 0.01 || std::abs(at.scale.y) < 0.01 || at.opacity <= 0) return;
    Point corner{-image.w / 2.0, -image.h / 2.0};
    cairo_save(m_cairo);
    // An image 5 wide centred at 10 would start at 7.5; the rounding moves it to 8.
    if (at.scale.x == 1 && at.scale.y == 1 && at.rotation == 0) {
        // Whole pixels keep lettering sharp.
        corner = {std::floor(at.centre.x + corner.x + 0.5), std::floor(at.centre.y + corner.y + 0.5)};
    } else {
        // cairo applies these to the image in reverse: it is scaled, then turned, then moved to
        // its centre.
        cairo_translate(m_cairo, at.centre.x, at.centre.y);
        cairo_rotate(m_cairo, at.rotation);
        cairo_scale(m_cairo, at.scale.x, at.scale.y);
    }
    cairo_set_source_surface(m_cairo, surfaceOf(image).get(), corner.x, corner.y);
    cairo_paint_with_alpha(m_cairo, at.opacity);
    // Also brings back the former source, so the pen does not hold on to the borrowed pixels of
    // `image`.
    cairo_restore(m_cairo);
}

void Pen::drawInside(const Image& image, Rect area) {
    const double scale = std::min(area.w / image.w, area.h / image.h);
    draw(image, Placement{area.centre(), {scale, scale}});
}

void Pen::finished(const Finish& finish, const std::function<void(Pen&)>& drawing) {
    const Image whole = painted(m_image.size(), drawing);
    // Leaves room around the ink for what the effects add. An outline of 1.8 and a shadow of 3.5
    // give 1.8 + 7 + 2, rounded up to 11.
    const double reach = std::ceil(finish.outline + 2 * std::max(finish.shadow, finish.glow) + 2);
    const Rect area = inkBounds(whole).inset(-reach);
    Image image = cropped(whole, area);
    // The bevel comes before the outline, so that the outline stays flat.
    if (finish.bevel > 0) emboss(image, finish.bevel);
    if (finish.outline > 0) {
        Image outlined = outlineOf(image, finish.outline, finish.outlineColor);
        Pen(outlined).draw(image);
        image = std::move(outlined);
    }
    // Glow, shadow and picture go down in this order, back to front. Both halos are taken from the
    // picture with its outline and so follow its outer edge.
    if (finish.glow > 0) draw(haloOf(image, finish.glow, finish.glowColor), area.at(0, 0));
    if (finish.shadow > 0)
        draw(haloOf(image, finish.shadow * 0.7, kBlack.alpha(0.55)),
             Point{area.x, area.y + finish.shadow * 0.55});
    draw(image, area.at(0, 0));
}

Image painted(Size size, const std::function<void(Pen&)>& draw) {
    Image image(size);
    {
        Pen pen(image);
        draw(pen);
    }
    return image;
}

}  // namespace artgen

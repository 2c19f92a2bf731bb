// The backdrops that set one machine apart from the next.
#include "artgen/draw/ornament.h"
#include "artgen/kinds/kind.h"

namespace artgen {
namespace {

// What a scene function works with. The fields are filled in this order by drawScene. All random
// values come from the one dice in sequence, so an added or removed draw changes whatever is drawn
// after it.
struct Stage {
    Pen& pen;
    Rect area;
    Tone main, accent;
    Dice dice;

    // A hundredth of the longer side, which keeps details in proportion: 12.8 on an area of 1280
    // by 720.
    double unit() const { return std::max(area.w, area.h) / 100; }
    // `lowest` keeps points in the upper part of the area; 0.35 means the top 35 percent.
    Point anywhere(double lowest = 1) { return area.at(dice.between(0, 1), dice.between(0, lowest)); }

    void sky() {
        pen.box(area).fill(Paint::down(area, {{0, main.dark},
                                              {0.4, main.base},
                                              {0.75, accent.base.mix(main.light, 0.35)},
                                              {1, accent.light}}));
    }
    void stars(int count, double lowest) {
        for (int i = 0; i < count; ++i) {
            const Point at = anywhere(lowest);
            // The same number sets a star's radius and its opacity, so small ones are also faint.
            // Every seventh is a sparkle: 5 of 30.
            const double size = dice.between(0.3, 1);
            if (i % 7 == 0)
                drawSparkle(pen, at, unit() * size * 1.5 + 2, accent.light);
            else
                pen.circle(at, 0.4 + unit() * size * 0.13).fill(kWhite.alpha(size));
        }
    }
    // A skyline at `level` of the height; `profile` gives its rise, 0 to 1, along it.
    void ridge(double level, double height, Color color, const std::function<double(double)>& profile) {
        // The outline starts with the two bottom corners and then runs left to right along the
        // skyline, so closing it drops down the right edge.
        std::vector<Point> points{area.at(1, 1), area.at(0, 1)};
        // The limit lies just above 1 because repeated steps of 0.004 gather rounding error, and
        // losing the last point would cut the skyline short of the right edge.
        for (double x = 0; x <= 1.001; x += 0.004) points.push_back(area.at(x, level - height * profile(x)));
        pen.polygon(points).fill(
            Paint::down(area.part(0, level - height, 1, height + 0.3), color, color.darker(0.45)));
    }
    // Three ridges, nearer ones lower and darker.
    void landscape(double height, double (*profile)(double x, double seed)) {
        sky();
        stars(30, 0.35);
        pen.glow(area.part(0.55, 0, 0.6, 0.8), accent.light.alpha(0.8));
        // Drawn from back to front at levels 0.52, 0.69 and 0.86, with 0.25, 0.6 and 0.95 of the
        // dark tone mixed in. The seed shifts the profile so that the ridges do not run parallel.
        for (int i = 0; i < 3; ++i) {
            const double seed = dice.between(0, 9);
            ridge(0.52 + 0.17 * i, height,
                  main.base.mix(accent.base, 0.3 - 0.15 * i).mix(main.dark, 0.25 + 0.35 * i),
                  [&](double x) { return profile(x, seed); });
        }
    }
};

// A triangle wave of period 1 between 0 and 1: it gives 1 at whole numbers, 0.5 at 0.25 and 0 at
// 0.5. floor keeps it regular for negative x too.
double zigzag(double x) { return std::abs(2 * (x - std::floor(x)) - 1); }

void bokeh(Stage& s) {
    for (int i = 0; i < 46; ++i) {
        const Point at = s.anywhere();
        const double radius = s.unit() * s.dice.between(1, 5.5);
        const Color color = (i % 2 ? s.accent.base : s.main.light).alpha(s.dice.between(0.1, 0.34));
        // Each disc is fainter in the middle than near its border and fades out over the last 12
        // percent, which gives a soft rim.
        s.pen.circle(at, radius)
            .fill(Paint::radial(Rect::around(at, {2 * radius, 2 * radius}),
                                {{0, color.alpha(color.a * 0.6)}, {0.88, color}, {1, color.alpha(0)}}));
    }
    s.stars(30, 1);
}

void sunburst(Stage& s) {
    // The rays' rectangle reaches past the area on all sides, with its middle at half the width
    // and 0.45 of the height. The clip in drawScene cuts off the rest.
    drawRays(s.pen, s.area.part(-0.4, -0.6, 1.8, 2.1), 22, s.main.light.mix(s.accent.light, 0.4).alpha(0.7));
    s.stars(24, 1);
}

void space(Stage& s) {
    s.pen.box(s.area).fill(s.main.deep().alpha(0.6));
    for (int i = 0; i < 8; ++i)
        s.pen.glow(Rect::around(s.anywhere(), {s.unit() * 60, s.unit() * 38}),
                   (i % 2 ? s.accent : s.main).base.alpha(0.45));
    s.stars(200, 1);
}

void curtain(Stage& s) {
    constexpr int kFolds = 22;
    for (int i = 0; i < kFolds; ++i) {
        // Neighbouring folds overlap by half a pixel on each side, so no seam of background shows
        // between them.
        const Rect fold = s.area.part(1.0 * i / kFolds, 0, 1.0 / kFolds, 1).inset(-0.5, 0);
        s.pen.box(fold).fill(Paint::linear(fold.at(0, 0), fold.at(1, 0),
                                           {{0, s.main.dark},
                                            {s.dice.between(0.3, 0.6), s.main.base.mix(s.main.light, 0.25)},
                                            {1, s.main.dark}}));
    }
    s.pen.glow(s.area.part(0, -0.4, 1, 1.3), s.accent.light.alpha(0.35));
}

void harlequin(Stage& s) {
    const double side = s.unit() * 7;
    // A two-pointed star is a diamond, here 1.4 times as tall as wide, and the steps match so that
    // the tips touch. The shapes collect in one path and the fill below runs a single gradient
    // over all of them.
    for (double y = 0; y < s.area.h + side; y += side * 1.4)
        for (double x = 0; x < s.area.w + side; x += side)
            s.pen.star(Rect::around({s.area.x + x, s.area.y + y}, {side * 1.4, side * 1.4}), 2, 1 / 1.4);
    s.pen.fill(Paint::down(s.area, s.main.light.alpha(0.3), s.accent.base.alpha(0.18)));
    s.stars(20, 1);
}

void bricks(Stage& s) {
    const Size brick{s.unit() * 9, s.unit() * 4.5};
    for (int row = 0; row * brick.h < s.area.h; ++row) {
        // Odd rows start half a brick to the left: with a unit of 10, bricks are 90 wide and row 1
        // begins at -45.
        for (double x = row % 2 * -brick.w / 2; x < s.area.w; x += brick.w) {
            const Rect stone =
                Rect{s.area.x + x, s.area.y + row * brick.h, brick.w, brick.h}.inset(s.unit() * 0.2);
            s.pen.box(stone, 3).fill(
                Paint::down(stone, s.main.light.alpha(s.dice.between(0.15, 0.45)), s.main.dark.alpha(0.3)));
            s.pen.box(stone, 3).stroke(s.main.deep().alpha(0.5), s.unit() * 0.25);
        }
    }
    for (double x : {-0.2, 0.8}) s.pen.glow(s.area.part(x, 0.05, 0.4, 0.7), s.accent.base.alpha(0.55));
}

void sea(Stage& s) {
    s.pen.box(s.area).fill(Paint::down(s.area, {{0, s.main.light}, {0.35, s.main.base}, {1, s.main.dark}}));
    // The middle of this rectangle lies above the top edge, at -0.2 of the height, so the light
    // comes down from over the surface.
    drawRays(s.pen, s.area.part(-0.6, -1.5, 2, 2.6), 36, kWhite.alpha(0.5));
    for (int i = 0; i < 50; ++i) {
        const Point at = s.anywhere();
        const double radius = s.unit() * s.dice.between(0.3, 1.4);
        s.pen.circle(at, radius).stroke(kWhite.alpha(0.4), 1);
        s.pen.circle({at.x - radius / 3, at.y - radius / 3}, radius / 4).fill(kWhite.alpha(0.6));
    }
    // The product of two sines stays within 0 and 1 once its sign is dropped, as ridge expects.
    s.ridge(0.88, 0.12, s.main.dark.mix(s.accent.dark, 0.4),
            [](double x) { return std::abs(std::sin(x * 23) * std::sin(x * 7)); });
}

void city(Stage& s) {
    s.sky();
    s.stars(50, 0.5);
    const double u = s.unit();
    // The far row is drawn first; the near one starts 0.22 of the height lower, is darker and has
    // brighter windows.
    for (const double depth : {0.0, 1.0}) {
        for (double x = s.area.x; x < s.area.right();) {
            const double width = u * s.dice.between(4, 9),
                         top = s.area.at(0, s.dice.between(0.2, 0.5) + depth * 0.22).y;
            s.pen.box({x, top, width, s.area.bottom() - top}).fill(s.main.dark.darker(depth * 0.5));
            // The wall is filled before this loop because the window boxes only join the path.
            // About one in three is lit, and the fill after the loop paints them together.
            for (double y = top + u; y < s.area.bottom(); y += u * 1.8)
                for (double wx = x + u * 0.8; wx < x + width - u; wx += u * 1.4)
                    if (s.dice.below(3) == 0) s.pen.box({wx, y, u * 0.65, u * 0.9});
            s.pen.fill(s.accent.light.alpha(0.4 + depth * 0.4));
            x += width + u * 0.3;
        }
    }
}

void hills(Stage& s) {
    s.landscape(0.13, [](double x, double seed) {
        // The weights keep the result within 0 and 1: 0.5 plus or minus at most 0.35 and 0.15.
        return 0.5 + 0.35 * std::sin(x * 7 + seed) + 0.15 * std::sin(x * 15 + seed * 3);
    });
}

void peaks(Stage& s) {
    s.landscape(0.28, [](double x, double seed) {
        return 0.75 * zigzag(x * 3.3 + seed) + 0.25 * zigzag(x * 9.1 + seed * 2);
    });
}

void woods(Stage& s) {
    s.landscape(0.26, [](double x, double seed) {
        // About 19 teeth across the width, their height varying between 0.35 and 0.85, with a fine
        // jag of at most 0.12 on top.
        return zigzag(x * 19 + seed) * (0.6 + 0.25 * std::sin(x * 31 + seed)) + 0.12 * zigzag(x * 83);
    });
}

void snow(Stage& s) {
    peaks(s);
    s.ridge(0.88, 0.08, rgb(0xeaf6ff), [](double x) { return 0.5 + 0.5 * std::sin(x * 9); });
    // Stars scattered over the full height, in front of the ground, serve as flakes.
    s.stars(160, 1);
}

}  // namespace

void drawScene(Pen& pen, Rect area, const Brief& b) {
    static const std::map<std::string, void (*)(Stage&)> kScenes{
        {"bokeh", bokeh},         {"rays", sunburst}, {"space", space}, {"curtain", curtain},
        {"harlequin", harlequin}, {"bricks", bricks}, {"sea", sea},     {"city", city},
        {"hills", hills},         {"peaks", peaks},   {"woods", woods}, {"snow", snow}};
    // The dice are made from the theme's text, so the scatter of a scene depends on the theme and
    // not on the layer.
    Stage stage{pen, area, b.tone(0, "main"), b.tone(1, "accent"), Dice(b.sheet.theme.text())};
    pen.box(area).clipped([&] {
        // This ground goes in first because scenes such as bokeh and rays paint no full background
        // of their own. The clip lets them draw past the edges.
        pen.box(area).fill(Paint::radial(
            area.part(-0.25, -0.4, 1.5, 1.6),
            {{0, stage.main.base.mix(stage.main.light, 0.5)}, {0.5, stage.main.base}, {1, stage.main.dark}}));
        choose(kScenes, b.themed("scene", "bokeh"), "scene")(stage);
        // Laid over the finished scene: clear out to 0.55 of the gradient, then darkening towards
        // the borders.
        pen.box(area).fill(
            Paint::radial(area.part(-0.25, -0.3, 1.5, 1.6),
                          {{0.55, stage.main.deep().alpha(0)}, {1, stage.main.deep().alpha(0.55)}}));
    });
}

}  // namespace artgen

// A stage with small assets made on the spot, whose pixels can be read.
#pragma once

#include "engine/files.h"
#include "engine/window.h"
#include "tests/support/stage.h"

namespace test {

class Canvas : public Stage {
protected:
    using Color4 = engine::Color4;

    static constexpr Color4 kBlack{0, 0, 0}, kWhite{255, 255, 255};
    static constexpr Color4 kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

    // 20x20: red and green above, blue and white below.
    static engine::Image quarters() {
        engine::Image image(20, 20);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x)
                image.at(x, y) = std::array{kRed, kGreen, kBlue, kWhite}[y / 10 * 2 + x / 10];
        }
        return image;
    }

    // The quarters as a sheet, out of name order. "d" was trimmed from the top right of a 30x30 picture.
    void writeSheet(const std::string& name) {
        folder.write(name + ".png", quarters().encodePng());
        folder.write(name + ".plist", R"(<plist><dict><key>frames</key><dict>
            <key>c</key><dict><key>frame</key><string>{{0,10},{10,10}}</string></dict>
            <key>a</key><dict><key>frame</key><string>{{0,0},{10,10}}</string></dict>
            <key>d</key><dict><key>frame</key><string>{{10, 10}, {10, 10}}</string>
                <key>offset</key><string>{10,10}</string><key>sourceSize</key><string>{30,30}</string></dict>
            <key>b</key><dict><key>frame</key><string>{{10,0},{10,10}}</string></dict>
            </dict></dict></plist>)");
    }

    // Without it, each look() draws with a new context.
    void openWindow() {
        std::string error;
        window = engine::Window::open({.size = {960, 640}, .offscreen = true}, error);
        ASSERT_TRUE(window) << error;
    }

    void look() { frame = engine::captureScreen(); }
    // With y up.
    Color4 pixel(int x, int y) const { return frame.at(x, frame.height() - 1 - y); }
    int count(Color4 color) const { return static_cast<int>(std::ranges::count(frame.pixels(), color)); }

    Canvas() { folder.write("quarters.png", quarters().encodePng()); }

    std::unique_ptr<engine::Window> window;
    engine::Image frame;
};

}  // namespace test

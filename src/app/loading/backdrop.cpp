/*
 * Lays out the loading picture and shifts its two layers with the device. onAccelerate turns each
 * reading into m_tilt, and update moves the layers by it frame by frame. followTilt switches both
 * on; a screen that doesn't call it has a still picture.
 */
#include "app/loading/backdrop.h"

#include "ui/build.h"

namespace app {

using namespace engine;

LoadingBackdrop::LoadingBackdrop() {
    const Size window = winSize();
    const Vec2 middle = window.center();
    const Sprite* background = ui::addImage(this, "common/loading/bg_0.jpg", middle);
    // Half of what the picture exceeds the window by, and 50 more on squarer windows. A picture
    // 800 high in a 1000 x 700 window gives 50 + 50 = 100.
    m_baseLine = (background->contentSize().height - window.height) / 2 +
                 (window.width / window.height < 1.5f ? 50 : 0);
    m_layers = {{{ui::addImage(this, "common/loading/bg_1.png", {middle.x, 167}), 0.005f},
                 {ui::addImage(this, "common/loading/bg_2.png", {middle.x, 275}), 0.01f}}};

    Sprite* logo = ui::addImage(this, "common/loading/logo.png", middle + Vec2{0, m_baseLine + 40});
    logo->runAction(repeatForever(sequence(moveBy(1, {0, 10}), moveBy(1, {0, -10}))));
}

void LoadingBackdrop::followTilt() {
    setAccelerometerEnabled(true);
    scheduleUpdate();
}

void LoadingBackdrop::onAccelerate(const Acceleration& acceleration) {
    // A running average that takes in a tenth of each reading, so a tilt that is held gradually
    // becomes the new rest position.
    m_steadyTilt = 0.1 * acceleration.x + 0.9 * m_steadyTilt;
    m_tilt = static_cast<float>((acceleration.x - m_steadyTilt - 0.1) / 0.1);
}

void LoadingBackdrop::update(float dt) {
    const float width = winSize().width;
    for (const auto& [picture, reach] : m_layers) {
        const float x = picture->position().x + m_tilt * dt * width * reach;
        // A step that would reach the limit is dropped, not shortened. With a width of 1000 and a
        // reach of 0.01, a layer stays within 10 of the middle.
        if (std::abs(x - width / 2) < width * reach) picture->setPositionX(x);
    }
}

}  // namespace app

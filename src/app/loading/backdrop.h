// The picture behind the loading screens: the city, two layers that follow the device's tilt, and the logo.
#pragma once

#include <array>

#include "engine/layer.h"

namespace app {

class LoadingBackdrop : public engine::Layer {
public:
    LoadingBackdrop();

    // What the logo and the login buttons stand on.
    float baseLine() const { return m_baseLine; }
    void followTilt();

    void onAccelerate(const engine::Acceleration& acceleration) override;
    void update(float dt) override;

private:
    struct Parallax {
        engine::Node* picture;
        float reach;  // to either side, as a share of the window's width
    };

    std::array<Parallax, 2> m_layers;
    float m_baseLine;
    double m_steadyTilt = 0;
    float m_tilt = 0;
};

}  // namespace app

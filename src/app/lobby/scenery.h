// What the lobby shows around its buttons: the backdrop, and the state of the network.
#pragma once

#include <array>

#include "engine/layer.h"
#include "engine/sprite.h"

namespace app {

// Its two front layers shift as the device tilts.
class LobbyBackdrop : public engine::Layer {
public:
    LobbyBackdrop();

    void onAccelerate(const engine::Acceleration& acceleration) override;

private:
    struct TiltingLayer {
        engine::Node* picture;
        float reach;  // to either side, as a share of the window's width
    };

    void OnUpdateBGLayerTilt();

    std::array<TiltingLayer, 2> m_layers;
    double m_steadyTilt = 0;
    float m_lean = 0;  // from -1, left, to 1
};

class NetworkIcon : public engine::Sprite {
public:
    NetworkIcon();

    void refresh();

private:
    engine::Node* m_offMark;
};

}  // namespace app

/*
 * Draws the lobby's backdrop and its network icon. The accelerometer callback only stores how far
 * to lean, and a timer turns the latest value into a short move of the front layers, so the rate
 * of readings does not matter to the animation.
 */
#include "app/lobby/scenery.h"

#include "app/lobby/common.h"

namespace app {

using namespace engine;
using lobby::picture;

namespace {

constexpr int kDistantOpacity = 36;  // of the cards and symbols, which would compete with the buttons
// Both the timer's period and the length of a move, so one ends about when the next begins.
constexpr float kTiltSeconds = 0.2f;
constexpr int kMobileNetworkType = 2;  // those below are no network

}  // namespace

LobbyBackdrop::LobbyBackdrop() {
    ui::addImage(this, "common/loading/bg_0.jpg", ui::centerOf(this));
    const auto addStanding = [this](const char* path) {
        Sprite* layer = ui::addImage(this, path, ui::bottomOf(this));
        layer->setAnchorPoint(kAnchorBottom);
        return layer;
    };
    m_layers = {
        {{addStanding("common/loading/bg_1.png"), 0.005f}, {addStanding("common/loading/bg_2.png"), 0.01f}}};
    m_layers.back().picture->setOpacity(kDistantOpacity);
    setAccelerometerEnabled(true);
    schedule(&LobbyBackdrop::OnUpdateBGLayerTilt, kTiltSeconds);
}

void LobbyBackdrop::onAccelerate(const Acceleration& acceleration) {
    // Moves a tenth of the way to each reading, so a tilt that is held slowly becomes the level
    // one.
    m_steadyTilt = std::lerp(m_steadyTilt, acceleration.x, 0.1);
    m_lean = static_cast<float>(-2 * (acceleration.x - m_steadyTilt - 0.1));
}

void LobbyBackdrop::OnUpdateBGLayerTilt() {
    if (std::abs(m_lean) >= 1) return;  // a jolt
    for (const auto& [layer, reach] : m_layers) {
        // With a width of 1000, a reach of 0.01 and a lean of 0.5, x becomes 505.
        layer->runAction(
            moveTo(kTiltSeconds, {contentSize().width * (0.5f + reach * m_lean), layer->position().y}));
    }
}

NetworkIcon::NetworkIcon() {
    setImage(picture("newtwork_state/other.png"));
    m_offMark = ui::addImage(this, picture("newtwork_state/dis01.png"), {22, 16});
    refresh();
}

void NetworkIcon::refresh() {
    const int type = CIOSModule::GetNetworkType();
    if (type > net::kWifiNetworkType) return;
    m_offMark->setVisible(type < kMobileNetworkType);
    // Without a network the last picture stays, with the off mark shown.
    if (type >= kMobileNetworkType)
        setImage(
            picture(type == kMobileNetworkType ? "newtwork_state/other.png" : "newtwork_state/wifi.png"));
}

}  // namespace app

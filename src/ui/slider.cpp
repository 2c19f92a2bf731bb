/*
 * Turns touches on a track into a knob position and a value from 0 to 100. A touch first passes
 * the enabled and bounds checks, then the subclass's grab() decides whether it starts a drag, and
 * follow() handles the moves. Both dragging and setting a value end in setValueByX(), which keeps
 * knob, value and handler in step. The init methods must succeed before anything else is called,
 * since they create the knob and the touch area.
 */
#include "ui/slider.h"

#include <algorithm>

#include "ui/touch_area.h"

using namespace engine;

namespace {

// The touch band has this height whatever the picture's: 22.5 above and below the centre.
constexpr float kTouchHeight = 45;

bool isLoaded(const Ref<Sprite>& picture) { return picture && picture->texture(); }

}  // namespace

namespace ui {

bool Track::initTrack(const Picture& track, const Picture& knob, Handler onChange) {
    // Checked before anything is added, so a failed call leaves the node without children.
    if (!isLoaded(track) || !isLoaded(knob)) return false;
    m_onChange = std::move(onChange);
    m_width = track->contentSize().width;
    addChild(track);
    // The left end matches the initial value of 0, so the handler need not be called here.
    m_knob = addAt(knob, {-m_width / 2, 0}, 1);
    TouchArea* area = addChild(make<TouchArea>(true));
    area->began = [this](const Touch& touch) {
        // grab() comes last because it may already move the knob, which a disabled track or a
        // touch outside must not do.
        return m_tracking = m_enabled && containsPoint(touch.location) && grab(touch.location);
    };
    area->moved = {this, &Track::follow};
    m_touchArea = area;
    return true;
}

bool Track::containsPoint(Vec2 world) const {
    const Size size{m_width, kTouchHeight};
    return Rect{-size.center(), size}.contains(convertToNodeSpace(world));
}

// Measures the distance along x alone. A knob 40 wide is hit less than 20 from its centre, at any
// height within the band.
bool Track::knobTouched(Vec2 world) const {
    const float distance = std::abs(m_knob->position().x - convertToNodeSpace(world).x);
    return containsPoint(world) && distance < m_knob->contentSize().width / 2;
}

void Track::follow(const Touch& touch) {
    // Once false, this stays false until the next touch begins: a finger that slides off the track
    // and returns does not resume the drag, unless m_followsOutside is set.
    m_tracking = m_tracking && m_enabled && (m_followsOutside || containsPoint(touch.location));
    if (m_tracking) setValueByX(convertToNodeSpace(touch.location).x);
}

void Track::setValueByX(float x) {
    // On a track 200 wide, an x of 50 gives (0.25 + 0.5) * 100 = 75, and an x of 130 is held at
    // 100, giving 100. The handler is called even if the value stays the same.
    x = std::clamp(x, -m_width / 2, m_width / 2);
    m_knob->setPositionX(x);
    m_value = (x / m_width + 0.5f) * kMaxValue;
    m_onChange(this);
}

}  // namespace ui

Ref<CVMSlideButton> CVMSlideButton::SlideWithFiles(std::string_view knob, std::string_view track,
                                                   std::string_view overlay, Handler onChange) {
    auto button = make<CVMSlideButton>();
    return button->InitWithFiles(knob, track, overlay, std::move(onChange)) ? button : nullptr;
}

Ref<CVMSlideButton> CVMSlideButton::SlideWithSprites(const Picture& knob, const Picture& track,
                                                     const Picture& overlay, Handler onChange) {
    auto button = make<CVMSlideButton>();
    return button->InitWithSprite(knob, track, overlay, std::move(onChange)) ? button : nullptr;
}

bool CVMSlideButton::InitWithFiles(std::string_view knob, std::string_view track, std::string_view overlay,
                                   Handler onChange) {
    return InitWithSprite(Sprite::create(knob), Sprite::create(track), Sprite::create(overlay),
                          std::move(onChange));
}

// The knob comes first here but the track comes first in initTrack(). Both have the same type, so
// the compiler would not notice a swap.
bool CVMSlideButton::InitWithSprite(const Picture& knob, const Picture& track, const Picture& overlay,
                                    Handler onChange) {
    if (!isLoaded(overlay) || !initTrack(track, knob, std::move(onChange))) return false;
    addChild(overlay);
    return true;
}

Ref<CVMSlider> CVMSlider::SliderWithFiles(std::string_view track, std::string_view knob, Handler onChange) {
    auto slider = make<CVMSlider>();
    return slider->InitWithFiles(track, knob, std::move(onChange)) ? slider : nullptr;
}

Ref<CVMSlider> CVMSlider::SliderWithSprites(const Picture& track, const Picture& knob, Handler onChange) {
    auto slider = make<CVMSlider>();
    return slider->InitWithSprites(track, knob, std::move(onChange)) ? slider : nullptr;
}

bool CVMSlider::InitWithFiles(std::string_view track, std::string_view knob, Handler onChange) {
    return InitWithSprites(Sprite::create(track), Sprite::create(knob), std::move(onChange));
}

bool CVMSlider::InitWithSprites(const Picture& track, const Picture& knob, Handler onChange) {
    if (!initTrack(track, knob, std::move(onChange))) return false;
    // Two separate switches: onEnterslider() turns on the touch area alone, and a drag or
    // SetValue() also needs setEnabled(true).
    setEnabled(false);
    onExitslider();
    return true;
}

// The inverse of setValueByX(): 75 on a track 200 wide gives an x of 50. Values out of range end
// at the nearer end, and a disabled slider ignores the call.
void CVMSlider::SetValue(float value) {
    if (isEnabled()) setValueByX((value / kMaxValue - 0.5f) * trackWidth());
}

bool CVMSlider::grab(Vec2 world) {
    if (m_jumpsToTouch) setValueByX(convertToNodeSpace(world).x);
    return m_jumpsToTouch || knobTouched(world);
}

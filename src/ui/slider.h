// A knob on a track, centred on its position, with a value from 0 to 100.
#pragma once

#include <string_view>

#include "engine/layer.h"
#include "engine/sprite.h"

namespace ui {

class Track : public engine::Node {
public:
    using Handler = engine::Callback<Track*>;
    using Picture = engine::Ref<engine::Sprite>;

    static constexpr float kMaxValue = 100;

    float value() const { return m_value; }
    void setValueByX(float x);
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    bool containsPoint(engine::Vec2 world) const;
    bool knobTouched(engine::Vec2 world) const;

protected:
    // The handler hears of every change. False when a picture is missing.
    bool initTrack(const Picture& track, const Picture& knob, Handler onChange);
    // Whether a touch that goes down on the track starts to move the knob.
    virtual bool grab(engine::Vec2 world) = 0;
    float trackWidth() const { return m_width; }

    engine::Layer* m_touchArea = nullptr;
    bool m_followsOutside = false;

private:
    void follow(const engine::Touch& touch);

    Handler m_onChange;
    engine::Node* m_knob = nullptr;
    float m_width = 0;
    float m_value = 0;
    bool m_enabled = true;
    bool m_tracking = false;
};

}  // namespace ui

// Follows a finger that goes down anywhere on it. Null when a picture is missing.
class CVMSlideButton : public ui::Track {
public:
    static engine::Ref<CVMSlideButton> SlideWithFiles(std::string_view knob, std::string_view track,
                                                      std::string_view overlay, Handler onChange);
    static engine::Ref<CVMSlideButton> SlideWithSprites(const Picture& knob, const Picture& track,
                                                        const Picture& overlay, Handler onChange);

    bool InitWithFiles(std::string_view knob, std::string_view track, std::string_view overlay,
                       Handler onChange);
    bool InitWithSprite(const Picture& knob, const Picture& track, const Picture& overlay, Handler onChange);

private:
    bool grab(engine::Vec2) override { return true; }
};

// Is dragged by its knob. It starts disabled, and listens between onEnterslider() and onExitslider().
class CVMSlider : public ui::Track {
public:
    static engine::Ref<CVMSlider> SliderWithFiles(std::string_view track, std::string_view knob,
                                                  Handler onChange);
    static engine::Ref<CVMSlider> SliderWithSprites(const Picture& track, const Picture& knob,
                                                    Handler onChange);

    bool InitWithFiles(std::string_view track, std::string_view knob, Handler onChange);
    bool InitWithSprites(const Picture& track, const Picture& knob, Handler onChange);

    void SetValue(float value);
    void setJumpsToTouch(bool jumps) { m_jumpsToTouch = jumps; }
    void setFollowsOutside(bool follows) { m_followsOutside = follows; }
    void onEnterslider() { m_touchArea->setTouchEnabled(true); }
    void onExitslider() { m_touchArea->setTouchEnabled(false); }

private:
    bool grab(engine::Vec2 world) override;

    bool m_jumpsToTouch = false;
};

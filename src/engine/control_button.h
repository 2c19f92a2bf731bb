// A button that takes its own touches: a stretchable picture for each state, and a title. Anchored at its
// centre.
#pragma once

#include <array>
#include <string_view>

#include "engine/label.h"
#include "engine/menu.h"
#include "engine/nine_slice.h"

namespace engine {

enum class ControlState { Normal, Highlighted, Disabled, Selected };
enum class ControlEvent { TouchDown, DragEnter, DragExit, TouchUpInside, TouchUpOutside, TouchCancel };

class ControlButton : public Layer {
public:
    static Ref<ControlButton> create(std::string_view normal, std::string_view highlighted = {},
                                     TapHandler onTap = {});

    ControlButton();

    // A state without a picture shows the normal one, which also gives the size unless one was set.
    void setBackground(ControlState state, const Ref<NineSlice>& picture);
    void setBackground(ControlState state, std::string_view path);
    NineSlice* background(ControlState state) const;
    void setContentSize(Size size) override;
    // Centred on the button.
    Label* setTitle(const Ref<Label>& label);
    Label* title() const { return m_title; }
    void setTitleColor(ControlState state, Color color);

    // One handler for each event.
    void setHandler(ControlEvent event, TapHandler handler);
    void setHandler(TapHandler onTap) { setHandler(ControlEvent::TouchUpInside, std::move(onTap)); }
    void sendEvent(ControlEvent event);
    // Takes touches this far outside its picture.
    void setTouchMargin(float margin) { m_touchMargin = margin; }
    // Grows a little while pressed; off by default.
    void setZoomOnTouchDown(bool zoom) { m_zooms = zoom; }

    virtual void setEnabled(bool enabled);
    virtual void setHighlighted(bool highlighted);
    virtual void setSelected(bool selected);
    bool isEnabled() const { return m_enabled; }
    bool isHighlighted() const { return m_highlighted; }
    bool isSelected() const { return m_selected; }
    ControlState state() const;

    virtual bool isTouchInside(Vec2 world) const;
    bool wouldTakeTouch(Vec2 world) const override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

private:
    struct Look {
        NineSlice* background = nullptr;
        std::optional<Color> titleColor;
    };

    void refresh();

    std::array<Look, 4> m_looks;
    std::array<TapHandler, 6> m_handlers;
    Label* m_title = nullptr;
    float m_touchMargin = 0;
    float m_restingScale = 1;
    bool m_sized = false;
    bool m_zooms = false;
    bool m_enabled = true;
    bool m_highlighted = false;
    bool m_selected = false;
};

}  // namespace engine

// The buttons that take their own touches.
#pragma once

#include <climits>
#include <string_view>

#include "engine/control_button.h"

namespace engine {
class ScrollView;
}

namespace ui {

// Touch priorities; the lowest is served first.
inline constexpr int kSystemTouch = INT_MIN + 49;
inline constexpr int kInnerPopupTouch = INT_MIN + 65;
inline constexpr int kPopupTouch = INT_MIN + 99;

// Whether the finger has stayed close enough to where it went down for a press in a list to count.
bool isTapInList(const engine::Touch& touch);

// Inside a scroll view it can be pressed only where it shows, and a drag that starts on it scrolls the view.
class Button : public engine::ControlButton {
public:
    // Also takes touches up to 50 points from its centre, however small its picture.
    void setEasyTouch(bool easy) { m_easyTouch = easy; }

    bool isTouchInside(engine::Vec2 world) const override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

private:
    const engine::ScrollView* enclosingList() const;

    bool m_easyTouch = false;
};

}  // namespace ui

// Takes touches ahead of the screen below, and never looks pressed.
class CPopupButton : public ui::Button {
public:
    using Name = std::string_view;

    // From picture files. Null without a normal picture; the other states may be empty.
    static engine::Ref<CPopupButton> create(Name normal, Name highlighted = {}, Name disabled = {},
                                            Name selected = {});
    static engine::Ref<CPopupButton> create(const engine::Ref<engine::Label>& label, Name normal,
                                            Name highlighted = {}, Name disabled = {}, Name selected = {});
    // From frames of a sheet. Null when the normal frame is missing.
    static engine::Ref<CPopupButton> createWithList(Name sheet, Name normal, Name highlighted = {},
                                                    Name disabled = {}, Name selected = {});
    static engine::Ref<CPopupButton> createWithList(const engine::Ref<engine::Label>& label, Name sheet,
                                                    Name normal, Name highlighted = {}, Name disabled = {},
                                                    Name selected = {});

    CPopupButton() { setTouchPriority(ui::kPopupTouch); }

    template <class Target, class Function>
    void addTargetWithAction(Target* target, Function function) {
        setHandler({target, std::move(function)});
    }
    void setHighlighted(bool) override {}

    float width() const { return contentSize().width; }
    float height() const { return contentSize().height; }
    float getWidth() const { return width(); }
    float getHeight() const { return height(); }
};

class CButtonMaker {
public:
    static engine::Ref<ui::Button> MakeButton(std::string_view picture, engine::TapHandler onTap = {});
};

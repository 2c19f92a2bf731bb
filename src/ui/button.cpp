#include "ui/button.h"

#include "engine/scroll_view.h"

using namespace engine;

namespace ui {
namespace {

constexpr float kEasyTouchReach = 50;
constexpr float kTapSlack = 15;

}  // namespace

bool isTapInList(const Touch& touch) {
    return Rect{touch.startLocation, {}}.grown(kTapSlack).contains(touch.location);
}

const ScrollView* Button::enclosingList() const {
    for (const Node* node = parent(); node; node = node->parent()) {
        if (const ScrollView* list = node->asScrollView()) return list;
    }
    return nullptr;
}

bool Button::isTouchInside(Vec2 world) const {
    if (const ScrollView* list = enclosingList(); list && !list->viewRect().contains(world)) return false;
    const Rect reach = Rect{contentSize().center(), {}}.grown(kEasyTouchReach);
    return ControlButton::isTouchInside(world) || (m_easyTouch && reach.contains(convertToNodeSpace(world)));
}

bool Button::onTouchBegan(const Touch& touch) {
    if (enclosingList()) setSwallowsTouches(false);
    return ControlButton::onTouchBegan(touch);
}

void Button::onTouchEnded(const Touch& touch) {
    if (enclosingList() && !isTapInList(touch)) return onTouchCancelled(touch);
    ControlButton::onTouchEnded(touch);
}

}  // namespace ui

namespace {

using Name = CPopupButton::Name;

constexpr std::array kStates{ControlState::Normal, ControlState::Highlighted, ControlState::Disabled,
                             ControlState::Selected};

Ref<CPopupButton> titled(Ref<CPopupButton> button, const Ref<Label>& label) {
    if (button) button->setTitle(label);
    return button;
}

}  // namespace

Ref<CPopupButton> CPopupButton::create(Name normal, Name highlighted, Name disabled, Name selected) {
    if (normal.empty()) return nullptr;
    auto button = make<CPopupButton>();
    const std::array paths{normal, highlighted, disabled, selected};
    for (std::size_t i = 0; i < paths.size(); ++i) button->setBackground(kStates[i], paths[i]);
    return button;
}

Ref<CPopupButton> CPopupButton::create(const Ref<Label>& label, Name normal, Name highlighted, Name disabled,
                                       Name selected) {
    return titled(create(normal, highlighted, disabled, selected), label);
}

Ref<CPopupButton> CPopupButton::createWithList(Name sheet, Name normal, Name highlighted, Name disabled,
                                               Name selected) {
    auto button = make<CPopupButton>();
    const std::array names{normal, highlighted, disabled, selected};
    for (std::size_t i = 0; i < names.size(); ++i) {
        SpriteFrame* frame = names[i].empty() ? nullptr : SpriteFrameCache::instance().frame(sheet, names[i]);
        if (frame) button->setBackground(kStates[i], NineSlice::createWithFrame(frame));
    }
    return button->background(ControlState::Normal) ? button : nullptr;
}

Ref<CPopupButton> CPopupButton::createWithList(const Ref<Label>& label, Name sheet, Name normal,
                                               Name highlighted, Name disabled, Name selected) {
    return titled(createWithList(sheet, normal, highlighted, disabled, selected), label);
}

Ref<ui::Button> CButtonMaker::MakeButton(std::string_view picture, TapHandler onTap) {
    auto button = make<ui::Button>();
    button->setBackground(ControlState::Normal, picture);
    button->setZoomOnTouchDown(true);
    button->setHandler(std::move(onTap));
    return button;
}

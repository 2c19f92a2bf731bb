#include "ui/build.h"

#include "core/misc_func.h"
#include "core/sound.h"

using namespace engine;

namespace ui {

Vec2 centerOf(const Node* node, Vec2 offset) { return node->contentSize().center() + offset; }

Vec2 topOf(const Node* node, float down, float right) {
    return bottomOf(node, node->contentSize().height - down, right);
}

Vec2 bottomOf(const Node* node, float up, float right) { return {node->contentSize().width / 2 + right, up}; }

Vec2 topRightOf(const Node* node, Vec2 inset) { return centerOf(node) * 2 - inset; }

Sprite* addImage(Node* parent, std::string_view path, Vec2 at, int z, int tag) {
    return parent->addAt(Sprite::create(path), at, z, tag);
}

Label* addText(Node* parent, std::string_view text, Vec2 at, const TextStyle& style) {
    const Ref<Label> label =
        Label::create(text, style.font, style.size, style.box, style.align, style.valign);
    label->setColor(style.color);
    label->setAnchorPoint(style.anchor);
    label->setOutline(style.outline, style.outlineColor);
    return parent->addAt(label, at, style.z, style.tag);
}

Button* addButton(Node* parent, std::string_view picture, Vec2 at, TapHandler onTap,
                  const ButtonStyle& style) {
    const Ref<Button> button =
        style.neverPressed ? CPopupButton::create(picture) : CButtonMaker::MakeButton(picture);
    button->setHandler(std::move(onTap));
    button->setBackground(ControlState::Highlighted, style.pressed);
    button->setBackground(ControlState::Disabled, style.disabled);
    if (!style.size.isEmpty()) button->setContentSize(style.size);
    button->setAnchorPoint(style.anchor);
    button->setZoomOnTouchDown(style.zoom);
    button->setEasyTouch(style.easyTouch);
    button->setTouchPriority(style.priority);
    return parent->addAt(button, at, style.z, style.tag);
}

Sprite* addSpinner(Node* parent, Vec2 at, int z, int tag) {
    Sprite* spinner = addImage(parent, kSpinner, at, z, tag);
    CMiscFunc::SetLoadingAction(spinner, true);
    return spinner;
}

void playClick() {
    core::sound().StopAllEffect();
    core::sound().PlayInstanceSound(kClickSound);
}

TapHandler clicking(TapHandler handler) {
    return [handler](Node* sender) {
        playClick();
        handler(sender);
    };
}

TapHandler once(TapHandler handler) {
    return [handler](Node* sender) mutable { std::exchange(handler, nullptr)(sender); };
}

}  // namespace ui

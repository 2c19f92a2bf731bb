#include "ui/menu_buttons.h"

#include "engine/sprite.h"

using namespace engine;

namespace {

constexpr float kPressSeconds = 0.1f;

}  // namespace

Ref<CVMButton> CVMButton::createWithImage(Name normal, Name selected, Name disabled, int value) {
    Ref<CVMButton> button = create();
    button->initWithImageFile(normal, selected, disabled, value);
    return button;
}

Ref<CVMButton> CVMButton::create(Name plist, Name normal, Name selected, Name disabled, int value) {
    Ref<CVMButton> button = create();
    button->initWithListFile(plist, normal, selected, disabled, value);
    return button;
}

Ref<CVMButton> CVMButton::createWithGroup(Name folder, Name plist, Name normal, Name selected, Name disabled,
                                          int value) {
    return create(std::string(folder).append("/").append(plist), normal, selected, disabled, value);
}

void CVMButton::initWithImageFile(Name normal, Name selected, Name disabled, int value) {
    dress([](Name path) -> Ref<Node> { return Sprite::create(path); }, normal, selected, disabled, value);
}

void CVMButton::initWithFile(Name normal, Name selected, Name disabled, int value) {
    dress([](Name name) -> Ref<Node> { return Sprite::createWithFrame(name); }, normal, selected, disabled,
          value);
}

// Every title gives its buttons the same frame names, so none of them may stay in the cache.
void CVMButton::initWithListFile(Name plist, Name normal, Name selected, Name disabled, int value) {
    SpriteFrameCache::instance().addSheet(plist);
    initWithFile(normal, selected, disabled, value);
    SpriteFrameCache::instance().removeSheet(plist);
}

void CVMButton::dress(Loader load, Name normal, Name selected, Name disabled, int value) {
    m_value = value;
    setNormalImage(load(normal));
    if (!selected.empty()) setSelectedImage(load(selected));
    if (!disabled.empty()) setDisabledImage(load(disabled));
    setAnchorPoint(kAnchorBottomLeft);
    setEnabled(true);
}

void CVMButton::selected() {
    MenuItemSprite::selected();
    if (m_pressEffect) pressTo(0.9f);
}

void CVMButton::unselected() {
    MenuItemSprite::unselected();
    if (m_isSwitchedOn) MenuItemSprite::selected();
    if (m_pressEffect) pressTo(1);
}

// The touch comes before the frame's actions, so the scale starts among them and runs from the next frame.
void CVMButton::pressTo(float scale) {
    runAction(call([this, scale] { runAction(scaleTo(kPressSeconds, scale)); }));
}

void CVMButton::setSwitchedOn(bool on) {
    m_isSwitchedOn = on;
    on ? MenuItemSprite::selected() : MenuItemSprite::unselected();
}

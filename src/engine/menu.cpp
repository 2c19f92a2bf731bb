/*
 * Turns touches on a menu into presses and taps of its items, and keeps each item's look in step
 * with its state. Menu tracks one touch at a time: press() moves the selection to whatever item
 * lies under the finger, and lifting it activates the item pressed last. Items work out their look
 * in showState() from their own flags and, through looksEnabled(), from the menu or item around
 * them, so a change in a parent has to be followed by showState() on its children.
 */
#include "engine/menu.h"

#include "engine/sprite.h"

namespace engine {
namespace {

constexpr Color kPressedShade{190, 190, 190};

Ref<Node> pictureOrNull(std::string_view path) {
    return path.empty() ? Ref<Node>() : Ref<Node>(Sprite::create(path));
}

}  // namespace

Ref<MenuItem> MenuItem::create(Size size, TapHandler handler) {
    Ref<MenuItem> item = make<MenuItem>(std::move(handler));
    item->setContentSize(size);
    return item;
}

MenuItem::MenuItem(TapHandler handler) : m_handler(std::move(handler)) {
    setAnchorPoint(kAnchorCenter);
    setCascadeColor(true);
    setCascadeOpacity(true);
}

void MenuItem::activate() {
    if (m_enabled) m_handler(this);
}

bool MenuItem::looksEnabled() const {
    if (!m_enabled) return false;
    if (const auto* menu = dynamic_cast<const Menu*>(parent())) return menu->isEnabled();
    // Covers an item inside another, such as a state of a toggle: the question climbs until it
    // reaches a menu or a parent that is neither.
    if (const auto* item = dynamic_cast<const MenuItem*>(parent())) return item->looksEnabled();
    return true;
}

// The menu may have been switched while it was out of the tree.
void MenuItem::onEnter() {
    Node::onEnter();
    showState();
}

Ref<MenuItemSprite> MenuItemSprite::create(std::string_view normal, std::string_view selected,
                                           TapHandler handler) {
    return create(normal, selected, {}, std::move(handler));
}

Ref<MenuItemSprite> MenuItemSprite::create(std::string_view normal, std::string_view selected,
                                           std::string_view disabled, TapHandler handler) {
    // Naming one picture twice would leave a press without any effect to see.
    return createWithNodes(pictureOrNull(normal), pictureOrNull(selected == normal ? "" : selected),
                           pictureOrNull(disabled), std::move(handler));
}

Ref<MenuItemSprite> MenuItemSprite::createWithNodes(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled,
                                                    TapHandler handler) {
    Ref<MenuItemSprite> item = make<MenuItemSprite>(std::move(handler));
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    return item;
}

MenuItemSprite::MenuItemSprite(TapHandler handler) : MenuItem(std::move(handler)) {}

void MenuItemSprite::setNormalImage(const Ref<Node>& image) {
    // The saved colour belongs to the old picture; kept, it would be put on the new one by
    // showState().
    m_undimmed.reset();
    if (image) setContentSize(image->contentSize());
    replace(m_normalImage, image);
}

void MenuItemSprite::replace(Node*& slot, const Ref<Node>& image) {
    removeChild(slot);
    // Order -1 puts the picture behind children added at 0 or above, such as a caption.
    slot = addChild(image, -1);
    if (slot) slot->setAnchorPoint(kAnchorBottomLeft);
    showState();
}

void MenuItemSprite::showState() {
    Node* const wanted = !looksEnabled() ? m_disabledImage : isSelected() ? m_selectedImage : nullptr;
    for (Node* image : {m_normalImage, m_selectedImage, m_disabledImage}) {
        if (image) image->setVisible(image == (wanted ? wanted : m_normalImage));
    }
    if (!m_normalImage) return;
    // Undoes an earlier dimming first, so that repeated calls while pressed start from the true
    // colour and don't darken it further.
    if (m_undimmed) m_normalImage->setColor(*std::exchange(m_undimmed, std::nullopt));
    if (isSelected() && !wanted) {
        m_undimmed = m_normalImage->color();
        m_normalImage->setColor((Color4(*m_undimmed) * kPressedShade).rgb());
    }
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showState();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showState();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showState();
}

Ref<MenuItemToggle> MenuItemToggle::create(std::vector<Ref<MenuItem>> states, TapHandler handler) {
    return make<MenuItemToggle>(std::move(states), std::move(handler));
}

MenuItemToggle::MenuItemToggle(std::vector<Ref<MenuItem>> states, TapHandler handler)
    : MenuItem(std::move(handler)), m_states(std::move(states)) {
    // States differ in size, and the toggle takes on the size of the one shown. With each centred
    // at half its own size, the visible state fills the toggle exactly.
    for (MenuItem* state : m_states) addAt(state, state->contentSize().center());
    setSelectedIndex(0);
}

void MenuItemToggle::setSelectedIndex(int index) {
    // An index out of range changes nothing; with an empty list this also covers the constructor's
    // 0.
    if (index < 0 || index >= std::ssize(m_states)) return;
    m_index = index;
    for (MenuItem* state : m_states) state->setVisible(state == m_states[index]);
    setContentSize(m_states[index]->contentSize());
}

void MenuItemToggle::setEnabled(bool enabled) {
    // Comes first, because the states ask this item through looksEnabled() while they update their
    // look.
    MenuItem::setEnabled(enabled);
    for (MenuItem* state : m_states) state->setEnabled(enabled);
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    for (MenuItem* state : m_states) state->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    for (MenuItem* state : m_states) state->unselected();
}

void MenuItemToggle::showState() {
    for (MenuItem* state : m_states) state->showState();
}

void MenuItemToggle::activate() {
    // Wraps around: with three states, 2 is followed by 0. The handler then runs with the new
    // index already set; the handlers of the states themselves aren't called.
    if (isEnabled()) setSelectedIndex(m_index + 1 < std::ssize(m_states) ? m_index + 1 : 0);
    MenuItem::activate();
}

Ref<Menu> Menu::create(std::initializer_list<Ref<MenuItem>> items) {
    Ref<Menu> menu = make<Menu>();
    for (MenuItem* item : items) menu->addChild(item);
    return menu;
}

Menu::Menu() {
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    setCascadeColor(true);
    setCascadeOpacity(true);
}

void Menu::setEnabled(bool enabled) {
    if (std::exchange(m_enabled, enabled) == enabled) return;
    for (Node* child : children()) {
        if (auto* item = dynamic_cast<MenuItem*>(child)) item->showState();
    }
}

void Menu::alignItemsHorizontally(float padding) { alignItems({1, 0}, padding); }

void Menu::alignItemsVertically(float padding) { alignItems({0, -1}, padding); }

void Menu::alignItems(Vec2 direction, float padding) {
    // The absolute value is needed because the vertical direction is (0, -1), which makes the
    // product negative.
    const auto extent = [direction](const Node& item) {
        const Rect box = item.boundingBox();
        return std::abs(direction.dot({box.width, box.height}));
    };
    // Starts one padding short, as n items have n - 1 gaps. Widths of 100 and 50 with a padding of
    // 10 give 160, so the row starts at -80 and the centres land at -30 and 55.
    float length = -padding;
    for (const Node* item : children()) length += extent(*item) + padding;
    float next = -length / 2;
    for (Node* item : children()) {
        item->setPosition(direction * (next + extent(*item) / 2));
        next += extent(*item) + padding;
    }
}

MenuItem* Menu::itemAt(Vec2 world) const {
    for (Node* child : children()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

bool Menu::wouldTakeTouch(Vec2 world) const {
    // m_tracking refuses a second finger. m_pressed couldn't tell, since it is null while the
    // first finger is off the items.
    return !m_tracking && m_enabled && isVisibleInTree() && itemAt(world);
}

bool Menu::onTouchBegan(const Touch& touch) {
    if (!wouldTakeTouch(touch.location)) return false;
    m_tracking = true;
    press(itemAt(touch.location));
    return true;
}

void Menu::onTouchMoved(const Touch& touch) { press(itemAt(touch.location)); }

void Menu::onTouchEnded(const Touch& touch) {
    // The reference keeps the item alive through the steps below. The touch is wound up before the
    // handler runs, so a handler finds the menu ready for the next one. An item taken out of the
    // menu during the touch isn't activated.
    const Ref<MenuItem> item = m_pressed;
    Menu::onTouchCancelled(touch);
    if (item && item->parent() == this && m_enabled) item->activate();
}

void Menu::onTouchCancelled(const Touch&) {
    m_tracking = false;
    press(nullptr);
}

void Menu::press(MenuItem* item) {
    if (item == m_pressed) return;
    // m_pressed is updated before either item is told, and the reference holds the old one until
    // its unselected() returns.
    if (const Ref<MenuItem> released = std::exchange(m_pressed, item)) released->unselected();
    if (item) item->selected();
}

}  // namespace engine

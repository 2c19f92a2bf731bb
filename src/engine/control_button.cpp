/*
 * Turns touches into highlight changes and events, and shows the picture and title colour for the
 * resulting state. Pictures are child nodes kept in a table by state; the setters that affect the
 * look end in refresh(), which picks one picture, hides the others and lays them out. Once a touch
 * has begun on the button, moves switch the highlight as the finger crosses the edge, and the end
 * reports whether it was inside. The highlight changes before the event is sent, so a handler sees
 * the new state.
 */
#include "engine/control_button.h"

namespace engine {
namespace {

constexpr float kZoom = 1.1f;

// Indexes by the enum's value, so m_looks and m_handlers need a slot for every enumerator.
auto& at(auto& table, auto key) { return table[static_cast<std::size_t>(key)]; }

}  // namespace

Ref<ControlButton> ControlButton::create(std::string_view normal, std::string_view highlighted,
                                         TapHandler onTap) {
    Ref<ControlButton> button = make<ControlButton>();
    button->setBackground(ControlState::Normal, normal);
    button->setBackground(ControlState::Highlighted, highlighted);
    button->setHandler(std::move(onTap));
    return button;
}

ControlButton::ControlButton() {
    // Layer's own, because the override would mark the size as set, and the normal picture could
    // then no longer give it.
    Layer::setContentSize({});
    setPlacedByCorner(false);
    setCascadeColor(true);
    setCascadeOpacity(true);
    setTouchEnabled(true);
}

void ControlButton::setBackground(ControlState state, const Ref<NineSlice>& picture) {
    NineSlice*& slot = at(m_looks, state).background;
    removeChild(slot);
    slot = addChild(picture, -1);
    if (picture && state == ControlState::Normal && !m_sized) Layer::setContentSize(picture->contentSize());
    refresh();
}

void ControlButton::setBackground(ControlState state, std::string_view path) {
    setBackground(state, path.empty() ? Ref<NineSlice>() : NineSlice::create(path));
}

NineSlice* ControlButton::background(ControlState state) const { return at(m_looks, state).background; }

void ControlButton::setContentSize(Size size) {
    m_sized = true;
    Layer::setContentSize(size);
    refresh();
}

Label* ControlButton::setTitle(const Ref<Label>& label) {
    removeChild(m_title);
    m_title = addChild(label);
    refresh();
    return m_title;
}

void ControlButton::setTitleColor(ControlState state, Color color) {
    at(m_looks, state).titleColor = color;
    refresh();
}

void ControlButton::setHandler(ControlEvent event, TapHandler handler) {
    at(m_handlers, event) = std::move(handler);
}

void ControlButton::sendEvent(ControlEvent event) { at(m_handlers, event)(this); }

void ControlButton::setEnabled(bool enabled) {
    m_enabled = enabled;
    refresh();
}

void ControlButton::setHighlighted(bool highlighted) {
    // Only on a change, or a repeated highlight would save the grown scale as the resting one: 2
    // grows to 2.2 and goes back to 2.
    if (m_zooms && highlighted != m_highlighted) {
        if (highlighted) m_restingScale = scale();
        setScale(highlighted ? m_restingScale * kZoom : m_restingScale);
    }
    m_highlighted = highlighted;
    refresh();
}

void ControlButton::setSelected(bool selected) {
    m_selected = selected;
    refresh();
}

ControlState ControlButton::state() const {
    // Disabled hides the other two flags, and a press hides selection.
    if (!m_enabled) return ControlState::Disabled;
    if (m_highlighted) return ControlState::Highlighted;
    return m_selected ? ControlState::Selected : ControlState::Normal;
}

void ControlButton::refresh() {
    const Look& normal = at(m_looks, ControlState::Normal);
    const Look& current = at(m_looks, state());
    const NineSlice* shown = current.background ? current.background : normal.background;
    for (const Look& look : m_looks) {
        if (!look.background) continue;
        look.background->setVisible(look.background == shown);
        look.background->setContentSize(contentSize());
        look.background->setPosition(contentSize().center());
    }
    if (!m_title) return;
    m_title->setPosition(contentSize().center());
    if (const auto color = current.titleColor ? current.titleColor : normal.titleColor)
        m_title->setColor(*color);
}

bool ControlButton::isTouchInside(Vec2 world) const {
    // The margin is added in the button's own coordinates, so it scales with the button.
    return Rect{{}, contentSize()}.grown(m_touchMargin).contains(convertToNodeSpace(world));
}

bool ControlButton::wouldTakeTouch(Vec2 world) const {
    return m_enabled && isVisibleInTree() && isTouchInside(world);
}

bool ControlButton::onTouchBegan(const Touch& touch) {
    if (!wouldTakeTouch(touch.location)) return false;
    setHighlighted(true);
    sendEvent(ControlEvent::TouchDown);
    return true;
}

void ControlButton::onTouchMoved(const Touch& touch) {
    // A button disabled during the touch counts as left: the next move drops the highlight and
    // sends DragExit.
    const bool inside = m_enabled && isTouchInside(touch.location);
    if (inside == m_highlighted) return;
    setHighlighted(inside);
    sendEvent(inside ? ControlEvent::DragEnter : ControlEvent::DragExit);
}

void ControlButton::onTouchEnded(const Touch& touch) {
    // Measured before the highlight goes, since dropping the zoom shrinks the area that the finger
    // was on.
    const bool inside = isTouchInside(touch.location);
    setHighlighted(false);
    if (m_enabled) sendEvent(inside ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void ControlButton::onTouchCancelled(const Touch&) {
    setHighlighted(false);
    sendEvent(ControlEvent::TouchCancel);
}

}  // namespace engine

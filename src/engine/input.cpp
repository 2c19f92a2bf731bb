#include "engine/input.h"

#include <algorithm>
#include <tuple>

#include "engine/director.h"
#include "engine/layer.h"
#include "engine/message_box.h"

namespace engine {
namespace {

bool listensToTouches(const Layer& layer) { return layer.isRunning() && layer.isTouchEnabled(); }

bool holds(const std::vector<WeakRef<Layer>>& layers, const Layer& layer) {
    return std::ranges::find(layers, &layer, &WeakRef<Layer>::get) != layers.end();
}

bool drop(std::vector<WeakRef<Layer>>& layers, const Layer& layer) {
    return std::erase_if(layers, [&](const WeakRef<Layer>& entry) { return entry.get() == &layer; }) > 0;
}

}  // namespace

Input& Input::instance() {
    static Input& input = *new Input;
    return input;
}

void Input::add(Layer& layer) {
    if (!holds(m_layers, layer)) m_layers.emplace_back(&layer);
}

void Input::remove(Layer& layer) {
    drop(m_layers, layer);
    releaseClaims(layer);
    if (textFocus() == &layer) setTextFocus(nullptr);
}

void Input::releaseClaims(Layer& layer) {
    std::vector<Touch> cancelled;
    for (auto& [id, contact] : m_contacts) {
        if (drop(contact.claimants, layer)) cancelled.push_back(contact.touch);
    }
    for (const Touch& touch : cancelled) layer.onTouchCancelled(touch);
}

bool Input::isAccepting() const {
    const Director& director = Director::instance();
    return !director.isChangingScene() && !director.isInBackground();
}

std::vector<Ref<Layer>> Input::byTouchPriority() const {
    std::vector<Ref<Layer>> layers;
    for (const WeakRef<Layer>& layer : m_layers) {
        if (layer && listensToTouches(*layer.get())) layers.push_back(layer.lock());
    }
    std::ranges::sort(layers, {}, [](const Ref<Layer>& layer) {
        return std::tuple(layer->m_multiTouch, layer->m_touchPriority, ~layer->m_touchSerial);
    });
    return layers;
}

Layer* Input::layerAt(Vec2 location) const {
    if (!isAccepting()) return nullptr;
    for (Layer* layer : byTouchPriority()) {
        if (layer->wouldTakeTouch(location)) return layer;
    }
    return nullptr;
}

void Input::touchBegan(Vec2 location, int id) {
    finish(id, &Layer::onTouchCancelled);
    if (!isAccepting()) return;
    if (textFocus() && !textFocus()->containsWorldPoint(location)) setTextFocus(nullptr);

    const Touch touch{id, location, location, location};
    m_contacts[id].touch = touch;
    for (Layer* layer : byTouchPriority()) {
        if (!listensToTouches(*layer) || !layer->onTouchBegan(touch)) continue;
        const auto contact = m_contacts.find(id);
        if (contact != m_contacts.end() && listensToTouches(*layer)) {
            contact->second.claimants.emplace_back(layer);
        } else {
            layer->onTouchCancelled(touch);
        }
        if (layer->swallowsTouches() && !layer->isMultiTouch()) break;
    }
}

void Input::touchMoved(Vec2 location, int id) {
    if (!m_contacts.contains(id)) return;
    Touch& stored = m_contacts[id].touch;
    stored.previousLocation = std::exchange(stored.location, location);

    const Contact contact = m_contacts[id];
    for (const WeakRef<Layer>& claimant : contact.claimants) {
        const Ref<Layer> layer = claimant.lock();
        if (layer && m_contacts.contains(id) && holds(m_contacts[id].claimants, *layer))
            layer->onTouchMoved(contact.touch);
    }
}

void Input::touchEnded(Vec2 location, int id) {
    if (m_contacts.contains(id) && m_contacts[id].touch.location != location) touchMoved(location, id);
    finish(id, isAccepting() ? &Layer::onTouchEnded : &Layer::onTouchCancelled);
}

void Input::cancelTouch(int id) { finish(id, &Layer::onTouchCancelled); }

void Input::cancelTouches() {
    while (!m_contacts.empty()) finish(m_contacts.begin()->first, &Layer::onTouchCancelled);
}

// One claimant at a time, since each may cause the others to leave.
void Input::finish(int id, void (Layer::*handler)(const Touch&)) {
    while (m_contacts.contains(id) && !m_contacts[id].claimants.empty()) {
        Contact& contact = m_contacts[id];
        const Ref<Layer> layer = contact.claimants.front().lock();
        contact.claimants.erase(contact.claimants.begin());
        if (layer) (layer.get()->*handler)(Touch(contact.touch));
    }
    m_contacts.erase(id);
}

template <class Deliver>
void Input::forEachListener(bool (Layer::*listens)() const, Deliver deliver) {
    if (!isAccepting() || MessageBox::current() || isBusyIndicatorShown()) return;
    std::vector<Ref<Layer>> listeners;
    for (const WeakRef<Layer>& layer : m_layers) {
        if (layer && (layer.get()->*listens)()) listeners.push_back(layer.lock());
    }
    for (Layer* layer : listeners) {
        if (layer->isRunning()) deliver(*layer);
    }
}

void Input::backKey() {
    if (textFocus()) return setTextFocus(nullptr);
    forEachListener(&Layer::isKeypadEnabled, [](Layer& layer) { layer.onBackKey(); });
}

void Input::menuKey() {
    forEachListener(&Layer::isKeypadEnabled, [](Layer& layer) { layer.onMenuKey(); });
}

void Input::accelerate(const Acceleration& acceleration) {
    forEachListener(&Layer::isAccelerometerEnabled, [&](Layer& layer) { layer.onAccelerate(acceleration); });
}

void Input::insertText(std::string_view utf8) {
    if (const Ref<Layer> layer = m_textFocus.lock()) layer->onText(utf8);
}

void Input::deleteBackward() {
    if (const Ref<Layer> layer = m_textFocus.lock()) layer->onDeleteBackward();
}

void Input::returnKey() {
    if (const Ref<Layer> layer = m_textFocus.lock()) layer->onReturnKey();
}

void Input::setTextFocus(Layer* layer) {
    const Ref<Layer> previous = std::exchange(m_textFocus, layer).lock();
    if (previous && previous != layer) previous->onTextFocusLost();
}

}  // namespace engine

// Hands the host's touches, keys, text and tilt to the layers that asked for them.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {

class Layer;

// In world coordinates.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;

    Vec2 delta() const { return location - previousLocation; }
};

// In units of gravity.
struct Acceleration {
    double x = 0, y = 0, z = 0;
};

class Input {
public:
    static Input& instance();

    // In world coordinates: see Director::frameToWorld().
    void touchBegan(Vec2 location, int id = 0);
    void touchMoved(Vec2 location, int id = 0);
    void touchEnded(Vec2 location, int id = 0);
    void cancelTouch(int id);
    void cancelTouches();
    void backKey();
    void menuKey();
    void accelerate(const Acceleration& acceleration);

    // To the layer that has the text focus.
    void insertText(std::string_view utf8);
    void deleteBackward();
    void returnKey();
    // The host shows a keyboard while there is one.
    Layer* textFocus() const { return m_textFocus.get(); }
    void setTextFocus(Layer* layer);

    // The layer that a touch at this point would reach first among those that say they would take it.
    Layer* layerAt(Vec2 location) const;

private:
    friend class Layer;

    struct Contact {
        Touch touch;
        std::vector<WeakRef<Layer>> claimants;
    };

    void add(Layer& layer);
    void remove(Layer& layer);
    void releaseClaims(Layer& layer);
    bool isAccepting() const;
    std::vector<Ref<Layer>> byTouchPriority() const;
    void finish(int id, void (Layer::*handler)(const Touch&));
    template <class Deliver>
    void forEachListener(bool (Layer::*listens)() const, Deliver deliver);

    std::vector<WeakRef<Layer>> m_layers;  // that are running, in the order of entering
    std::map<int, Contact> m_contacts;
    WeakRef<Layer> m_textFocus;
};

}  // namespace engine

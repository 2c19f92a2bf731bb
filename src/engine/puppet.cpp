/*
 * Steps the director frame by frame, passes touches and keys to Input, and looks up nodes on
 * screen. Each gesture steps frames itself, so the game has run on by the time it returns. Lookups
 * share visibleNodes(), which walks the tree afresh on each call and returns plain pointers that
 * do not keep the nodes alive.
 */
#include "engine/puppet.h"

#include "engine/control_button.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/nine_slice.h"
#include "engine/sprite.h"
#include "engine/window.h"

namespace engine {
namespace {

void collectVisible(Node& node, std::vector<Node*>& found) {
    if (!node.isVisible()) return;
    found.push_back(&node);
    for (Node* child : node.children()) collectVisible(*child, found);
}

bool showsPicture(const Node& node, std::string_view ending) {
    const auto matches = [ending](const SpriteFrame* frame, const Texture* texture) {
        return (frame && frame->name().ends_with(ending)) || (texture && texture->path().ends_with(ending));
    };
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node))
        return matches(sprite->frame(), sprite->texture());
    const auto* box = dynamic_cast<const NineSlice*>(&node);
    return box && box->frame() && matches(box->frame(), box->frame()->texture());
}

bool showsPart(const Node& node, std::string_view part) {
    const auto* label = dynamic_cast<const Label*>(&node);
    return label && label->text().find(part) != std::string::npos;
}

Vec2 middleOf(const Node& node) { return node.convertToWorldSpace(node.contentSize().center()); }

// Asks Input which layer lies at the node's centre, so a node covered there by another layer does
// not count. An item is not the layer itself: the menu reached must name it.
bool isTappable(const Node& node) {
    const bool isItem = dynamic_cast<const MenuItem*>(&node) != nullptr;
    if (!isItem && !dynamic_cast<const ControlButton*>(&node)) return false;
    const Vec2 point = middleOf(node);
    if (!visibleRect().contains(point)) return false;
    const Layer* reached = Input::instance().layerAt(point);
    const auto* menu = dynamic_cast<const Menu*>(reached);
    return isItem ? menu && menu->itemAt(point) == &node : reached == &node;
}

}  // namespace

Puppet::Puppet() = default;
Puppet::~Puppet() = default;

void Puppet::step(int frames) {
    while (frames-- > 0) {
        Director::instance().step();
        if (afterStep) afterStep();
    }
}

void Puppet::wait(float seconds) { step(static_cast<int>(std::lround(seconds * kFramesPerSecond))); }

bool Puppet::waitUntil(const std::function<bool()>& condition, float seconds) {
    // The condition is tested before the first frame and after the last: two frames allow three
    // tests, and zero seconds one.
    for (long frames = std::lround(seconds * kFramesPerSecond); !condition(); step()) {
        if (frames-- <= 0) return false;
    }
    return true;
}

// With no frames to move, drag() skips its loop, and so the division by their number.
void Puppet::tap(Vec2 world) { drag(world, world, 0); }

bool Puppet::tap(const Node* node) {
    if (!node || !node->isRunning() || !node->isVisibleInTree()) return false;
    // True means only that a touch was made; something in front may take it.
    tap(middleOf(*node));
    return true;
}

void Puppet::drag(Vec2 from, Vec2 to, int frames) {
    Input& input = Input::instance();
    input.touchBegan(from);
    step();
    for (int frame = 1; frame <= frames; ++frame) {
        input.touchMoved(mix(from, to, static_cast<float>(frame) / frames));
        step();
    }
    input.touchEnded(to);
    step();
}

void Puppet::pressBack() {
    Input::instance().backKey();
    step();
}

void Puppet::type(std::string_view text) {
    Input::instance().insertText(text);
    step();
}

std::vector<Node*> Puppet::visibleNodes(Node* root) const {
    Director& director = Director::instance();
    std::vector<Node*> found;
    if (Node* top = root ? root : director.runningScene()) collectVisible(*top, found);
    // The overlay comes last, so that searches from the back meet it first.
    if (!root) collectVisible(director.overlay(), found);
    return found;
}

Node* Puppet::findNode(std::string_view what, Node* root) const {
    const auto isNamed = [](const Node& node, std::string_view name) { return node.name() == name; };
    const std::vector<Node*> nodes = visibleNodes(root);
    // The kind of match is the outer loop, so a name far back wins over a picture in front. The
    // plus turns the lambda into a function pointer, the type the other two have in the list.
    for (const auto matches : {+isNamed, showsPicture, showsPart}) {
        for (Node* node : nodes | std::views::reverse) {
            if (matches(*node, what)) return node;
        }
    }
    return nullptr;
}

bool Puppet::showsText(std::string_view part) const {
    return std::ranges::any_of(visibleNodes(nullptr),
                               [part](const Node* node) { return showsPart(*node, part); });
}

std::vector<Node*> Puppet::tappableButtons(Node* root) const {
    std::vector<Node*> nodes = visibleNodes(root);
    std::erase_if(nodes, [](const Node* node) { return !isTappable(*node); });
    return nodes;
}

// Unqualified, the name would find this method and call it without end.
bool Puppet::saveScreenshot(const std::string& path) { return engine::saveScreenshot(path); }

}  // namespace engine

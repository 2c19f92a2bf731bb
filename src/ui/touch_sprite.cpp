/*
 * Gives a sprite touch handling through a child TouchArea, and converts positions between the
 * coordinates of a parent and those of its surroundings. The area reports a touch through the
 * callback, while the press and release actions run only when the owner asks. The position methods
 * all rest on inPoints(), most of them by way of moveInto().
 */
#include "ui/touch_sprite.h"

#include "engine/log.h"
#include "ui/touch_area.h"

using namespace engine;

namespace {

constexpr int kFeedbackTag = 1;

Vec2 inPoints(const Node& node, Vec2 anchor) {
    return {node.contentSize().width * anchor.x, node.contentSize().height * anchor.y};
}

// Expects the node's position in the coordinates the parent itself is placed in. A parent of 100
// by 50, centred on (200, 100), turns (210, 100) into (60, 25), counted from its lower left
// corner. Scale and rotation do not enter the sum.
void moveInto(const Node& parent, Node& node) {
    node.setPosition(node.position() - parent.position() + inPoints(parent, parent.anchorPoint()));
}

}  // namespace

Ref<CSprite> CSprite::create(std::string_view file) {
    auto sprite = make<CSprite>();
    return sprite->initWithFile(file) ? sprite : nullptr;
}

void CSprite::setDefualtOption() {
    // The release ends at scale 1, whatever scale the sprite had before the press.
    m_pressAction = easeElasticOut(scaleTo(0.2f, 1.2f), 0.7f);
    m_releaseAction = easeElasticOut(scaleTo(0.2f, 1), 0.7f);
}

void CSprite::setTouchEnable(bool enabled) {
    m_touchEnabled = enabled;
    // The area is made once and stays when touches are disabled; its handler then refuses them. If
    // it has been removed from the sprite, a new one is made.
    if (!enabled || (m_touchArea && m_touchArea->parent() == this)) return;
    const auto area = make<ui::TouchArea>(false);
    area->began = [this](const Touch& touch) {
        if (!m_touchEnabled) return false;
        const Vec2 local = convertToNodeSpace(touch.location);
        const Rect box = boundingBox();
        logInfo("posx = %f,posy = %f", local.x, local.y);
        logInfo("posx = %f,posy = %f,width = %f,height = %f", box.x, box.y, box.width, box.height);
        if (!containsWorldPoint(touch.location)) return false;
        // Run as an action, the callback comes after the touch has been dealt with, and the
        // handler is looked up only then.
        runAction(call([this] { m_onTouch(); }));
        return true;
    };
    m_touchArea = addChild(area);
}

void CSprite::setTouchAction(const Ref<Action>& action) {
    if (action) m_pressAction = action;
}

void CSprite::setTouchActionReverse(const Ref<Action>& action) {
    if (action) m_releaseAction = action;
}

void CSprite::runFeedback(const Ref<Action>& action) {
    if (!m_touchEnabled) return;
    // Otherwise a press and a release could both be driving the scale.
    stopActionByTag(kFeedbackTag);
    runAction(action, kFeedbackTag);
}

void CSprite::addChildIgnoreParent(Node* node, std::optional<int> z, std::optional<int> tag) {
    // A node that is already a child has been converted before, and a second conversion would
    // shift it again.
    if (node->parent() != this) _setPositionForParent(addChild(node, z, tag));
}

void CSprite::_setPositionForParent(Node* node) const { moveInto(*this, *node); }

void CSprite::setPositionForParent() {
    if (parent()) moveInto(*parent(), *this);
}

void CSprite::setPositionForRootParent(const Node* root) {
    // Each step only adds a fixed offset, so going from the nearest ancestor upwards gives the
    // same sum as going down.
    for (const Node* above = parent(); above && above != root; above = above->parent())
        moveInto(*above, *this);
}

void CSprite::setAnchorPointWithoutPosition(Vec2 anchor) {
    // Must come before the anchor changes, since it needs the old one. At 100 by 50, going from
    // the centre to the lower left corner moves the position by (-50, -25).
    setPosition(position() - inPoints(*this, anchorPoint() - anchor));
    setAnchorPoint(anchor);
}

void CSprite::onEnter() {
    Sprite::onEnter();
    m_entryPosition = position();
}

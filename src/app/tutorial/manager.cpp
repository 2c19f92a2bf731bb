/*
 * Keeps a screen-sized texture as the mask and cuts holes by painting into it with an erasing
 * blend. Holes add up until the mask is filled again. The touch area is an empty child found by
 * its tag, independent of the holes, so a step has to set both.
 */
#include "app/tutorial/manager.h"

#include "engine/draw_node.h"

using namespace engine;

TutorialManager::TutorialManager()
    : m_mask(addAt(RenderTexture::create(winSize()), winSize().center(), kMaskDepth, kMaskTag)) {
    setTouchEnabled(true);
}

void TutorialManager::setClearRect(const Rect& rect) {
    const auto hole = DrawNode::create();
    hole->setBlendMode(BlendMode::Erase);
    hole->drawRect(rect, kWhite);
    m_mask->paint(*hole);
}

void TutorialManager::setClearSprite(Sprite& sprite) {
    // The sprite keeps this blend mode afterwards.
    sprite.setBlendMode(BlendMode::Erase);
    m_mask->paint(sprite);
}

void TutorialManager::setRectLine(const Rect& rect, Color4 color, float width, int tag) {
    const std::array<Vec2, 4> corners{
        {{rect.x, rect.y}, {rect.maxX(), rect.y}, {rect.maxX(), rect.maxY()}, {rect.x, rect.maxY()}}};
    addChild(DrawNode::create(), kMaskDepth, tag)->drawPolygon(corners, {0, 0, 0, 0}, width, color);
}

void TutorialManager::setTouchRectArea(const Rect& rect) {
    // Without this, two children would share the tag and a lookup could return the old area.
    removeChildByTag(kTouchAreaTag);
    addAt(Node::create(), rect.origin(), 0, kTouchAreaTag)->setContentSize({rect.width, rect.height});
}

void TutorialManager::setSpriteAnimation(const Ref<Action>& action, bool repeat, int tag) {
    if (Node* child = childByTag(tag)) child->runAction(repeat ? repeatForever(action) : action);
}

void TutorialManager::callBackEvent() {
    // Waiting a frame lets the calling step finish first, as the callback may remove this very
    // node.
    after(0, [ended = std::exchange(m_ended, {})] { ended(); });
}

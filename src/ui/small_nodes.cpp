/*
 * Sets up small display nodes: a clip area, a list that grows upwards, a particle effect and a
 * drawn circle.
 */
#include "ui/small_nodes.h"

#include "engine/director.h"
#include "engine/particles.h"

using namespace engine;

Ref<CVMClippingLayer> CVMClippingLayer::create(const Rect& rect) {
    auto layer = make<CVMClippingLayer>();
    layer->setClipRect(rect);
    return layer;
}

CVMList::CVMList(Size size) { addChild(CVMClippingLayer::create({{}, size})); }

// Items of heights 40 and 60 put the third one at y 100. The height is read once, so later
// resizing moves nothing.
void CVMList::InsertItem(const Ref<Node>& item) {
    addAt(item, {0, m_nextY})->setAnchorPoint(kAnchorBottomLeft);
    m_nextY += item->contentSize().height;
}

CVMParticleObject::CVMParticleObject() {
    ParticleConfig swirl = ParticleConfig::spiral();
    swirl.life = {4};
    addAt(ParticleSystem::create("common/gold_chip.png", swirl), winSize().center(), 10);
}

CircleNode::CircleNode() {
    constexpr Vec2 kCentre{100, 100};
    constexpr float kRadius = 10;
    constexpr int kSegments = 10;
    Vec2 from = kCentre;
    // The first pass draws a spoke from the centre to (110, 100); the ten after it draw chords of
    // 36 degrees that close the circle.
    for (int i = 0; i <= kSegments; ++i) {
        const float angle = toRadians(360.0f * i / kSegments);
        const Vec2 to = kCentre + Vec2{std::cos(angle), std::sin(angle)} * kRadius;
        drawSegment(std::exchange(from, to), to, 1, kRed);
    }
}

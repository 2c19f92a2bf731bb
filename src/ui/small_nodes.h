// Four small nodes: a clipped layer, a stack of items, a swirl of chips and a marker for debugging.
#pragma once

#include "engine/clipping.h"
#include "engine/draw_node.h"
#include "engine/log.h"
#include "engine/sprite.h"

class CVMClippingLayer : public engine::ClipRectNode {
public:
    ~CVMClippingLayer() override { engine::logInfo("~CVMClippingLayer()"); }
    static engine::Ref<CVMClippingLayer> create(const engine::Rect& rect);
};

class CVMList : public engine::Node {
public:
    ~CVMList() override { engine::logInfo("~CVMList()"); }
    static engine::Ref<CVMList> create(engine::Size size) { return engine::make<CVMList>(size); }

    explicit CVMList(engine::Size size);

    // Above the items before it.
    void InsertItem(const engine::Ref<engine::Node>& item);

private:
    float m_nextY = 0;
};

class CVMParticleObject : public engine::Sprite {
public:
    static engine::Ref<CVMParticleObject> create() { return engine::make<CVMParticleObject>(); }

    CVMParticleObject();
};

class CircleNode : public engine::DrawNode {
public:
    CircleNode();
};

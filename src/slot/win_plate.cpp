/*
 * Each draw measures the box around the counter's visible digits afresh and fits the plate to it,
 * so no change of the counter has to be reported. The plate is the counter's sibling, so both use
 * the parent's points.
 */
#include "slot/win_plate.h"

#include <algorithm>

#include "engine/sprite_frame.h"

using namespace engine;

CWinPlate* CWinPlate::placeUnder(CVMMoneyObject& counter) {
    const int z = counter.zOrder();
    auto* plate = counter.parent()->addChild(make<CWinPlate>(counter), z, kTag);
    counter.setZOrder(z);  // after the plate among its depth
    return plate;
}

CWinPlate::CWinPlate(CVMMoneyObject& counter)
    : NineSlice(SpriteFrame::create(kPicture)), m_counter(&counter) {
    follow();
}

Rect CWinPlate::digitsOf(const CVMMoneyObject& counter) {
    float left = 0, bottom = 0, right = 0, top = 0;
    // Without this flag the zeros above would count as an edge: digits spanning 10 to 40 would
    // measure from 0.
    bool any = false;
    for (const Ref<Node>& digit : counter.children()) {
        if (!digit->isVisible()) continue;
        const Rect box = digit->boundingBox();
        if (box.isEmpty()) continue;
        left = any ? std::min(left, box.x) : box.x;
        bottom = any ? std::min(bottom, box.y) : box.y;
        right = any ? std::max(right, box.maxX()) : box.maxX();
        top = any ? std::max(top, box.maxY()) : box.maxY();
        any = true;
    }
    if (!any) return {};
    return counter.toParent().apply(Rect{left, bottom, right - left, top - bottom});
}

void CWinPlate::follow() {
    const Rect digits = digitsOf(*m_counter);
    const bool shown = m_counter->isVisible() && !digits.isEmpty();
    setVisible(shown);
    if (!shown) return;
    setPosition(digits.center());
    // Digits of 100 by 30 give a plate of 132 by 42.
    setContentSize({digits.width + 2 * kMarginX, digits.height + 2 * kMarginY});
}

void CWinPlate::visit(Renderer& renderer, const Affine& parent) {
    // Comes before the visibility test, so that a hidden plate can show again.
    follow();
    if (isVisible()) NineSlice::visit(renderer, parent);
}

// A dark plate behind the win counter, so that its amount stays readable over the labels of the symbols and
// over the lines of a large win. It follows the counter's digits as they count, pulse and hide.
#pragma once

#include "engine/nine_slice.h"
#include "ui/money_object.h"

class CWinPlate : public engine::NineSlice {
public:
    static constexpr const char* kPicture = "common/slot/win_plate.png";
    // Among the machine's children; a machine whose cabinet has a plate of its own removes this one.
    static constexpr int kTag = 9'001;
    // Around the digits, in points of the counter's parent.
    static constexpr float kMarginX = 16;
    static constexpr float kMarginY = 6;

    // Puts one beside a counter that already has its parent and depth, and draws the counter over it.
    static CWinPlate* placeUnder(CVMMoneyObject& counter);

    explicit CWinPlate(CVMMoneyObject& counter);

    // What the counter's digits cover, in its parent's points; empty while it shows nothing.
    static engine::Rect digitsOf(const CVMMoneyObject& counter);

    // Takes the counter's place and size; drawing does it too.
    void follow();
    void visit(engine::Renderer& renderer, const engine::Affine& parent) override;

private:
    engine::Ref<CVMMoneyObject> m_counter;
};

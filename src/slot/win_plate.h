// A dark plate behind the win counter, so that its amount stays readable over the labels of the symbols and
// over the lines of a large win. It follows the counter's digits as they count, pulse and hide.
#pragma once

#include "engine/nine_slice.h"
#include "ui/money_object.h"

class CWinPlate : public engine::NineSlice {
public:
    static constexpr const char* kPicture = "common/slot/win_plate.png";
    // Around the digits, in points of the counter's parent.
    static constexpr float kMarginX = 16;
    static constexpr float kMarginY = 6;

    // Stands under `counter`: give it the counter's parent and depth, before the counter.
    static engine::Ref<CWinPlate> create(CVMMoneyObject& counter);

    explicit CWinPlate(CVMMoneyObject& counter);

    // What the counter's digits cover, in its parent's points; empty while it shows nothing.
    static engine::Rect digitsOf(const CVMMoneyObject& counter);

    // Takes the counter's place and size; drawing does it too.
    void follow();
    void visit(engine::Renderer& renderer, const engine::Affine& parent) override;

private:
    engine::Ref<CVMMoneyObject> m_counter;
};

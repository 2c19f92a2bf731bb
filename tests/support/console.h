// Where a machine's console puts its texts and controls.
#pragma once

#include <gtest/gtest.h>

#include "engine/node.h"
#include "slot/slot_base.h"
#include "ui/text.h"

namespace test {

// A node's lower left corner on the screen.
inline engine::Vec2 cornerOf(const engine::Node& node) {
    const engine::Rect box = node.worldBoundingBox();
    return {box.x, box.y};
}

// The line bet's, the total bet's and the jackpot's texts at their points.
inline void expectBetTextsAt(const CSlotBase& machine, engine::Vec2 lineBet, engine::Vec2 totalBet,
                             engine::Vec2 jackpot) {
    EXPECT_EQ(machine.m_LineBetText->position(), lineBet);
    EXPECT_EQ(machine.m_TotalBetText->position(), totalBet);
    EXPECT_EQ(machine.m_JackpotText->position(), jackpot);
}

// The bet and jackpot texts hidden, as digits of the title's stand in for them, in that size and colour.
inline void expectBetTextsHidden(const CSlotBase& machine, int size, engine::Color color) {
    for (const CVMText* text : {machine.m_JackpotText, machine.m_LineBetText, machine.m_TotalBetText}) {
        EXPECT_FALSE(text->isVisible());
        EXPECT_EQ(text->label()->fontSize(), size);
        EXPECT_EQ(text->label()->color(), color);
    }
}

}  // namespace test

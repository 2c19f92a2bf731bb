// Where a machine's console puts its texts and controls.
#pragma once

#include <gtest/gtest.h>

#include "engine/node.h"
#include "slot/slot_base.h"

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

}  // namespace test

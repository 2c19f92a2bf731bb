// Where a bet list writes its entries' bets.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "slot/bet_list.h"
#include "ui/text.h"

namespace test {

// How far above its entry's middle the first entry's bet is written (below it when negative).
inline float betTextRise(const CSlotBetList& list) {
    const engine::Node* entry = list.Item(0);
    const auto& children = entry->children();
    const auto text = std::ranges::find_if(
        children, [](const auto& child) { return dynamic_cast<const CVMText*>(child.get()) != nullptr; });
    EXPECT_NE(text, children.end());
    return text == children.end() ? 0 : (*text)->position().y - entry->contentSize().height / 2;
}

}  // namespace test

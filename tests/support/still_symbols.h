// A symbol that stands as its still picture over its animation file, which shows only while it plays.
#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "engine/animation.h"
#include "engine/sprite.h"
#include "slot/icons.h"

namespace test {

// `picture` is the still's path from the title's folder on, without ".png". Starts the icon's animation.
inline void expectStillOverItsAnimation(CSlotIcon& icon, const std::string& picture) {
    ASSERT_NE(dynamic_cast<const CSlotIconCcbi2Sprite*>(&icon), nullptr);
    const auto* file = icon.childByTag<engine::Animation>(CSlotIconCcbi::kAnimationTag);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->isLoaded());
    EXPECT_FALSE(file->isVisible());
    const bool shown = std::ranges::any_of(icon.children(), [&](const auto& child) {
        const auto* still = dynamic_cast<const engine::Sprite*>(child.get());
        return still && still->isVisible() && still->texture() &&
               still->texture()->path().ends_with("/" + picture + ".png");
    });
    EXPECT_TRUE(shown);
    icon.StartAnimation();
    EXPECT_TRUE(file->isVisible());
}

}  // namespace test

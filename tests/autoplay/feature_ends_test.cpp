// A feature's last picture is taken when play is done with it, and the one after it shows the game that
// follows.
#include "tools/autoplay/feature_ends.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Features = std::vector<std::pair<std::uint64_t, std::string>>;  // from this frame on, this feature

// Plays `features` frame by frame, at rest from `restFrom`; each look is as wide as its frame plus one.
std::map<std::string, int> framesSaved(const Features& features, std::uint64_t restFrom,
                                       std::uint64_t lastFrame) {
    std::map<std::string, int> saved;
    std::uint64_t frame = 0;
    autoplay::FeatureEnds ends(
        "base", [&] { return engine::Image(static_cast<int>(frame) + 1, 1); },
        [&](const std::string& name, const engine::Image& look) { saved[name] = look.width() - 1; });
    std::string feature;
    for (std::size_t next = 0; frame <= lastFrame; ++frame) {
        if (next < features.size() && features[next].first == frame) feature = features[next++].second;
        ends.watch(frame, feature, frame >= restFrom);
    }
    ends.finish();
    return saved;
}

TEST(FeatureEnds, AFeatureIsOverWhenPlayIsDoneWithItNotWhenItHandsOver) {
    // An infection inside free spins: the free spins go on after it.
    const auto inside = framesSaved(
        {{0, "base"}, {10, "free_spins"}, {50, "infection"}, {80, "free_spins"}, {300, "base"}}, 310, 400);
    EXPECT_EQ(inside.at("infection_end"), 74);
    EXPECT_EQ(inside.at("infection_after_end"), 200);  // free spins going on
    EXPECT_GE(inside.at("free_spins_end"), 290);
    EXPECT_EQ(inside.at("free_spins_after_end"), 310);  // the base game, at rest
    EXPECT_EQ(inside.size(), 4u);

    // An intro that hands over to free spins for good: its picture after is the free spins' start.
    const auto chain = framesSaved({{0, "base"}, {10, "intro"}, {40, "free_spins"}, {300, "base"}}, 305, 400);
    EXPECT_EQ(chain.at("intro_end"), 34);
    EXPECT_EQ(chain.at("intro_after_end"), 160);
    EXPECT_GE(chain.at("free_spins_end"), 290);
    EXPECT_EQ(chain.at("free_spins_after_end"), 305);
}

}  // namespace

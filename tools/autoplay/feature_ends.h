// The last sight of each feature and the game right after it, for autoplay's pictures.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/image.h"

namespace autoplay {

// The screen is kept while a feature lasts, and its last look saved as FEATURE_end once the feature is over;
// FEATURE_after_end is the game a moment later, or at rest if that comes first. A feature that starts another
// inside it (free spins whose spin starts an infection) is not over when it hands over: if play comes back to
// it, it goes on, and it is over only when play leaves it for the base game or for good. Each feature's first
// time only.
class FeatureEnds {
public:
    static constexpr std::uint64_t kFramesBetweenLooks = 8;
    static constexpr std::uint64_t kFramesAfterEnd = 120;

    using Look = std::function<engine::Image()>;
    using Save = std::function<void(const std::string& name, const engine::Image& look)>;

    FeatureEnds(std::string baseGame, Look look, Save save)
        : m_baseGame(std::move(baseGame)),
          m_feature(m_baseGame),
          m_look(std::move(look)),
          m_save(std::move(save)) {}

    // The feature under way at `frame`, and whether the game is at rest.
    void watch(std::uint64_t frame, const std::string& feature, bool atRest);
    // The run stops: what was left of features is saved as it stands.
    void finish();

private:
    struct Left {
        std::string name;
        engine::Image last;
        std::uint64_t afterDue = 0;
        std::optional<engine::Image> after;
        bool over = false;
    };

    void save(const Left& left);

    const std::string m_baseGame;
    std::string m_feature;
    Look m_look;
    Save m_save;
    engine::Image m_lastLook;
    std::uint64_t m_lastLookAt = 0;
    std::vector<Left> m_left;  // in the order play left them
    std::set<std::string> m_endsTaken;
};

}  // namespace autoplay

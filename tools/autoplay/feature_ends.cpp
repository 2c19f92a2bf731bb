/*
 * Keeps a recent picture of the feature under way, and moves it to a list when play goes
 * elsewhere. watch() adds a second picture to each listed feature, and saves it once it has both
 * that picture and the mark of being over. finish() saves the rest as they are.
 */
#include "tools/autoplay/feature_ends.h"

#include <algorithm>

namespace autoplay {

void FeatureEnds::watch(std::uint64_t frame, const std::string& feature, bool atRest) {
    if (feature != m_feature) {
        if (!m_lastLook.empty())
            m_left.push_back(
                {.name = m_feature, .last = std::move(m_lastLook), .afterDue = frame + kFramesAfterEnd});
        // Back in a feature that was left: it goes on, and what started inside it is over.
        const auto back = std::ranges::find_if(
            m_left, [&](const Left& left) { return !left.over && left.name == feature; });
        // With A and then B left, a return to A ends B alone; the base game ends both, and a new
        // feature ends neither.
        const auto over = back != m_left.end()    ? back + 1
                          : feature == m_baseGame ? m_left.begin()
                                                  : m_left.end();
        for (auto left = over; left != m_left.end(); ++left) {
            left->over = true;
            m_endsTaken.insert(left->name);
        }
        if (back != m_left.end()) m_left.erase(back);
        m_lastLook = {};
        m_feature = feature;
    }
    for (Left& left : m_left) {
        if (!left.after && (frame >= left.afterDue || atRest)) left.after = m_look();
    }
    std::erase_if(m_left, [&](const Left& left) {
        if (!left.over || !left.after) return false;
        save(left);
        return true;
    });
    // Without a look taken here, m_lastLook stays empty, so leaving the base game or a finished
    // feature lists nothing.
    if (m_feature == m_baseGame || m_endsTaken.contains(m_feature)) return;
    if (m_lastLook.empty() || frame - m_lastLookAt >= kFramesBetweenLooks) {
        m_lastLook = m_look();
        m_lastLookAt = frame;
    }
}

void FeatureEnds::finish() {
    for (const Left& left : m_left) save(left);
    m_left.clear();
}

void FeatureEnds::save(const Left& left) {
    m_save(left.name + "_end", left.last);
    if (left.after) m_save(left.name + "_after_end", *left.after);
}

}  // namespace autoplay

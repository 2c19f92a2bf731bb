// Which of two nodes of one scene is drawn over the other.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/node.h"

namespace test {

// Whether `over` is drawn after `under`: where their branches part, the later child is drawn later; a node
// is drawn over its parent.
inline bool drawnOver(const engine::Node& over, const engine::Node& under) {
    std::vector<const engine::Node*> overPath, underPath;
    for (const engine::Node* node = &over; node; node = node->parent())
        overPath.insert(overPath.begin(), node);
    for (const engine::Node* node = &under; node; node = node->parent())
        underPath.insert(underPath.begin(), node);
    std::size_t depth = 0;
    while (depth < overPath.size() && depth < underPath.size() && overPath[depth] == underPath[depth])
        ++depth;
    if (depth == 0 || depth == overPath.size() || depth == underPath.size()) return depth == underPath.size();
    const auto children = overPath[depth - 1]->children();
    const auto indexOf = [&](const engine::Node* child) {
        return std::ranges::find(children, child, [](const auto& c) { return c.get(); }) - children.begin();
    };
    return indexOf(overPath[depth]) > indexOf(underPath[depth]);
}

}  // namespace test

// Draw order in a scene: children are kept in draw order, bottom first, and a node is drawn over its parent.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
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

// The place of the first child of `parent` that `found` accepts, or -1 when there is none.
inline std::ptrdiff_t drawPlace(const engine::Node& parent,
                                const std::function<bool(const engine::Node*)>& found) {
    const auto children = parent.children();
    const auto at = std::ranges::find_if(children, [&](const auto& child) { return found(child.get()); });
    return at == children.end() ? -1 : at - children.begin();
}

inline std::ptrdiff_t drawPlace(const engine::Node& parent, const engine::Node* node) {
    return drawPlace(parent, [node](const engine::Node* child) { return child == node; });
}

}  // namespace test

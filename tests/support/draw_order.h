// Where a node draws among its siblings: children are kept in draw order, bottom first.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>

#include "engine/node.h"

namespace test {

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

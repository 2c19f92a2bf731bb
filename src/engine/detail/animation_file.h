// An animation file as parsed, shared by all the animations made from it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation.h"

namespace engine::detail {

// One property of one node over one timeline.
struct Track {
    std::string timeline;
    std::function<void(Node&, float seconds)> apply;
    std::function<void(Node&)> restore;  // to the value that the file gives the node
};

struct NodeRecipe {
    std::function<Ref<Node>()> create;  // empty for a plain node
    std::vector<std::function<void(Node&)>> settings;
    std::vector<Track> tracks;
    std::vector<NodeRecipe> children;
};

struct Timeline {
    std::string name;
    float duration = 0;
    bool loops = false;
    std::string next;
};

struct AnimationFile {
    std::vector<Timeline> timelines;
    std::string autoplay;
    NodeRecipe root;

    // Null, and reported, when it is missing or corrupt.
    static std::shared_ptr<const AnimationFile> read(const std::string& path,
                                                     const AnimationOptions& options);

    const Timeline* find(std::string_view timeline) const;
};

}  // namespace engine::detail

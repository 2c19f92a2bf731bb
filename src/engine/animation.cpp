/*
 * Turns a parsed animation file into a tree of nodes and plays its timelines on them. The
 * constructor loads the file through a shared cache and lets Rig build the nodes, noting which
 * track moves which node. Playing selects the tracks of one timeline and sets its first pose;
 * update then poses them frame by frame until finishRound repeats the timeline, moves on to the
 * next or stops, and runs the callbacks.
 */
#include "engine/animation.h"

#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "engine/clock.h"
#include "engine/detail/animation_file.h"
#include "engine/files.h"

namespace engine {
namespace {

using detail::AnimationFile;
using detail::NodeRecipe;
using detail::Timeline;
using detail::Track;

// Forgives the rounding of key times, which would otherwise cost a frame.
constexpr float kTolerance = 1e-4f;

auto& cache() {
    static std::map<std::tuple<std::string, std::string, float>, std::shared_ptr<const AnimationFile>> files;
    return files;
}

std::shared_ptr<const AnimationFile> load(std::string_view name, const AnimationOptions& options) {
    // The options are part of the key because they go into the reading. A null result is not taken
    // as a hit, so the next call reads again.
    auto& file = cache()[{std::string(name), options.rootFolder, options.resolutionScale}];
    if (file) return file;

    std::string path(name);
    if (!path.ends_with(".ccbi") && !path.ends_with(".gaf")) path += ".ccbi";
    const std::string rooted = std::filesystem::path(options.rootFolder) / path;
    return file = AnimationFile::read(Files::instance().exists(rooted) ? rooted : path, options);
}

}  // namespace

// A file's tracks, tied to the nodes of one animation.
struct Animation::Rig {
    struct Binding {
        // Weak, because a node can be removed from the tree while the timelines still play; select
        // and pose skip those that are gone.
        WeakRef<Node> node;
        // Points into the recipes of `file`, which Rig must therefore hold even after purgeCache.
        const Track* track;
    };

    std::shared_ptr<const AnimationFile> file;
    std::vector<Binding> bindings;
    std::vector<Binding> moving;  // those of the running timeline
    const Timeline* timeline = nullptr;

    void dress(Node& node, const NodeRecipe& recipe) {
        for (const auto& setting : recipe.settings) setting(node);
        for (const Track& track : recipe.tracks) bindings.push_back({&node, &track});
        for (const NodeRecipe& child : recipe.children) node.addChild(build(child));
    }

    Ref<Node> build(const NodeRecipe& recipe) {
        Ref<Node> node = recipe.create ? recipe.create() : Node::create();
        dress(*node, recipe);
        return node;
    }

    // Tracks of other timelines are restored first, so that what they changed does not linger. The
    // caller must pose afterwards, or a property shared with the new timeline would keep its
    // restored value. An unknown name leaves the nodes as they are.
    void select(std::string_view name) {
        const Timeline* previous = std::exchange(timeline, file ? file->find(name) : nullptr);
        if (timeline == previous) return;
        if (timeline) {
            for (const auto& [node, track] : bindings) {
                if (node && track->timeline != name) track->restore(*node.get());
            }
        }
        moving.clear();
        std::ranges::copy_if(bindings, std::back_inserter(moving),
                             [name](const Binding& binding) { return binding.track->timeline == name; });
    }

    void pose(float seconds) const {
        for (const auto& [node, track] : moving) {
            if (node) track->apply(*node.get(), seconds + kTolerance);
        }
    }
};

Ref<Animation> Animation::create(std::string_view path, const AnimationOptions& options) {
    return make<Animation>(path, options);
}

void Animation::purgeCache() { cache().clear(); }

Animation::Animation(std::string_view path, const AnimationOptions& options)
    : m_rig(std::make_unique<Rig>()) {
    // The paths being built at this moment. A file nested in itself would otherwise build without
    // end; the inner one stays an empty node, and only the outer one takes the entry out again.
    static std::set<std::string> underConstruction;
    const auto [entry, isFirst] = underConstruction.emplace(path);
    if (!isFirst) {
        Files::instance().reportMissing(path, "it contains itself");
        return;
    }
    if ((m_rig->file = load(path, options))) {
        const NodeRecipe& root = m_rig->file->root;
        // A root that makes its own kind of node becomes a child; otherwise this node takes on the
        // root's settings, tracks and children.
        if (root.create) {
            addChild(m_rig->build(root));
        } else {
            m_rig->dress(*this, root);
        }
        if (!m_rig->file->autoplay.empty()) play(m_rig->file->autoplay);
    }
    underConstruction.erase(entry);
}

Animation::~Animation() = default;

void Animation::play(std::string_view timeline) { play(timeline, nullptr); }

void Animation::play(std::string_view timeline, Callback<> ended) {
    // Replaces the callback of an ending still awaited, which is then not called.
    m_onThisEnd = std::move(ended);
    start(timeline, false);
}

void Animation::loop(std::string_view timeline) {
    m_onThisEnd = nullptr;
    start(timeline, true);
}

void Animation::playAndRemove(std::string_view timeline) {
    play(timeline, [this] { removeFromParent(); });
}

void Animation::stop() {
    m_timeline.clear();
    m_onThisEnd = nullptr;
    unscheduleUpdate();
}

bool Animation::isLoaded() const { return m_rig->file != nullptr; }

bool Animation::hasTimeline(std::string_view timeline) const {
    return isLoaded() && m_rig->file->find(timeline);
}

float Animation::duration(std::string_view timeline) const {
    return hasTimeline(timeline) ? m_rig->file->find(timeline)->duration : 0;
}

void Animation::start(std::string_view timeline, bool looping) {
    m_rig->select(timeline);
    // Sets the first pose at once instead of waiting for the next update.
    m_rig->pose(0);
    m_looping = m_rig->timeline && (looping || m_rig->timeline->loops);
    m_timeline = timeline;
    m_frame = 0;
    scheduleUpdate();
}

void Animation::update(float) {
    const float length = m_rig->timeline ? m_rig->timeline->duration : 0;
    // Time is counted in frames, not summed from the argument, so rounding does not build up. An
    // unknown timeline has length 0 and ends in its first update.
    const float seconds = ++m_frame * kFrameSeconds;
    m_rig->pose(std::min(seconds, length));
    if (seconds + kTolerance >= length) finishRound();
}

// What follows is settled first, so that the callbacks are free to play something else.
void Animation::finishRound() {
    // Copied because start and stop overwrite the name. The callback is taken out too, so a
    // looping timeline calls it after the first round only.
    const std::string ended = m_timeline;
    const Callback<> once = std::exchange(m_onThisEnd, nullptr);
    if (m_looping) {
        m_frame = 0;
    } else if (m_rig->timeline && !m_rig->timeline->next.empty()) {
        start(m_rig->timeline->next, false);
    } else {
        stop();
    }
    m_onEveryEnd(ended);
    // Last, and from a local, because the callback may remove this node, as playAndRemove does.
    once();
}

}  // namespace engine

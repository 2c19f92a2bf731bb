// Animation files (docs/animation-format.md): a tree of tagged nodes and the named timelines that move them.
//
//     addAt(Animation::create("intro.ccbi"), centre)->play({this, &CHarbour::OnIntroEnd});
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/node.h"

namespace engine {

struct AnimationOptions {
    std::string rootFolder;     // where the file and its pictures are looked for first
    float resolutionScale = 1;  // multiplies the file's positions and sizes, not its pictures
};

// The root of the file's tree: its tagged children are this node's.
class Animation : public Node {
public:
    static constexpr std::string_view kDefaultTimeline = "Default Timeline";

    // ".ccbi" may be left off. Never null: a missing or corrupt file is logged and counted, and gives an
    // empty node. The file's autoplay timeline, if it names one, is already playing.
    static Ref<Animation> create(std::string_view path, const AnimationOptions& options = {});
    // Frees the parsed files; live animations keep theirs.
    static void purgeCache();

    Animation(std::string_view path, const AnimationOptions& options);
    ~Animation() override;

    // From its start. A timeline that the file lacks ends in the next frame, so nothing waits for ever.
    void play(std::string_view timeline = kDefaultTimeline);
    // The same, with a callback for this one ending only. A looping timeline ends with each round.
    void play(std::string_view timeline, Callback<> ended);
    void play(Callback<> ended) { play(kDefaultTimeline, std::move(ended)); }
    // Over and over, whatever the file says.
    void loop(std::string_view timeline = kDefaultTimeline);
    void playAndRemove(std::string_view timeline = kDefaultTimeline);
    // Leaves the nodes as they are.
    void stop();
    // Called whenever a timeline ends, with its name.
    void setEndCallback(Callback<const std::string&> callback) { m_onEveryEnd = std::move(callback); }

    bool isLoaded() const;
    bool hasTimeline(std::string_view timeline) const;
    // 0 for one that the file lacks.
    float duration(std::string_view timeline = kDefaultTimeline) const;
    // Empty when none is playing.
    const std::string& runningTimeline() const { return m_timeline; }
    bool isPlaying() const { return !m_timeline.empty(); }

    void update(float dt) override;

private:
    struct Rig;

    void start(std::string_view timeline, bool looping);
    void finishRound();

    std::unique_ptr<Rig> m_rig;
    std::string m_timeline;
    int m_frame = 0;
    bool m_looping = false;
    Callback<> m_onThisEnd;
    Callback<const std::string&> m_onEveryEnd;
};

}  // namespace engine

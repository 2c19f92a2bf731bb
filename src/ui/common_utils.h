// What all screens share: the design resolution, layout conversions, whole-tree switches, hit tests, small
// string functions and frame animations.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"

class CommonUtils {
public:
    using Action = engine::Ref<engine::Action>;
    using Node = engine::Node;
    using Vec2 = engine::Vec2;

    static constexpr engine::Size kDesignSize{1136, 640};
    static constexpr int kForever = -1;

    CommonUtils() = delete;

    // Layout

    // By the frame's aspect ratio.
    static void setDesignResolution();
    // From the design size to the window.
    static float getConvertScale();
    static Vec2 convertCenter(Vec2 point);
    // Keeps the point's distance from the nearer edges.
    static Vec2 convertForCenter(Vec2 point);
    // The centre of a node whose top left corner lies at `point`, counted from the window's top left.
    static Vec2 convertGuidePoint(const Node* node, Vec2 point);
    static Vec2 convertGuideParentsForPoint(const Node* parent, const Node* child, const Node* node,
                                            Vec2 point);
    static Vec2 convertGuideCenterPoint(const Node* node, Vec2 point);

    // The tree. A null node is ignored.

    // Switches the touches of every layer, menu and button in the subtree.
    static void setTouchControl(Node* node, bool on);
    // Follows a path of tags; null when a step is missing. A negative tag ends the path.
    template <class T = Node, class... Tags>
    static T* getChildByTag(Node* node, int tag, Tags... more) {
        return dynamic_cast<T*>(followTags(node, {tag, static_cast<int>(more)...}));
    }
    // Ends the node's actions and schedules, removes its children, and frees the textures that only they
    // used.
    static void removeAllchildren(Node* node);
    // A delayed call, as an action of the target with this tag.
    template <class Target, class Function>
    static void performSelector(Target* target, Function function, float delay, int tag = Node::kNoTag) {
        target->runAction(engine::sequence(engine::delay(delay), engine::call(target, function)), tag);
    }
    template <class Target, class Function, class Data>
    static void performSelector(Target* target, Function function, Data data, float delay, int tag) {
        performSelector(
            target, [=]() mutable { engine::invokeOn(target, function, target, data); }, delay, tag);
    }
    static void performSelectorCancel(Node* target, int tag) { target->stopActionByTag(tag); }

    // Hit tests

    // In the parent's coordinates, whatever its scale and rotation.
    static engine::Rect rect(const Node* node);
    // With `move`, a hit brings the node's centre under the point.
    static bool hitTestPoint(Node* node, Vec2 world, bool move = false);
    static bool hitTestObjects(const Node* a, const Node* b);
    // The point is in the parent's coordinates; `band` widens and heightens the node.
    static bool containRect(const Node* node, Vec2 point, float band = 0);
    static bool containPointWithBand(Vec2 centre, Vec2 point, float band);

    // Strings

    static std::string MakeStringSpace(int count);
    static std::string getStringMerge(std::string_view a, std::string_view b);
    static std::string getStringMerge(std::string_view a, int number, std::string_view b = {});
    static std::string getStringFormatInteger(const char* format, int number);
    static std::string getStringFormatString(const char* format, const std::string& text);
    // The first token or the one that ends the text, or the n-th counting from 1; "error" for none.
    static std::string stringTokenizer(std::string_view text, std::string_view delimiters, bool first);
    static std::string stringTokenizer(std::string_view text, std::string_view delimiters, int n);
    // Keeps empty pieces, except one at the very end.
    static std::vector<std::string> stringSplit(const std::string& text, char separator);

    // Animations of picture files. `repeat` may be kForever, and then there is no call.

    static Action getAnimation(float delayPerFrame, const std::vector<std::string>& files);
    // Calls `done` after the last round.
    static Action getSeqAction(int repeat, float delayPerFrame, const std::vector<std::string>& files,
                               engine::Callback<Node*> done = {});
    // Waits `delay` after each animation, and calls `done` after every round.
    static Action getAnimations(int repeat, float delay, const engine::Actions& animations,
                                engine::Callback<Node*> done = {});

private:
    static Node* followTags(Node* node, std::initializer_list<int> tags);
};

// Plays the game from code, as a person would: for tests and autoplay, in stepped mode.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/director.h"

namespace engine {

class Puppet {
public:
    Puppet();
    virtual ~Puppet();

    void step(int frames = 1);
    void wait(float seconds);
    // False if that much game time passes first.
    bool waitUntil(const std::function<bool()>& condition, float seconds = 30);

    // Real touches, through Input; a frame passes with the finger down and one after it.
    void tap(Vec2 world);
    // At its centre. False, and nothing is touched, if it is null, hidden or not in the running scene.
    bool tap(const Node* node);
    void drag(Vec2 from, Vec2 to, int frames = 10);
    void pressBack();
    void type(std::string_view text);

    // The visible nodes of the scene and the overlay (or under `root`) that are a T, in drawing order.
    template <class T>
    std::vector<T*> findAll(Node* root = nullptr) const {
        std::vector<T*> found;
        for (Node* node : visibleNodes(root)) {
            if (auto* match = dynamic_cast<T*>(node)) found.push_back(match);
        }
        return found;
    }
    // The frontmost of them, or null.
    template <class T>
    T* find(Node* root = nullptr) const {
        const std::vector<T*> found = findAll<T>(root);
        return found.empty() ? nullptr : found.back();
    }
    // The frontmost visible node with that name, or else that shows a picture whose path or frame name ends
    // so, or else a label that contains it: tap(findNode("btn_close.png")).
    Node* findNode(std::string_view what, Node* root = nullptr) const;
    bool showsText(std::string_view part) const;
    // The menu items and control buttons that a tap on their centre would reach just now, in drawing order.
    std::vector<Node*> tappableButtons(Node* root = nullptr) const;

    // Works with or without a window.
    bool saveScreenshot(const std::string& path);

    // Called after every frame that this puppet steps.
    std::function<void()> afterStep;

private:
    std::vector<Node*> visibleNodes(Node* root) const;
};

}  // namespace engine

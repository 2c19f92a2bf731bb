// Finds its way around the running app by tapping. What doesn't come about in time throws Stuck.
#pragma once

#include <stdexcept>

#include "engine/puppet.h"
#include "ui/popup_kind.h"

class CPopupBase;

namespace autoplay {

struct Stuck : std::runtime_error {
    using runtime_error::runtime_error;
};

class Navigator : public engine::Puppet {
public:
    // `what` completes "gave up waiting for …".
    void await(const std::string& what, const std::function<bool()>& condition, float seconds = 30);
    // Waits for a scene that holds a T, and for the end of its fade.
    template <class T>
    T& awaitScene(const std::string& what, float seconds = 60) {
        await(
            what, [this] { return !engine::Director::instance().isChangingScene() && inScene<T>(); },
            seconds);
        return *inScene<T>();
    }
    // Waits until it is the top popup and has come to rest.
    CPopupBase& awaitPopup(PopupKind kind);
    // Waits for what findNode() finds by that, and taps it.
    void tapOn(const std::string& what);

    // Waits for the lobby's moving strip to bring a T to the middle, and taps it.
    template <class T>
    void tapInStrip() {
        T* button = nullptr;
        await("the strip", [&] {
            for (T* copy : findAll<T>()) {
                if (std::abs(copy->worldBoundingBox().center().x - engine::winSize().width / 2) < 60)
                    button = copy;
            }
            return button != nullptr;
        });
        tap(button);
    }

    // Starts the app, and taps the guest button unless the app remembers that choice. Ends in the lobby, with
    // whatever popups greet the player still to come.
    void signIn();
    // Dismisses popups until none has opened for a few seconds.
    void closePopups();
    // From the lobby: downloads the machine if need be, and ends in its scene.
    void enterMachine(int gameType);
    // From a machine, past whatever popups it shows.
    void returnToLobby();
    // Until the server has answered every request.
    void awaitReplies();

    // The running scene's own child of that type, or null.
    template <class T>
    static T* inScene() {
        const engine::Scene* scene = engine::Director::instance().runningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->children()) {
            if (auto* match = dynamic_cast<T*>(child)) return match;
        }
        return nullptr;
    }

private:
    void tapVideoPoker(int game);
    void dismiss(CPopupBase& popup, int attempt);
};

}  // namespace autoplay

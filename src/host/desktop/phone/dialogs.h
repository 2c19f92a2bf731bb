// The stand-in for what a phone shows over the game: alerts, the busy indicator, the quit question, other
// apps and the photo picker.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "host/desktop/phone/service.h"

namespace desktop {

// Shows a message with an OK button over the game, from any thread.
void alert(Text title, Text message);

class Dialogs {
public:
    explicit Dialogs(MethodTable& table);

    // Gets http and https addresses only. Without one, the address is shown in an alert.
    std::function<void(Text url)> browser;
    Outcome photoPicker = Outcome::Succeed;
    // The file content that the picker hands over; while empty, it draws a new portrait each time.
    std::string photo;

private:
    void setBusy(bool busy);
    void openUrl(Text url) const;
    void pickPhoto();

    const std::thread::id m_mainThread = std::this_thread::get_id();
    std::atomic<bool> m_busy = false;
    int m_portraitsDrawn = 0;
};

}  // namespace desktop

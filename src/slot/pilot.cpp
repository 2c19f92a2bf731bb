#include "slot/pilot.h"

#include "ui/popup_manager.h"

namespace slot {
namespace {

constexpr int kFramesBetweenMoves = 4;

// The buttons that carry on playing, by their pictures, the most harmless first.
constexpr std::array kAnswers{"btn_continue.png", "btn_play.png", "btn_ok.png", "btn_return.png",
                              "btn_close.png"};
constexpr const char* kRecommendedPackage = "btn_usd.png";

}  // namespace

bool Pilot::startSpin() {
    const int before = m_room.m_SpinsPaidFor;
    m_tapsToStart = 0;
    return playUntil([&] {
        if (m_room.m_SpinsPaidFor == before && m_room.IsAtRest()) {
            m_puppet.tap(m_room.SpinButton());
            ++m_tapsToStart;
        }
        return m_room.m_SpinsPaidFor != before;
    });
}

bool Pilot::playOut() {
    return playUntil([this] { return m_room.IsAtRest(); });
}

bool Pilot::playUntil(const std::function<bool()>& done) {
    const auto& director = engine::Director::instance();
    constexpr auto kFrames = static_cast<std::uint64_t>(kPatience * engine::kFramesPerSecond);
    std::uint64_t deadline = director.frameCount() + kFrames;
    // Free spins are progress, but endless paid ones are not.
    for (int freeSpins = m_room.m_FreeSpinLeft; !done(); move()) {
        if (m_room.m_FreeSpinLeft < freeSpins) deadline = director.frameCount() + kFrames;
        freeSpins = m_room.m_FreeSpinLeft;
        if (director.frameCount() > deadline) return false;
    }
    return true;
}

void Pilot::move() {
    if (onLook) onLook();
    if (m_room.CheckPopupList()) {
        if (answerPopup()) return;
    } else if (const auto point = m_room.FeatureTap()) {
        m_puppet.tap(*point);
    } else if (m_stopsAutoPlay && m_room.m_IsAuto && m_room.IsBusy()) {
        // Free spins run on automatically, with the switch disabled.
        const engine::MenuItem* button = m_room.AutoButton();
        if (button && button->isEnabled()) m_puppet.tap(button);
    }
    m_puppet.step(kFramesBetweenMoves);
}

bool Pilot::answerPopup() {
    CPopupBase* popup = ui::popupManager().top();
    if (!popup) return false;
    if (m_storeConsent && popup->GetKind() == PopupKind::Recommand) return buyRecommendation();
    const std::vector<engine::Node*> buttons = m_puppet.tappableButtons(popup);
    for (const char* answer : kAnswers) {
        for (engine::Node* button : buttons) {
            if (m_puppet.findNode(answer, button)) return m_puppet.tap(button);
        }
    }
    return !buttons.empty() && m_puppet.tap(buttons.back());
}

// The popup waits for the package on offer, then for the store, then shows the order and closes by itself.
bool Pilot::buyRecommendation() {
    if (engine::Node* consent = m_puppet.findNode(*m_storeConsent)) return m_puppet.tap(consent);
    CPopupBase* popup = ui::popupManager().top();
    for (engine::Node* button : m_puppet.tappableButtons(popup)) {
        if (m_puppet.findNode(kRecommendedPackage, button)) return m_puppet.tap(button);
    }
    return false;
}

}  // namespace slot

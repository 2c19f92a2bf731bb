// Switches to another of the three games without leaving the room.
#pragma once

#include <functional>

#include "ui/popup_base.h"
#include "videopoker/rules/ranking.h"

namespace poker {

// What video poker needs from the application above it.
struct Ports {
    // Replaces the running scene with the machine loader.
    std::function<void(int gameType)> loadGame;
};

inline Ports& ports() {
    static Ports installed;
    return installed;
}

}  // namespace poker

class CVideoPokerPopup : public CPopupBase {
public:
    static engine::Ref<CVideoPokerPopup> create() { return engine::make<CVideoPokerPopup>(); }

    CVideoPokerPopup();

private:
    // Only the first game picked counts.
    void createVideoPoker(poker::Game game);
    void OnJacksBtnClick() { createVideoPoker(poker::JacksOrBetter); }
    void OnDeucesBtnClick() { createVideoPoker(poker::DeucesWild); }
    void OnDoubleBtnClick() { createVideoPoker(poker::DoubleBonus); }
    void OnCloseBtnClick();

    bool m_picked = false;
};

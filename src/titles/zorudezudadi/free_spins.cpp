// Ten free spins, with the cabinet tinted blue and the side lights running, played by auto-play.
#include "titles/zorudezudadi/machine.h"

namespace zorudezudadi {

using namespace engine;

namespace {

constexpr Color kFreeSpinTint{19, 101, 201};
constexpr float kTintSeconds = 2;

}  // namespace

// At the score: a win that comes with them reaches the balance at its own time. The side lights are the
// result's: on at a score that wins them, and still off as the mini slot that found them goes.
void CZorudEzudadi::StartFreeSpins() {
    BeginFreeSpins(kFreeSpinsAwarded);
    ShowBonusMode();
    m_BgBack->runAction(tintTo(kTintSeconds, kFreeSpinTint));
    PlayBackgroundMusic("bonus_bg.mp3");
}

void CZorudEzudadi::CountFreeSpin() {
    m_FreeSpinPanel->SetFreeSpin(--m_FreeSpinLeft);
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, m_FreeSpinLeft == 1);
    if (m_FreeSpinLeft > 0) return;
    EndFreeSpins();
    m_BgBack->runAction(tintTo(kTintSeconds, kWhite));
    PlayBackgroundMusic("bg.mp3");
    DisplayBonusEnd();
    m_Steps.then([this] { ShowFeatureTotal(std::exchange(m_FreeSpinWin, 0)); });  // after the last win's show
}

}  // namespace zorudezudadi

#include "titles/daruvurudivud/bonus.h"

#include "core/misc_func.h"
#include "core/notification_center.h"
#include "core/sound.h"
#include "slot/wheel_turn.h"
#include "titles/daruvurudivud/marquee.h"

namespace daruvurudivud {

using namespace engine;

namespace {

// The wheel is never set back. Only an even segment lets play go on, so the drawn parity is the one shown.
constexpr slot::WheelTurn kTurn{.wheel = {kBonusSegments}, .turns = 7, .seconds = 8};
constexpr int kArrowFlaps = 80;
constexpr int kCountdownFrom = 5;
constexpr int kCountdownTag = 1;

// From one stage of the game to the next.
constexpr float kRestSeconds = 1;
constexpr float kLossSeconds = 2;
constexpr float kWinSeconds = 3;
constexpr float kCollectSeconds = 5.5f;
constexpr float kDoubleSeconds = 2.5f;

}  // namespace

void CWheelBonusGame::OnClick() {
    core::sound().StopAllEffect();
    core::sound().PlayInstanceSound(m_Folder + "/sound/bonus_spin.mp3", true);
    core::random().seed(CMiscFunc::GetLocalTime());
    m_Spin = drawBonusSpin(m_IsFirstSpin, core::random());
    m_Amount *= m_Spin.value;
    m_Wheel->runAction(
        sequence(kTurn.to(m_Spin.segment), delay(kRestSeconds), call([this] { DoubleOrNothing(); })));
    m_Arrow->runAction(
        ease(kTurn.curve, repeat(cycle(Picture("arrow_"), {2, 3, 4, 5, 1}, 0.02f), kArrowFlaps)));
}

void CWheelBonusGame::DoubleOrNothing() {
    core::sound().StopAllEffect();
    if (!m_IsFirstSpin) ShowMarker(m_Amount > 0 ? "wheel_03_01.png" : "wheel_03_02.png");
    if (m_Amount == 0) {
        m_Sorry->setVisible(true);
        return scheduleOnce(&CWheelBonusGame::ExitBonusGame, kLossSeconds);
    }
    m_TextBox->setVisible(true);
    for (const auto& [text, number] : {std::pair{m_AmountText, m_Amount}, {m_ValueText, m_Spin.value}}) {
        text->SetText(CMiscFunc::MakePriceString(number));
        text->label()->runAction(fadeIn(0.7f));
    }
    scheduleOnce(&CWheelBonusGame::DoubleOrNothingMenu, kWinSeconds);
}

void CWheelBonusGame::ShowMarker(const char* name) {
    constexpr float kSeconds = 1.5f;
    m_Marker->setImage(Picture(name));
    m_Marker->setPosition(slot::kScreen.center() + Vec2{150, 84});
    m_Marker->setScale(0.36f, 0.41f);
    m_Marker->setVisible(true);
    m_Marker->runAction(spawn(scaleTo(kSeconds, 0.8f), moveBy(kSeconds, {0, -240})));
}

void CWheelBonusGame::DoubleOrNothingMenu() {
    core::sound().StopBackGroundMusic();
    core::sound().StopAllEffect();
    core::sound().PlayBackGroundMusic(m_Folder + "/sound/double_nothing.mp3");
    m_Dark->setVisible(true);
    m_Choice->setVisible(true);
    m_Countdown = kCountdownFrom;
    // Five beats and the collect at the sixth; the first digit comes in the frame after the question.
    runAction(repeat(sequence(call([this] { OnCount(); }), delay(1)), kCountdownFrom + 1), kCountdownTag);
}

void CWheelBonusGame::OnCount() {
    if (m_Countdown == 0) return DoCollect();
    m_Digit->setImage(Picture(format("countdown_0%d.png", m_Countdown--)));
    m_Digit->setVisible(true);
}

void CWheelBonusGame::CloseMenu() {
    core::sound().StopAllEffect();
    core::sound().PlayInstanceSound("sound/Common_Click.mp3");
    stopActionByTag(kCountdownTag);
    // The digit goes with the menu, so the next question opens without the last one's.
    m_Digit->setVisible(false);
    m_Choice->setVisible(false);
    m_TextBox->setVisible(false);
}

// A button that is held while the countdown runs out is released too late: hence the checks.
void CWheelBonusGame::DoCollect() {
    if (!IsAsking()) return;
    CloseMenu();
    m_YouWon->setVisible(true);
    m_Counter->StartIncreaseAnimation(0, m_Amount, false, 0.3f);
    m_Host->setZOrder(m_Dark->zOrder());
    m_Host->runAction(moveBy(1, {slot::kScreen.width / 3 - 70, 0}));
    scheduleOnce(&CWheelBonusGame::ExitBonusGame, kCollectSeconds);
}

void CWheelBonusGame::DoDouble() {
    if (!IsAsking()) return;
    CloseMenu();
    m_Dark->setVisible(false);
    m_Marker->setVisible(false);
    m_StakeText->SetText(CMiscFunc::MakePriceString(m_Amount));
    if (std::exchange(m_IsFirstSpin, false)) {
        m_Wheel->setImage(Picture("wheel_03.png"));
        m_Wheel->setRotation(0);
    }
    scheduleOnce(&CWheelBonusGame::OnClick, kDoubleSeconds);
}

void CWheelBonusGame::ExitBonusGame() {
    core::sound().StopAllEffect();
    core::post(kClosed);
}

}  // namespace daruvurudivud

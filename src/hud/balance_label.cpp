/*
 * Counts a label up to the player's balance: follow() sets the amount still held back, tick()
 * shrinks it, and the text is the record's balance minus what remains.
 */
#include "hud/balance_label.h"

#include <algorithm>

#include "core/misc_func.h"
#include "core/user_info.h"

namespace {

constexpr float kTickSeconds = 0.01f;
constexpr double kSoundMilliseconds = 501;

}  // namespace

Money CBalanceLabel::countStep(Money rise) {
    // A row of ones keeps every digit moving.
    Money ones = 1;
    // A rise of 1,000,000 gives 10,000 + 1,111 = 11,111, gone in 91 ticks. A rise of 0 still gives
    // 1.
    for (Money rest = rise / 10'000; rest > 0; rest /= 10) ones = ones * 10 + 1;
    return rise / 100 + ones;
}

CBalanceLabel::CBalanceLabel(engine::Label* label) : m_label(label) { showValue(); }

void CBalanceLabel::follow(Money change) {
    if (change != 0) {
        // A fall leaves nothing to count, so the next tick shows the new balance.
        m_remaining = std::max<Money>(change, 0);
        m_step = countStep(m_remaining);
    }
    schedule(&CBalanceLabel::tick, kTickSeconds);
}

void CBalanceLabel::tick() {
    if (m_remaining == 0) {
        unschedule(&CBalanceLabel::tick);
    } else if (const double now = CMiscFunc::GetTimer(false); now >= m_nextSoundTime) {
        core::sound().StopInstanceSound(m_soundId);
        m_soundId = core::sound().PlayInstanceSound("sound/coin_spin.mp3");
        m_nextSoundTime = now + kSoundMilliseconds;
    }
    m_remaining = std::max<Money>(m_remaining - m_step, 0);
    showValue();
}

void CBalanceLabel::showValue() {
    m_value = CUserInfo::sharedInstance()->m_DisplayCoin - m_remaining;
    m_label->setText(CMiscFunc::MakePriceString(m_value));
}

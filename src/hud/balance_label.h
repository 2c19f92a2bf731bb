// The player's balance as the bars show it: it counts up to a rise in about a hundred steps.
#pragma once

#include "core/money.h"
#include "core/sound.h"
#include "engine/label.h"

class CBalanceLabel : public engine::Node {
public:
    static Money countStep(Money rise);

    // Takes `label` for its text, and shows the record's shown balance in it.
    explicit CBalanceLabel(engine::Label* label);

    // The record's shown balance has just changed by this much.
    void follow(Money change);
    Money value() const { return m_value; }
    const engine::Label& label() const { return *m_label; }

private:
    void tick();
    void showValue();

    engine::Label* m_label;
    Money m_value = 0;
    Money m_remaining = 0;
    Money m_step = 0;
    int m_soundId = CSoundBase::kNoSound;
    double m_nextSoundTime = 0;  // in milliseconds
};

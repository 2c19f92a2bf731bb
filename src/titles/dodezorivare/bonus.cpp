#include "titles/dodezorivare/machine.h"

namespace dodezorivare {

namespace {

constexpr float kChangeGap = 0.5f;

}  // namespace

void CDodezOrivare::AppearBonusIntroEffect() {
    BonusIn()->setFreeSpinCount(m_awardedSpins);
    CSlotBaseHero::AppearBonusIntroEffect();
}

// The free spins open on a staircase of buffaloes, which turn into buffalo wilds one reel after another.
void CDodezOrivare::ShowBonusEntry() {
    ShowDisplayStrips(kIntroStrips);
    scheduleOnce(&CDodezOrivare::ProcessStartBonusGame_2_1, kChangeGap);
    scheduleOnce(&CDodezOrivare::ProcessStartBonusGame_2_2, 2 * kChangeGap);
    scheduleOnce(&CDodezOrivare::ProcessStartBonusGame_2_3, 3 * kChangeGap);
    scheduleOnce(&CDodezOrivare::ProcessStartBonusGame_2_4, 4 * kChangeGap);
}

// Reel 1's four buffaloes, reel 2's three, reel 3's two and reel 4's one, from the top row down.
void CDodezOrivare::ChangeStaircase(int reel) {
    for (int row = kRows - 1; row >= reel; --row) PlayAt(*m_EffectHigh, IntroChange, {reel, row});
    PlayInstanceSound("ChangeHighSymbolWild.mp3");
}

}  // namespace dodezorivare

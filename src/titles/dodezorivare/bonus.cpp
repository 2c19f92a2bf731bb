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
    for (int reel = 0; reel < kReels - 1; ++reel) {
        after(kChangeGap * float(reel + 1), [this, reel] {
            for (int row = reel; row < kRows; ++row) PlayAt(*m_EffectHigh, IntroChange, {reel, row});
            PlayInstanceSound("ChangeHighSymbolWild.mp3");
        });
    }
}

}  // namespace dodezorivare

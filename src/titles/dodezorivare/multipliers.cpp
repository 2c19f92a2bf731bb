#include "titles/dodezorivare/machine.h"

#include "core/misc_func.h"

namespace dodezorivare {

namespace {

constexpr int kFactors = 4;
// The reveal's counter starts at 1 with the score and is counted in the score's own frame too: the wilds
// show at its 100th, 180th and 260th count, 98, 178 and 258 frames after the score.
constexpr int kFirstReveal = 98;
constexpr int kRevealGap = 80;
constexpr int kPlainRevealHold = 80;  // frames from the reveal of a 1x wild, shown last, to the count's end
// A later share's frames are counted from the frame of the share before, that frame included.
constexpr int kFromTheShareBefore = 1;
constexpr float kPulseHold = 0.7f;  // s at the top of the counter's pulse

}  // namespace

void CDodezOrivare::CheckChangeWildSymbol() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            int& symbol = m_Window[reel][row];
            if (symbol != SunsetWild) continue;
            const int factor = 1 + CMiscFunc::SafeRandom() % kFactors;
            if (factor >= 2) symbol = SunsetWild + factor;
        }
    }
}

std::vector<CDodezOrivare::stPumpIconInfo> CDodezOrivare::PumpIcons() const {
    std::vector<stPumpIconInfo> icons;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (isSunsetWild(m_Window[reel][row]) && IsHit({reel, row}))
                icons.push_back({m_Window[reel][row], reel, row});
        }
    }
    return icons;
}

bool CDodezOrivare::HasMultiplierShow() const { return m_MultiplierBonus > 0 || !PumpIcons().empty(); }

// The sunset wilds of the winning lines are revealed one by one, each handing over its share of the extra:
// all of it for a single multiplying wild among plain ones, else in proportion to its multiplier, the last
// one taking what the division left over so that the shares add up to the whole extra.
std::vector<CSlotBaseHero::Handover> CDodezOrivare::MultiHandovers() const {
    const std::vector<stPumpIconInfo> wilds = PumpIcons();
    if (wilds.empty()) return {{.amount = m_MultiplierBonus, .sound = "showMulti"}};
    int product = 1;
    int plain = 0;
    int multiplying = 0;
    for (const stPumpIconInfo& wild : wilds) {
        const int factor = std::max(sunsetFactor(wild.id), 1);
        product *= factor;
        plain += factor == 1;
        multiplying += factor >= 2;
    }
    const bool oneTakesAll = plain >= 1 && multiplying == 1;
    std::vector<Handover> handovers;
    Money handed = 0;
    for (std::size_t i = 0; i < wilds.size(); ++i) {
        const int factor = std::max(sunsetFactor(wilds[i].id), 1);
        Money share = 0;
        if (oneTakesAll) {
            share = factor >= 2 ? m_MultiplierBonus : 0;
        } else if (factor >= 2 || plain == 0) {
            share = m_MultiplierBonus / product * factor;
        }
        if (i + 1 == wilds.size()) share = m_MultiplierBonus - handed;
        handed += share;
        handovers.push_back({.amount = share,
                             .cells = {{wilds[i].reel, wilds[i].row}},
                             .frames = i == 0 ? kFirstReveal : kRevealGap + kFromTheShareBefore,
                             .sound = ""});  // the wild's own reveal sounds it
    }
    // A 1x wild shown last holds the count's end a while, whatever the wilds before it added.
    if (sunsetFactor(wilds.back().id) <= 1)
        handovers.push_back({.frames = kPlainRevealHold + kFromTheShareBefore, .sound = ""});
    return handovers;
}

// The wild shows its multiplier, a plain one its 1x picture; a multiplying wild swells the counter, which
// stands at the top a while before it shrinks back, even when its share of a small extra comes to nothing.
void CDodezOrivare::ShowPumping(const Handover& share) {
    const bool multiplies = !share.cells.empty() && sunsetFactor(m_Window[share.cells.front()]) >= 2;
    if (share.amount == 0 && multiplies) setPumpingEffect(m_PulseTarget);
    if (share.amount > 0 || multiplies) {
        schedule("pulseTop", 0, [this](float) {
            if (m_Pulse.running()) return;
            unschedule("pulseTop");
            scheduleOnce("pulseShrink", kPulseHold, [this](float) { winCoin_Pumping2(); });
        });
    }
    const int slot = m_MultiReelIndex - 1;
    if (share.cells.empty() || slot < 0 || slot >= std::ssize(m_multiplySprites)) return;
    playMultiWildHitSound();
    const Cell cell = share.cells.front();
    const int symbol = m_Window[cell];
    createWildMultiplyEffect(slot, symbol == SunsetWild ? SunsetWildX1 : symbol);
    playWildMultiplyEffect(slot, cell.reel, cell.row);
}

void CDodezOrivare::winCoin_Pumping2() {
    if (!m_Pulse.running()) m_Pulse.target = 1;
}

void CDodezOrivare::createWildMultiplyEffect(int slot, int id) {
    if (m_multiplySprites[slot]) return;
    m_multiplySprites[slot] = CreateNewIconById(id);
    if (!m_multiplySprites[slot]) return;
    m_EffectHigh->addChild(m_multiplySprites[slot]);
    m_multiplySprites[slot]->setVisible(false);
}

void CDodezOrivare::playWildMultiplyEffect(int slot, int reel, int row) {
    CSlotIcon* picture = m_multiplySprites[slot].get();
    if (!picture) return;
    setReelIconPosition(picture, reel, row);
    picture->StartAnimationOnce();
    picture->setVisible(true);
}

void CDodezOrivare::stopWildMultiplyEffect() {
    for (const engine::Ref<CSlotIcon>& picture : m_multiplySprites) {
        if (!picture) continue;
        picture->StopAnimation();
        picture->setVisible(false);
    }
}

void CDodezOrivare::removeWildMultiplyEffect() {
    stopWildMultiplyEffect();
    for (engine::Ref<CSlotIcon>& picture : m_multiplySprites) {
        if (picture) picture->removeFromParent();
        picture = {};
    }
}

}  // namespace dodezorivare

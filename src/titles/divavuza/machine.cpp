#include "titles/divavuza/machine.h"

namespace divavuza {

namespace {

using enum slot::IconKind;

constexpr int kIntroFrames = 20;

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_omh_jackpot", TwoAni, "icon_omh_jackpot_repeat", kIntroFrames},
    {Scatter, "icon_omh_scatter"},
    {Firefighter, "icon_omh_firefighter"},
    {Helmet, "icon_omh_mid_01"},
    {Axe, "icon_omh_mid_02"},
    {Hydrant, "icon_omh_mid_03"},
    {Engine, "icon_omh_mid_04"},
    {Lighter, "CIcon_lighter", Ccbi2},
    {Matchstick, "CIcon_matchstick", Ccbi2},
    {Doll, "CIcon_doll", Ccbi2},
    {Book, "CIcon_book", Ccbi2},
    {SingleWild, "icon_omh_single_wild", TwoAni, "icon_omh_single_wild_repeat", kIntroFrames},
    {FireWild, "icon_omh_wild"},
    {FireWildX2, "icon_omh_wild_x2"},
    {FireWildX4, "icon_omh_wild_x4"},
    {BonusWild, "icon_omh_bonus_wild", TwoAni, "icon_omh_bonus_wild_repeat", kIntroFrames},
    {BonusWildX2, "icon_omh_bonus_x2_pumping"},
    {BonusWildX4, "icon_omh_bonus_x4_pumping"},
    {PumpingX2, "icon_omh_wild_x2_pumping"},
    {PumpingX4, "icon_omh_wild_x4_pumping"},
    {2010, "icon_omh_firefighter_shot"},
    {3001, "icon_omh_water"},
    {3002, "icon_omh_water"},
};

constexpr slot::MachineData kMachine = CSlotBaseHero::withFamily({
    .strips = kInitialStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lineRules = kLineRules,
    .moduli = kModuli,
    .bonusSpins = kFreeSpins,
    .style = {.betList = {.spacing = 24, .normalColor = {208, 208, 208}}, .payoutEffect = "payout_eff"},
});

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 5,
        .texts = {slot::jackpotRow(), slot::priced(2, SingleWild), slot::priced(3, Firefighter),
                  slot::priced(4, 11, Helmet)},
        .columns = {{1, {1, 2}, 1, 18}, {4, {3}, 2, 19}, {4, slot::numbers(4, 11), 3, 20}},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 65,
        .create = CDiVaVuza::scene,
        .machine = kMachine,
        .preload = {"paytablepage.png"},
        .payPages = &kPayPages,
    });
    return kTitle;
}

void CDiVaVuza::InitPost() {
    m_TemplateLinePoints = true;
    CSlotBaseHero::InitPost();
    m_SpinWinScale = kSwollenSpinScale;
    m_BackFadesOut = true;  // before the free spins' backdrop fades in
    m_IntroHidesFrame = true;
    // The intro keeps the window's centre: our intro is centred on its origin, and at the screen's point for
    // it, 70 right of the middle and 390 up, its top would run over the top bar.
    // The free spins open and close frame by frame: each fade, the pause, the end's sound and its count each
    // start on the frame after the step before them.
    m_BonusWaits.framesApart = true;
    m_BonusEndTimes.framesApart = true;
    m_BonusLayer = AddWindowLayer(slot::kReelsDepth);
}

// A run's worth by its first symbol; five jackpot symbols win the jackpot instead and pay nothing here.
Money CDiVaVuza::getPayOut(slot::Line line, int count) const {
    return kPrices({.symbol = line[0], .count = count}, line) * m_LineBet;
}

// The pool's symbol for a cell; a winning firefighter plays once, the other winners on and on.
CSlotIcon* CDiVaVuza::GetIconObjectByID(int id, bool animate, bool alwaysNew) {
    const bool once = animate && id == Firefighter;
    CSlotIcon* icon = CSlotBaseHero::GetIconObjectByID(id, animate && !once, alwaysNew);
    if (icon && once) {
        icon->m_IsAnimating = true;
        icon->StartAnimationOnce();
    }
    return icon;
}

}  // namespace divavuza

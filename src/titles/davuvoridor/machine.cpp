#include "titles/davuvoridor/machine.h"

#include <cinttypes>

#include "slot/win_plate.h"

namespace davuvoridor {

namespace {

using enum slot::IconKind;

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_Davuvor Idor_Jackpot"},
    {Scatter, "icon_Scatter_01"},
    {Vampire, "icon_Davuvor Idor_Stackedvampire"},
    {Crucifix, "icon_Crucifix"},
    {HolyWater, "icon_Holywate"},
    {Candle, "icon_candle"},
    {Bible, "icon_bible"},
    {Garlic, "low_01", Ccbi2},
    {Stake, "low_02", Ccbi2},
    {Bat, "low_03", Ccbi2},
    {Coffin, "low_04", Ccbi2},
    {StackedWild, "icon_Davuvor Idor_Stackedwild"},
    {WildX2, "icon_Davuvor Idor_Multiplierwildx2"},
    {WildX3, "icon_Davuvor Idor_Multiplierwildx3"},
    {WildX4, "icon_Davuvor Idor_Multiplierwildx4"},
    {WildX1, "icon_Davuvor Idor_Multiplierwildx1"},
    {StackedWildEffect, "icon_Davuvor Idor_Stackedwild"},
    {HitFrame, "icon_davuvoridor_hit"},
    {TwoVampiresHit, "icon_Davuvor Idor_Stackedvampire_hit1"},
    {ThreeVampiresHit, "icon_Davuvor Idor_Stackedvampire_hit2"},
    {FullVampireHit, "icon_Davuvor Idor_Stackedvampire_hit3"},
    {FullVampireBonusHit, "icon_Davuvor Idor_Stackedvampire_hit4"},
    {AllWins, "allwinsX2"},
    {EntireWin, "bonusentireX2"},
};

constexpr slot::MachineData kMachine = CSlotBaseHero::withFamily({
    .strips = kInitialStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lineRules = kLineRules,
    .moduli = kModuli,
    .bonusSpins = kFreeSpins,
    // Each bet's amount stands a little below its plate's middle; the console shows no bet button.
    .style = {.betList = {.textOffset = {0, -20}, .spacing = 13, .normalColor = {0, 0, 0}},
              .betButton = false},
    // The bonus's way in and its end are watched for every frame, beneath a popup too.
    .featured = {.featureRunsOn = true, .resultEndRunsOn = true},
    // The won lines are drawn as the payout goes on, 1.2 s after their time; a count that ends before it has
    // its lines, its sound and its big win at once, in the free spins too.
    .hero = {.linesStandWin = 1.2f,
             .linesStandLoss = 0.1f,
             .linesWithPayout = true,
             .countEndsBeforePayout = true,
             .freeSpinCountEndsBeforePayout = true},
});

constexpr float kWinFrame = 0.1f;
constexpr float kDigitsFoot = 6;      // above the bottom of their box
constexpr int kEdgeRowsRedraws = 70;  // the running reels show the rows beyond the window for so many frames
constexpr int kCounterSignGap = 8;    // what a counter leaves between its sign and its digits

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 5,
        .texts = {slot::jackpotRow(), slot::priced(2, Jackpot), slot::priced(3, 11, Vampire)},
        .columns = {{1, {1}, 2, 22}, {4, {3}, 2, 22}, {4, slot::numbers(4, 11), 3, 22}},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 58,
        .create = CDavuvorIdor::scene,
        .machine = kMachine,
        .preload = {"paytablepage.png"},
        .payPages = &kPayPages,
    });
    return kTitle;
}

// The bonus's five displays, all hidden until it needs them.
void CDavuvorIdor::InitPost() {
    m_TemplateLinePoints = true;
    CSlotBaseHero::InitPost();
    m_BonusWaits = {.afterAWin = 1000, .afterNoWin = 2000, .afterStop = 0, .fromCountEnd = true};
    m_AutoPlayOffAtScore = false;  // auto-play goes off as the bonus opens
    m_EdgeRowsRedraws = kEdgeRowsRedraws;
    m_BigWinRest = 0;
    const auto add = [this](const std::string& sheet, const char* box, int mode = CVMMoneyObject::kPlain) {
        const engine::Rect place = m_Layout.box(box);
        CVMMoneyObject* number =
            AddNumber(*this, sheet, {place.center().x, place.y + kDigitsFoot}, kBonusTextDepth);
        if (mode != CVMMoneyObject::kPlain)
            number->SetFrameWithFile(Path(sheet + ".plist"), sheet.substr(sheet.rfind('/') + 1), mode, false);
        number->setVisible(false);
        return number;
    };
    m_BonusPayoutText = add("num_payout_bonuspot", "bonusPayout");
    // The pot and the closing total are written with their sign before the digits.
    m_BonusPotText = add("num_bonuspot", "bonusPot", CVMMoneyObject::kSigned);
    m_EntireMultiText = add("num_entirebonus", "entireMulti");
    m_BonusTotalText = add("num_bonus_payout", "bonusTotal", CVMMoneyObject::kSigned);
    // Our digits stand against each other: the 8 points that a counter leaves after its sign would set the
    // "+" apart from them, most plainly before the pot's lone 0.
    for (CVMMoneyObject* number : {m_BonusPotText, m_BonusTotalText}) number->setPrefixGap(-kCounterSignGap);
    CWinPlate::placeUnder(*m_BonusTotalText);  // it stands over the reels
    m_EntireEndMultiText = add("bonus/num_entirebonus_multi", "entireEndMulti");
}

bool CDavuvorIdor::RunReel() {
    m_ScatterSoundCount = 0;
    if (!CSlotBaseHero::RunReel()) return false;
    // The last win's frames and stacks are cleared only once the room has taken the spin: a tap that it
    // turns down (short of chips) would otherwise stop their timer and leave the frames on the reels.
    unschedule("hitIcons");
    unschedule("stackEffects");
    StopHitEffect();
    m_StackHits = {};
    unschedule("entireMultiplier");
    m_EntireMultiStep = 0;
    m_CountedBeforePayout = false;
    m_AllWinsEffects = {};
    m_EntireWinEffects = {};
    m_MultiWildSeqStart = CMiscFunc::GetRandomIntUnder(slot::kWildCycleLength);
    return true;
}

// Each frame of a spin the strips of the mode, their multiplier wilds taken from this spin's place in the
// cycle.
void CDavuvorIdor::UpdateReelArray() {
    if (m_SpinState == slot::SpinState::Spinning)
        CopyReelArray(m_Strips = spinStrips(m_FreeSpinMode, m_MultiWildSeqStart));
}

// In the base game full vampire reels multiply the whole line win; in the free spins they only gather.
Money CDavuvorIdor::CalculatePayout(bool checkOnly) {
    const Money lines = CSlotBaseHero::CalculatePayout(checkOnly);
    if (checkOnly) return lines;
    for (const slot::LineWin& win : m_Wins) {
        const Money pay = win.pay * m_LineBet;
        engine::logInfo(">>===>> line : %d  icon: %d hitcount: %d award : %" PRId64
                        " multi: %d multiAward : %" PRId64,
                        win.line + 1, win.symbol, win.count, pay, win.multiplier, pay * (win.multiplier - 1));
    }
    if (m_FreeSpinMode) return lines;
    return slot::AllWins{lines, vampireMultiplier(fullVampireReels(m_Window))}.total();
}

// A wild on the fourth reel is a hit for the steering even when no line pays.
bool CDavuvorIdor::CheckIfHitReel(const slot::Stops& targets) {
    if (showsSteeredWild(WindowAt(targets))) return true;
    return CSlotBaseHero::CheckIfHitReel(targets);
}

// The first, middle and last reels greet each scatter while three are still possible, each with its own.
void CDavuvorIdor::EnableScatterEffect(int reel, int scatters) {
    if (m_FreeSpinMode) return;
    if (!((reel == 0 && scatters >= 1) || (reel == 2 && scatters >= 2) || (reel == 4 && scatters >= 3)))
        return;
    for (int row = 0; row < kRows; ++row) {
        if (m_Window[reel][row] != Scatter || m_ScatterSoundCount >= 3) continue;
        PlayInstanceSound(Sound("scatter" + std::to_string(++m_ScatterSoundCount)));
    }
}

// The pool's symbol for a cell. On a winning line the low symbols play on, the others once, a tenth of a
// second a picture.
CSlotIcon* CDavuvorIdor::GetIconObjectByID(int id, bool hit, bool alwaysNew) {
    CSlotIcon* icon = CSlotBaseHero::GetIconObjectByID(id, false, alwaysNew);
    if (!icon || !hit) return icon;
    icon->m_IsAnimating = true;
    if (id >= Garlic && id <= Coffin) {
        icon->StartIncreaseAnimation();
    } else {
        icon->StartAnimationOnce(kWinFrame);
    }
    return icon;
}

void CDavuvorIdor::ClearColorTranform(bool bright, int kept1, int kept2, int kept3) {
    for (const auto& child : m_IconLayer->children()) {
        const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
        if (icon && (icon->m_Id == kept1 || icon->m_Id == kept2 || icon->m_Id == kept3)) continue;
        child->setOpacity(bright ? kOpaque : kFaded);
    }
}

// In the base game the end of each count draws the won lines again, the wilds' extra's too, before the
// vampires' stages clear them. The count of the entire multiplier's extra at the free spins' end only
// sounds: the lines of the last free spin stay gone from the closing screen. It shows the big win only when
// the last free spin won big, with the multiplied total; the total is paid with the closing.
void CDavuvorIdor::OnPumpEnd() {
    if (std::exchange(m_EndMultiPump, false)) {
        playWinSound();
        if (m_BigFreeSpin) {
            SoundBigWin(true);
            ShareBigHit(m_CountUp.shown / m_LineBet);
        }
        return;
    }
    if (m_FreeSpinMode) {
        m_CountedBeforePayout = !m_PayoutShown;
    } else {
        showWinBettingLine();
    }
}

std::string CDavuvorIdor::CurrentFeature() const {
    if (m_EntireMultiStep > 0) return "entire_multiplier";
    return CSlotBaseHero::CurrentFeature();
}

// The reels that the vampire covers are counted before the spin is scored.
void CDavuvorIdor::CalculateScore() {
    m_FullVampireReels = 0;
    for (int reel = 0; reel < kReels; ++reel) {
        m_FullVampireReel[reel] = m_Window.countOnReel(Vampire, reel) == kRows;
        m_FullVampireReels += m_FullVampireReel[reel];
    }
    CSlotBaseHero::CalculateScore();
}

// Captured at once in the base game; in the free spins banked, for the bonus reports once, at its end.
void CDavuvorIdor::ScoreSpin() {
    BeginResult();
    m_LastWin = EvaluateSpin();
    m_FreeSpinMode ? BankWin(m_LastWin) : ScoreWin(m_LastWin);
    m_BaseWin = m_Wins.pay() * m_LineBet;
    m_MultiWin = m_Wins.extra() * m_LineBet;
    m_MultiplierBonus = m_LastWin - m_BaseWin;
    m_VampireWin = m_MultiplierBonus - m_MultiWin;
    m_VampireMultiplier = vampireMultiplier(m_FullVampireReels);
    if (m_VampireWin > 0) CountFeature("vampire");
    if (!m_FreeSpinMode) return;
    // The closing waits longer after a free spin that won big; a jackpot is no big win.
    m_BigFreeSpin = CheckBigHitMission(m_LastWin) &&
                    !slot::hasJackpotLine(m_Window, ActiveLines(), m_IsPartyMachine, m_JackpotSymbol);
    FinishPotCount();
    m_BonusSpinWin = m_LastWin;
    m_PotShown = m_BonusPot;
    if (m_VampireMultiplier < 2) return;
    m_EntireMultiplier += m_VampireMultiplier;
    StartEntireMultiplier();
}

}  // namespace davuvoridor

#include "titles/dedididari/machine.h"

#include "hud/game_top.h"
#include "slot/detail.h"

namespace dedididari {

namespace {

using enum slot::IconKind;

constexpr int kFirstShareFrames = 97;  // after the line display, 99 after the score
constexpr int kSharePauseFrames = 90;
constexpr int kButtonBlockFrames = 200;  // from a multiplied score
constexpr int kAngryFrames = 12;
constexpr int kAxesAfterResult = 2000;  // ms from a free spin's result, or from the end of its count
constexpr int kAfterAWin = 50;          // ms past the stop time before a winning free spin's wait starts
constexpr float kBeforeClearing = 0.5f;
constexpr float kBeforeClosing = 1;
// ms from the stop time, which the end of a multiplier's count sets half a second back
constexpr int kPlainAfterStop = 1000;

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_vf_jackpot"},
    {Scatter, "icon_vf_scatter"},
    {Ship, "CIcon_high", Ccbi2},
    {Shield, "CIcon_middle_1", Ccbi2},
    {Helmet, "CIcon_middle_2", Ccbi2},
    {Horn, "CIcon_middle_3", Ccbi2},
    {Drakkar, "CIcon_middle_4", Ccbi2},
    {Ace, "CIcon_low_1", Ccbi2},
    {King, "CIcon_low_2", Ccbi2},
    {Queen, "CIcon_low_3", Ccbi2},
    {Jack, "CIcon_low_4", Ccbi2},
    {WildHit, "CIcon_wild_hit", Ccbi2},
    {WildThrow, "CIcon_wild_throw", Ccbi2},
    {X2Hit, "CIcon_x2_hit", Ccbi2},
    {X2Pumping, "CIcon_x2_pumping", Ccbi2},
    {X2Throw, "CIcon_x2_throw", Ccbi2},
    {X3Angry, "CIcon_x3_angry", Ccbi2},
    {X3Hit, "CIcon_x3_hit", Ccbi2},
    {X3Pumping, "CIcon_x3_pumping", Ccbi2},
    {X3Throw, "CIcon_x3_throw", Ccbi2},
    {X6Angry, "CIcon_x6_angry", Ccbi2},
    {X6Hit, "CIcon_x6_hit", Ccbi2},
    {X6Pumping, "CIcon_x6_pumping", Ccbi2},
    {X9Angry, "CIcon_x9_angry", Ccbi2},
    {X9Hit, "CIcon_x9_hit", Ccbi2},
    {X9Pumping, "CIcon_x9_pumping", Ccbi2},
    {Viking, "icon_vf_viking_hit"},
    {VikingAngry1, "icon_vf_viking_angry1", TwoAni, "icon_vf_viking_angry1_repeat", kAngryFrames},
    {VikingAngry1 + 1, "icon_vf_viking_angry2", TwoAni, "icon_vf_viking_angry2_repeat", kAngryFrames},
    {VikingAngry1 + 2, "icon_vf_viking_angry3", TwoAni, "icon_vf_viking_angry3_repeat", kAngryFrames},
    {VikingAngry1 + 3, "icon_vf_viking_angry4", TwoAni, "icon_vf_viking_angry4_repeat", kAngryFrames},
    {VikingFix, "icon_vf_viking_fix"},
    {Axe, "icon_vf_axe"},
    {AxeHit, "icon_vf_axe_hit"},
};

constexpr slot::MachineData kMachine = CSlotBaseHero::withFamily({
    .strips = kStartStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lineRules = kLineRules,
    .moduli = kModuli,
    .bonusSpins = kFreeSpins,
    // The console shows no bet button.
    .style = {.betList = {.spacing = 16, .normalColor = {208, 208, 208}},
              .betButton = false,
              .payoutEffect = "payout_eff"},
    // The lines are read once both vikings stand, after the frame has looked for the lines and counted on.
    .hero = {.scoresAfterTheLook = true},
});

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 5,
        .texts = {slot::jackpotRow(), slot::priced(2, Jackpot), slot::priced(3, 11, Ship)},
        .columns = {{1, {1, 2}, 1, 18}, {4, {3}, 2, 21}, {4, slot::numbers(4, 11), 3, 20}},
        .color = {255, 255, 255},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 68,
        .create = CDedidiDari::scene,
        .machine = kMachine,
        .preload = {"bg_paytable.png"},
        .payPages = &kPayPages,
    });
    return kTitle;
}

CDedidiDari::CDedidiDari(const slot::Title& title) : CSlotBaseHero(title) {
    m_FirstShareFrames = kFirstShareFrames;
    m_SharePauseFrames = kSharePauseFrames;
    m_ShareAfterPump = true;
    m_SpinWinScale = kSwollenSpinScale;
    m_EffectStays = EffectStays::UntilNextSpin;
    // The reels show every symbol, the vikings standing over them, until a spin is scored.
    m_StripsBeneathHeld = true;
    // The free-spin panel comes as the intro starts; the free spins open on their reels as soon as it is
    // over, and the axes fly 50 frames later.
    m_BonusBackdropFades = false;
    m_HasBonusBackdrop = false;   // the free spins play over the base game's own background
    m_HasReelBackground = false;  // and the reels stand on it too, without a picture of their own
    m_BonusWaits.bonusSymbolFrames = kAxesAfterEntry;
    // A multiplier pumping on the trigger's cells plays on through the scatters' show and the intro.
    m_BonusWaits.scattersClearEffects = false;
    m_BonusWaits.panel = BonusWaits::Panel::WithIntro;
    // Once the window has cleared, the end's sound comes with the closing's start, the count to the picture
    // on the next frame, and the picture's times from the frame after it came.
    m_BonusEndTimes.framesApart = true;
    m_BonusEndTimes.soundWithStart = true;
}

void CDedidiDari::InitPost() {
    m_TemplateLinePoints = true;
    // Its lines' points were set for cells from (107, 71) on the screen: the reels 73 up on a back picture 2
    // below the screen's foot, the symbols 6 left of their reels' places. They go with our cells.
    m_TemplateLinePointsReels = {107, 71};
    CSlotBaseHero::InitPost();
    m_IntroAt = engine::Vec2{slot::kScreen.width / 2 - 1, 300};
    // The axes land over the vikings, which stand over the reels.
    m_VikingLayer = AddWindowLayer(slot::kReelsDepth + 1);
    m_AxeLayer = AddWindowLayer(slot::kReelsDepth + 2);
    m_EffectUnderLines =
        m_OverCounter->addAt(engine::Node::create(), m_Layout.window.origin(), m_WinLineDepth - 1);
    for (int which = 0; which < 2; ++which) SetVikingIcon(kVikingStarts[which], which);
    HoldOverlay();
    RedisplayReel();
}

void CDedidiDari::HoldOverlay() {
    m_Held.clear();
    for (const VikingState& viking : m_Vikings) m_Held.hold(viking.cell, viking.value);
    if (!m_FreeSpinMode) return;
    for (const AxeState& axe : m_Axes) m_Held.hold(axe.thrown.cell, asEvaluated(axe.thrown.value));
}

// A base-game spin walks the vikings first, except the first after opening; a free spin keeps them.
bool CDedidiDari::RunReel() {
    if (!CSlotBaseHero::RunReel()) return false;
    m_StripsBeneathHeld = true;
    m_StepSoundPlayed = false;
    m_MultiCellGrid = {};
    m_MultiCellCount = m_MultiCellIndex = 0;
    for (VikingState& viking : m_Vikings) {
        if (viking.sprite) viking.sprite->setOpacity(kOpaque);
        if (viking.badge) viking.badge->setOpacity(kOpaque);
    }
    if (m_FreeSpinMode) {
        MakeVikingStopForBonus();
    } else if (!m_FirstSpin) {
        vikingNonHit_1(std::exchange(m_Vikings[0].hit, false));
        vikingNonHit_2(std::exchange(m_Vikings[1].hit, false));
    }
    m_FirstSpin = false;
    HoldOverlay();
    m_AxesLanded = false;
    return true;
}

// A tap hurries the reels of a base-game spin; any other that the machine takes starts a spin, under
// auto-play too, where the bet area stays off between the spins. Its fast stop is always allowed, so the
// spin's own start tests the coins. The tap itself goes to no event log.
void CDedidiDari::OnSpinClick() {
    if (!IsCanSpin() || slot::nowMs() - m_LastStopTime <= kClickPause || IsWinCounting()) return;
    m_TopBar->topMenuItemDisable({TOPTAG_OPTION});
    OnSpinathonHide();
    core::sound().PlayInstanceSound(slot::detail::kClickSound);
    if (m_SpinState == slot::SpinState::Spinning && IsPaidSpin() && !m_BetTouchArea->isEnabled()) {
        m_IsFastSpin = true;
    } else {
        RunReel();
    }
}

// Free spins start once their axes have landed.
bool CDedidiDari::IsCanAutoRun() {
    if (VikingsMoving() || m_BetChangePopup) return false;
    if (m_FreeSpinMode && !m_AxesLanded) return false;
    return CSlotBaseHero::IsCanAutoRun();
}

// The vikings walk on under a popup, which holds only the reels and what starts a spin.
void CDedidiDari::OnEnterFrame() {
    if (CheckPopupList() && m_IsLogin) {
        moveViking();
        ToUpViking();
    }
    CSlotBaseHero::OnEnterFrame();
}

void CDedidiDari::CommonEnterFrame() {
    CSlotBaseHero::CommonEnterFrame();
    moveViking();
    ToUpViking();
    if (!m_FreeSpinMode || m_AxesLanded || m_AxesFlying || m_FreeSpinLeft <= 0) return;
    if (!m_AxesDueAt || slot::nowMs() < *m_AxesDueAt || !CSlotBaseHero::IsCanAutoRun()) return;
    m_AxesDueAt.reset();
    nextBonusGame();
}

// For a while after a multiplied score the player can neither spin nor change the bet. The frames count
// while the result's steps hold the frame loop, the score's own frame among them.
void CDedidiDari::BlockButtons() {
    m_ButtonBlock = 2;
    CheckButtonStatus();
    schedule("buttonBlock", 0, [this](float) {
        if (++m_ButtonBlock < kButtonBlockFrames) return;
        m_ButtonBlock = 0;
        unschedule("buttonBlock");
        CheckButtonStatus();
    });
}

void CDedidiDari::CheckButtonStatus() {
    CSlotBaseHero::CheckButtonStatus();
    if (m_ButtonBlock == 0) return;
    EnableControls(false);
    m_SpinButton->setEnabled(false);
    m_AutoButton->setEnabled(false);
}

// Once a multiplier's count is over, the vikings that won stand plain on the first frame more than half a
// second later, beside a big win's popup too.
void CDedidiDari::AtCountEnd() {
    if (m_FreeSpinMode || m_Handovers.empty()) return;
    m_PotEmptied = true;
    schedule("plainVikings", 0, [this](float) {
        if (slot::nowMs() - m_LastStopTime <= kPlainAfterStop) return;
        unschedule("plainVikings");
        m_PotEmptied = false;
        if (!m_FreeSpinMode) ChangeHitViking();
    });
}

// A free spin's result has shown, the multiplied part of its win counted in: its axes fly two seconds after
// the first frame that is more than 50 ms past the stop time.
void CDedidiDari::AfterCount() {
    if (!m_FreeSpinMode || m_LastWin == 0) return;
    const std::int64_t pastTheStop = m_LastStopTime + kAfterAWin + 1;
    // A big win has moved the stop time on by its rest; the wait counts from there, under its popup.
    if (CheckBigHitMission(m_LastWin)) {
        m_AxesDueAt = pastTheStop + kAxesAfterResult;
        // Its popup has just closed: axes already due fly now, in the first frame without it.
        if (m_FreeSpinLeft > 0 && slot::nowMs() >= *m_AxesDueAt && !CheckPopupList()) {
            m_AxesDueAt.reset();
            nextBonusGame();
        }
        return;
    }
    // The end of a count sets the stop time half a second back, so that wait is already over.
    m_AxesDueAt = std::max(slot::nowMs(), pastTheStop) + kAxesAfterResult;
    ThrowAxesAfterAPopup();
}

// The result, as the family shows it; after a free spin that won nothing the next axes fly two seconds on.
void CDedidiDari::ShowPayoutResult() {
    CSlotBaseHero::ShowPayoutResult();
    if (!m_FreeSpinMode || m_LastWin != 0) return;
    m_AxesDueAt = slot::nowMs() + kAxesAfterResult;
    ThrowAxesAfterAPopup();
}

// Axes that fell due beneath a popup fly in the first frame without it, while the spin's own last steps,
// held by the popup too, finish in that frame.
void CDedidiDari::ThrowAxesAfterAPopup() {
    m_Steps.then([this] {
        if (!m_FreeSpinMode || m_AxesFlying || m_AxesLanded || m_FreeSpinLeft <= 0) return;
        if (!m_AxesDueAt || slot::nowMs() < *m_AxesDueAt) return;
        m_AxesDueAt.reset();
        nextBonusGame();
    });
}

// Half a second after the last free spin has rested the window empties, the axes go and the vikings stand
// alone as plain wilds; the closing comes a second later. Both waits run on under a popup.
void CDedidiDari::BeforeBonusEnd() {
    m_Steps.timed(kBeforeClearing, [this] { nextBonusGame2(); });
    m_Steps.wait(kBeforeClosing).runsOn();
}

// The end's next stage: the window empties and the vikings stand plain, the closing to follow.
void CDedidiDari::nextBonusGame2() {
    hideWinCoin();
    ClearEffectLayers();
    ClearBettingLine();
    HideBonusEntry();
    ClearReel();
}

// The reels may stop before the vikings have reached their cells; the lines are read once they stand.
void CDedidiDari::StoppedSpin() {
    m_ScorePending = m_StepsLeft == 0 && VikingsMoving();
    CSlotBaseHero::StoppedSpin();
    if (!m_ScorePending) return;
    m_Steps.until([this] { return !VikingsMoving(); })
        .runsOn()
        .then([this] {
            m_ScorePending = false;
            CalculateScore();
        })
        .runsOn();
}

void CDedidiDari::CalculateScore() {
    if (m_ScorePending) return;
    CSlotBaseHero::CalculateScore();
    if (m_MultiplierBonus > 0) BlockButtons();
    m_Steps
        .then([this] {
            if (!m_FreeSpinMode && !m_PotEmptied) ChangeHitViking();
        })
        .runsOn();
}

// A winning line through a viking in the base game makes it plain again, once the win has been shown.
void CDedidiDari::RunFeature() {
    if (m_FreeSpinMode) return;
    for (VikingState& viking : m_Vikings) {
        if (!IsHit(viking.cell)) continue;
        viking.hit = true;
        if (factor(viking.value) > 0) CountFeature("viking_multiplier");
    }
}

// The lines are read, and the multiplier cells on them kept for the shares.
void CDedidiDari::ScoreSpin() {
    CSlotBaseHero::ScoreSpin();
    m_MultiCellGrid = {};
    for (const slot::LineWin& win : m_Wins) {
        for (int reel = 0; reel < win.count; ++reel) {
            const int top = GetYIdxByX(reel, win.line);
            const int value = asEvaluated(m_Window[reel][kRows - 1 - top]);
            if (factor(value) > 0) m_MultiCellGrid[reel][top] = value;
        }
    }
    m_MultiCellCount = 0;
    for (const auto& reel : m_MultiCellGrid)
        m_MultiCellCount +=
            static_cast<int>(std::ranges::count_if(reel, [](int value) { return value > 0; }));
}

// Cell by cell, from the left and each reel from the top.
std::vector<CSlotBaseHero::Handover> CDedidiDari::MultiHandovers() const {
    std::vector<Cell> cells;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int top = 0; top < kRows; ++top) {
            if (m_MultiCellGrid[reel][top] > 0) cells.push_back({reel, kRows - 1 - top});
        }
    }
    const std::vector<Money> shares = multiShares(m_MultiplierBonus, m_MultiCellCount);
    std::vector<Handover> handovers;
    for (std::size_t i = 0; i < cells.size(); ++i) handovers.push_back({shares[i], {cells[i]}});
    if (handovers.empty()) handovers.push_back({m_MultiplierBonus, {}});
    return handovers;
}

// Every share plays the payout effect from its start.
void CDedidiDari::ShowPumping(const Handover& share) {
    StopMoneyBg();
    PlayMoneyBg();
    for (const Cell cell : share.cells) {
        const int value = std::exchange(m_MultiCellGrid[cell.reel][kRows - 1 - cell.row], 0);
        ++m_MultiCellIndex;
        const int pumping = value == WildX2 ? X2Pumping : vikingLook(value).pumping;
        // The bottom row's plays over the win counter there, beneath the won lines; the others' over them.
        if (pumping) PlayAt(cell.row == 0 ? *m_EffectUnderLines : *m_EffectHigh, pumping, cell, {}, true);
    }
}

bool CDedidiDari::isExistMultiOverThing() const {
    return std::ranges::any_of(m_Vikings, [](const VikingState& viking) { return viking.value > Wild; });
}

bool CDedidiDari::IsControlWinningRate() {
    return CSlotBaseHero::IsControlWinningRate() && !IsExistSecondThird();
}

// The reels greet the scatters of their strips as they land, one beneath a viking too: only the score lays
// the vikings and axes over the window.
int CDedidiDari::Scatter_CountFunc(int reels) {
    const int scatters = m_ReelArray.window(m_ReelPos, kRows).count(Scatter, reels);
    EnableScatterEffect(reels - 1, scatters);
    return scatters;
}

// A scatter sounds on the second, third and fourth reels for as long as three are still possible.
void CDedidiDari::EnableScatterEffect(int reel, int scatters) {
    if (m_FreeSpinMode || m_ReelArray.window(m_ReelPos, kRows).countOnReel(Scatter, reel) == 0) return;
    if ((reel == 1 && scatters >= 1) || (reel == 2 && scatters >= 2) || (reel == 3 && scatters >= 3))
        PlayInstanceSound(Sound("scatter1"));
}

std::string CDedidiDari::CurrentFeature() const {
    if (m_AxesFlying) return "axes";
    if (VikingsMoving()) return "viking_walk";
    return CSlotBaseHero::CurrentFeature();
}

}  // namespace dedididari

#include "titles/carnival/machine.h"

#include "titles/carnival/multi_icon.h"

namespace carnival {

using namespace engine;

namespace {

using enum slot::IconKind;

constexpr slot::SymbolArt kSymbols[]{
    {Wild, "icon_carnival_wild"},
    {Scatter, "icon_carnival_scatter"},
    {Dancer, "icon_carnival_dancer", Ccbi2Dimmed},
    {Drum, "icon_carnival_drum", Ccbi2Dimmed},
    {Maracas, "icon_carnival_maracas", Ccbi2Dimmed},
    {PanPipe, "icon_carnival_panpipe", Ccbi2Dimmed},
    {Trumpet, "icon_carnival_trumpet", Ccbi2Dimmed},
    {HotDog, "icon_carnival_hotdog", Ccbi2Dimmed},
    {IceCream, "icon_carnival_icecream", Ccbi2Dimmed},
    {Juice, "icon_carnival_juice", Ccbi2Dimmed},
    {Avocado, "icon_carnival_avocado", Ccbi2Dimmed},
    {DancerFeet, "icon_carnival_dancerwild_04", Single},
    {DancerSkirt, "icon_carnival_dancerwild_03", Single},
    {DancerWaist, "icon_carnival_dancerwild_02", Single},
    {DancerHead, "icon_carnival_dancerwild_01", Single},
    {DancerFrame, "icon_carnival_dancerwildfix"},
};

constexpr int kBadgeDepth = 6;
constexpr int kBetFontSize = 26;

constexpr slot::MachineData kMachine = CSlotBaseFeatured40::withFamily({
    .strips = kNormalPicture,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = slot::kLines40,
    .lineRules = kLineRules,
    .moduli = kModuli,
    .style = {.betList = {.fontSize = kBetFontSize},
              .music = "Bgm.mp3",
              .pluralCaption = true,
              .noneAsLastCaption = true},
    // The show itself opens a big win's popup and credits the win; auto-play waits 1.5 s more after a win,
    // and 1.5 s more after a big one, besides what the show adds; a feature falls due then beneath any popup
    // but a big win's, and starts a second later, its steps keeping their times under a popup.
    .featured = {.beforeBigWin = 0,
                 .beforeCredit = 0,
                 .afterWinMs = 1500,
                 .afterBigWinMs = 1500,
                 .beforeFeature = 1,
                 .featureRunsOn = true,
                 .pauseRunsOn = true,
                 .dueUnderAPopup = true},
});

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 6,
        .texts = {slot::jackpotRow(), slot::priced(2, Wild), slot::priced(3, 11, Dancer)},
        .columns = {{1, {1, 2}, 2, 22}, {5, slot::numbers(3, 11), 3, 20}},
        .mirroredLeftArrow = true,
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 50,
        .create = slot::sceneOf<CCarnival>,
        .machine = kMachine,
        .preload = {"icon_carnival_wild.png", "icon_carnival_tucanowild.png", "icon_carnival_scatter.png"},
        .payPages = &kPayPages,
    });
    return kTitle;
}

void CCarnival::InitVal() {
    CSlotBaseFeatured40::InitVal();
    m_multiValues.fill(Toucan);
    oneCycle_initialization();
}

void CCarnival::InitPost() {
    CSlotBaseFeatured40::InitPost();
    m_FixedDancerLayer = m_ReelClip->addChild(Node::create(), kFixedDancers);
    m_DanceLayer = m_ReelClip->addChild(Node::create(), kDances);
    m_BadgeLayer = AddWindowLayer(kBadgeDepth);
}

Ref<CSlotIcon> CCarnival::CreateNewIconById(int id) {
    if (id < Toucan || id > Toucan4) return CSlotBaseFeatured40::CreateNewIconById(id);
    return CCarnivalMultiIcon::create(m_Folder, "icon_carnival_tucanowild", id, m_Layout.cell);
}

void CCarnival::AnimateIcon(CSlotIcon& icon) {
    icon.m_Id >= Toucan ? icon.StartAnimationOnce() : icon.StartIncreaseAnimation();
}

void CCarnival::UpdateReelArray() {
    CopyReelArray(dealToucans(m_FreeSpinMode ? kBonusStrips : kNormalStrips, m_multiValues));
}

void CCarnival::OnSpinClick() { m_CanSkip ? setSkipTrue() : CSlotBaseFeatured40::OnSpinClick(); }

void CCarnival::CheckButtonStatus() {
    if (m_IsBonusPending) {
        EnableControls(false);
        m_SpinButton->setEnabled(false);
        m_AutoButton->setEnabled(false);
        return;
    }
    CSlotBaseFeatured40::CheckButtonStatus();
    if (m_CanSkip && !IsSuperFreeSpin()) m_SpinButton->setEnabled(true);
}

bool CCarnival::RunReel() {
    if (!CSlotBaseFeatured40::RunReel()) return false;
    ReleaseDancers();
    m_BadgeLayer->removeAllChildren();
    DealToucans();
    return true;
}

void CCarnival::DealToucans() {
    for (int& toucan : m_multiValues) toucan = toucanFor(core::random().below(100), m_FreeSpinMode);
}

bool CCarnival::CheckIfHitReel(const Stops& targets) { return CalculatePayout2(targets); }

bool CCarnival::CalculatePayout2(const Stops& targets) {
    const slot::LineWins wins =
        slot::evaluateLines(WindowAt(targets), ActiveLines(), kSteeringRules, Pays{m_IsPartyMachine});
    for (const slot::LineWin& win : wins) {
        if (win.pay <= 0) continue;
        logInfo("CalculatePayout2:: %d is hit %d count", win.line, win.count);
        return true;
    }
    return false;
}

// Without the multipliers.
Money CCarnival::CalculatePayout(bool checkOnly) {
    const Pays pays{m_IsPartyMachine};
    if (checkOnly) return PayLines(kLineRules, pays, true).pay() * m_LineBet;
    ApplyFixedDancers();
    const slot::LineWins wins = PayLines(kLineRules, pays, false);
    for (const slot::LineWin& win : wins) {
        if (win.pay > 0)
            logInfo("betline : %d, icon : %d, hitcount : %d, lineaward : %lld", win.line, win.symbol,
                    win.count, static_cast<long long>(win.pay * m_LineBet));
    }
    NoteMultipliers(wins);
    // A party's four wilds are shown even when the line pays nothing.
    for (int line = 0; m_IsJackpotWin && line < m_LineCount; ++line) {
        if (slot::isJackpotLine(GetPayLine(line), pays.party) && std::ranges::count(m_WinLines, line) == 0)
            RecordLine(line, kReels - 1);
    }
    return wins.pay() * m_LineBet;
}

void CCarnival::CalculateScore() {
    BeginResult();
    m_Award = EvaluateSpin();
    m_AwardTotal = m_Award + m_AwardMultiple1;
    logInfo("m_Award : %lld, m_AwardMultiple1 : %lld, m_AwardTotal : %lld", static_cast<long long>(m_Award),
            static_cast<long long>(m_AwardMultiple1), static_cast<long long>(m_AwardTotal));
    ShowResult(m_AwardTotal, m_Award);
    if (m_AwardTotal > 0) PlayInstanceSound("win1.mp3");
    if (m_FreeSpinMode) FindDancer();
    oneCycle_initialization();
    m_CanSkip = m_AwardMultiple1 > 0;
    CheckButtonStatus();
    m_IsPayoutShown = false;
    // The show takes the place of the frame step from the frame after the score's, and goes on under a popup
    // as the title's own frame step; what follows waits for a big win's popup to have closed, also where the
    // count ended under it.
    m_Steps.waitFrames(1)
        .runsOn()
        .until([this] {
            if (!m_IsPayoutShown) m_IsPayoutShown = ShowPayoutResult();
            return m_IsPayoutShown && !m_IsBigHitMission;
        })
        .runsOn();
    Calculate_Finish_1();
}

void CCarnival::Calculate_Finish_1() {
    m_IsBonusPending = HasScatterTrigger() || (m_FreeSpinMode && m_FreeSpinLeft == 0);
    if (HasScatterTrigger()) QueueBonus(kParade, [this] { StartParade(); });
    if (m_FreeSpinLeft > 0 && !m_NewDancers.empty()) QueueFeature("held_dancers", [this] { moveDancer(); });
    FinishResult(m_AwardTotal);
    CheckButtonStatus();
}

}  // namespace carnival

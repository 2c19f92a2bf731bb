#include "titles/zadavazozavi/machine.h"

#include "hud/game_top.h"

namespace zadavazozavi {

using namespace engine;

namespace {

using enum slot::IconKind;

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_snowman_jackpot"},
    {Scatter, "icon_snowman_scatter"},
    {Snowman, "icon_snowman_snowman"},
    {Hat, "icon_snowman_hat", Ccbi2},
    {Scarf, "icon_snowman_scarf", Ccbi2},
    {Gloves, "icon_snowman_gloves", Ccbi2},
    {Boots, "icon_snowman_boots", Ccbi2},
    {Spade, "icon_snowman_spade", Ccbi2},
    {Diamond, "icon_snowman_diamond", Ccbi2},
    {Heart, "icon_snowman_heart", Ccbi2},
    {Clover, "icon_snowman_clover", Ccbi2},
    {Wild, "icon_snowman_wild"},
    {Snowball1, "icon_snowman_wild_snowball1_hit1"},
    {Snowball2, "icon_snowman_wild_snowball2_hit1"},
    {Snowball4, "icon_snowman_wild_snowball4_hit1"},
    {Snowball8, "icon_snowman_wild_snowball8_hit1"},
};

// The snowballs' show from here on; it plays as it is set to.
constexpr int kFirstSceneId = 200;
// The snowballs' show: leaving a cell (200 + value), arriving (220 + multiplier), the fill of the last reel,
// the freeze mark and the multiplier hits (120 + multiplier).
constexpr slot::SymbolArt kSceneArt[]{
    {201, "SWC_wild_snowball1_move2"},
    {202, "SWC_wild_snowball2_move2"},
    {204, "SWC_wild_snowball4_move2"},
    {211, "SWC_wild_snowball1_move2"},
    {212, "SWC_wild_snowball2_move2"},
    {214, "SWC_wild_snowball4_move2"},
    {221, "SWC_wild_snowball2_move1"},
    {222, "SWC_wild_snowball4_move1"},
    {224, "SWC_wild_snowball8_move1"},
    {208, "SWC_wild_snowball1_move1"},
    {209, "icon_snowman_fix"},
    {122, "icon_snowman_wild_snowball2_hit2"},
    {124, "icon_snowman_wild_snowball4_hit2"},
    {128, "icon_snowman_wild_snowball8_hit2"},
};

constexpr slot::MachineData kMachine = CSlotBasePumped::withFamily({
    .strips = kDisplayStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lineRules = kLineRules,
    .scatterThreshold = kScatterThreshold,
    // A quick stop still bounces each reel as it lands.
    .motion = {.fastStepsBounce = true},
    .style = {.lineColor1 = {120, 220, 255, 220},
              .lineColor2 = {255, 255, 255, 220},
              .betList = {.normalColor = {255, 255, 255}, .selectedColor = {130, 230, 255}}},
});

constexpr int kIntroDepth = slot::kWinPlateDepth;
constexpr engine::Vec2 kIntroAt{slot::kScreen.width / 2, 290};  // as the congratulations
constexpr int kOverlayDepth =
    slot::kTextDepth;  // under what plays over a win, over the bet texts added before it

}  // namespace

const slot::Title& title() {
    // Numbers 1 and 2 price the jackpot symbol, 3 to 11 the symbols 3 to 11.
    static const slot::PayPages kPayPages{
        .count = 5,
        .texts = {slot::jackpotRow(), slot::priced(2, Jackpot), slot::priced(3, 11, Snowman)},
        .columns = {{1, {1, 2}, 1, 19}, {4, slot::numbers(3, 11), 2, 20}},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 63,
        .create = slot::sceneOf<CZadavAzozavi>,
        .machine = kMachine,
        .preload = {"paytablepage.png"},
        .payPages = &kPayPages,
    });
    return kTitle;
}

Ref<CZadavAzozavi> CZadavAzozavi::create(const slot::Title& title) {
    return slot::opened<CZadavAzozavi>(title);
}

void CZadavAzozavi::InitVal() {
    CSlotBasePumped::InitVal();
    m_LoadedStrips = Strips::Display;
}

void CZadavAzozavi::InitPost() {
    CSlotBasePumped::InitPost();
    for (CVMText* text : {m_LineBetText, m_TotalBetText, m_JackpotText}) text->SetColor(kWhite);
    m_FixedLayer = AddWindowLayer(slot::kReelsDepth);
    m_MoveLayer = AddWindowLayer(slot::kReelsDepth);
    // The wash is the back picture again, laid exactly over it, so that its strips meet the reels' own.
    m_Overlay = m_MachineLayer->addAt(Sprite::create(Path("bg_back.png")), m_Layout.box("back").center(),
                                      kOverlayDepth);
    m_Overlay->setOpacity(178);
    m_Overlay->setVisible(false);
    m_BonusIn = m_MachineLayer->addAt(CZadavAzozaviBonusIn::create(), kIntroAt, kIntroDepth);
    schedule(&CZadavAzozavi::PumpWinCounter);
    PlayBackgroundMusic("normal_BGM.mp3");
}

// The strips of the mode, while no free-spin sequence shows the display strips.
void CZadavAzozavi::UpdateReelArray() {
    if (m_BonusSequence != Sequence::None) return;
    LoadStrips(m_FreeSpinMode ? Strips::FreeSpin : Strips::Base);
}

void CZadavAzozavi::LoadStrips(Strips strips) {
    if (m_LoadedStrips == strips) return;
    m_LoadedStrips = strips;
    CopyReelArray(strips == Strips::FreeSpin ? kFreeSpinStrips
                  : strips == Strips::Base   ? kBaseStrips
                                             : kDisplayStrips);
}

// A spin waits a moment after the last one's stop, even while that one still shows its result, and for
// whatever the snowballs and the free spins are doing. A win moves that stop on at its payout display. A spin
// starts only past that moment, so a tap that stops one quickly is never held back by it.
void CZadavAzozavi::OnSpinClick() {
    if (!IsPastSpinGuard() || slot::nowMs() - m_RestUntil <= kSpinGuardMs) return;
    if (m_FreeSpinMode || m_IsSnowAnimating || m_CountUp.running()) return;
    CSlotBasePumped::OnSpinClick();
}

// The bet stays as it is while snowballs stand on the reels: they were won at that bet.
void CZadavAzozavi::OnClickBet() {
    if (!m_BetList->isVisible() && m_SnowWildIndex.any()) return;
    CSlotBasePumped::OnClickBet();
}

// From a trigger's scoring to the end of its free spins nothing can be pressed. Snowballs on the reels hold
// the bet control back, and leave the top bar on through the spins while no auto-play runs.
void CZadavAzozavi::CheckButtonStatus() {
    if (m_IsFreeSpinTrigger) {
        m_SpinButton->setEnabled(false);
        m_AutoButton->setEnabled(false);
        EnableControls(false);
    } else {
        CSlotBasePumped::CheckButtonStatus();
    }
    const bool snowballs = m_SnowWildIndex.any();
    HoldBet(snowballs);
    if (snowballs && !m_IsAuto && !m_IsFreeSpinTrigger) m_TopBar->TopEnable(true);
}

bool CZadavAzozavi::IsCanAutoRun() {
    return CSlotBasePumped::IsCanAutoRun() && m_BonusSequence == Sequence::None && !m_IsSnowAnimating &&
           !m_IsBigHitMission && !m_IsJackpotWin && IsPastSpinGuard();
}

bool CZadavAzozavi::IsAtRest() const {
    return CSlotBasePumped::IsAtRest() && !m_IsSnowAnimating && IsPastSpinGuard();
}

bool CZadavAzozavi::RunReel() {
    if (m_IsBigHitMission || !CSlotBasePumped::RunReel()) return false;
    ++m_SpinsStarted;
    core::sound().StopAllEffect();
    EndPump();  // a pump cut short ends here, or the snowballs would wait for it for ever
    ClearColorTranform(true);
    m_MoveLayer->removeAllChildren();
    CleanFixedIcon();
    fixIcon();
    if (m_FreeSpinMode) {
        --m_FreeSpinLeft;
        // On the next frame of the title's step, which goes on beneath a popup.
        m_Steps.waitFrames(1).runsOn().then([this] { displaySpinNum(m_FreeSpinLeft); }).runsOn();
        // Only the reels dim: the snowballs and their freeze marks stand bright over them.
        SetReelOpacity(kDimmed);
        ClearBettingLine();
    }
    return true;
}

// Each reel's scatters sound while three may still come; those under a snowball don't count.
int CZadavAzozavi::ScattersToSound(int reel) const {
    return reel == 1 ? 1 : reel == 2 ? 2 : reel == 3 ? kScatterThreshold : kRows + 1;
}

// By the strips alone: the snowballs on the reels are not counted.
bool CZadavAzozavi::CheckIfHitReel(const Stops& targets) {
    const slot::Window shown = std::exchange(m_Window, m_ReelArray.window(targets, kRows));
    const bool hit = CalculatePayout(true) > 0;
    m_Window = shown;
    return hit;
}

bool CZadavAzozavi::IsControlWinningRate() {
    const bool heldNearTheLeft = m_SnowWildIndex.anyOnReel(1) || m_SnowWildIndex.anyOnReel(2);
    return CSlotBasePumped::IsControlWinningRate() && !(m_IsSnowActive && heldNearTheLeft);
}

// The unmultiplied line pays. Unless `checkOnly`, the multipliers' part is kept apart and every snowball of a
// run over the whole line or a paying one is used up, or frozen in free spins.
Money CZadavAzozavi::CalculatePayout(bool checkOnly) {
    const slot::LineWins wins = PayLines(kLineRules, kLinePays, checkOnly);
    if (checkOnly) return wins.pay() * m_LineBet;
    m_WinningSnowballs.clear();
    for (const slot::LineWin& win : wins) {
        for (int reel = 0; reel < win.count; ++reel) {
            const slot::Cell cell{reel, GetYIndexByBetLine(win.line, reel)};
            if (!isSnowball(m_Window[cell])) continue;
            m_SnowWildIndex.useInWin(cell, m_FreeSpinLeft);
            if (win.pay > 0 && snowballFactor(m_Window[cell]) > 0 &&
                std::ranges::find(m_WinningSnowballs, cell) == m_WinningSnowballs.end())
                m_WinningSnowballs.push_back(cell);
        }
    }
    m_LinePay = wins.pay() * m_LineBet;
    m_MultiplierExtra = wins.extra() * m_LineBet;
    return m_LinePay;
}

Money CZadavAzozavi::getPayOut(slot::Line line, int count) const {
    return kLinePays({line[0], count}, line) * m_LineBet;
}

CSlotIcon* CZadavAzozavi::GetIconObjectByID(int id, bool hit, bool alwaysNew) {
    return CSlotBasePumped::GetIconObjectByID(id, hit && id < kFirstSceneId, alwaysNew);
}

Ref<CSlotIcon> CZadavAzozavi::CreateNewIconById(int id) {
    if (Ref<CSlotIcon> icon = CSlotBasePumped::CreateNewIconById(id)) return icon;
    return slot::makeIcon(kSceneArt, id, m_Folder, m_Layout.cell);
}

Ref<CSlotIcon> CZadavAzozavi::CreateSceneIcon(int id) {
    CSlotIcon* icon = GetIconObjectByID(id, false, true);
    if (!icon) return nullptr;
    const Ref<CSlotIcon> kept = icon;
    m_IconPool.drop(*icon);
    return kept;
}

void CZadavAzozavi::ChangeColorTranformFixIcon(bool bright) {
    for (const slot::Cell cell : m_Held.cells()) {
        if (CSlotIcon* icon = IconAt(cell)) icon->setOpacity(bright ? kOpaque : kDimmed);
    }
    CSlotBasePumped::ChangeColorTranformFixIcon(bright);
}

// Played once at the cell, on a layer with the window's origin; null if the id has no picture.
CSlotIcon* CZadavAzozavi::PlayOnLayer(Node& layer, int id, slot::Cell cell, float frameTime) {
    const Ref<CSlotIcon> icon = CreateSceneIcon(id);
    if (!icon) return nullptr;
    icon->setPosition(CellCorner(cell));
    layer.addChild(icon);
    icon->StartAnimationOnce(frameTime);
    return icon.get();
}

}  // namespace zadavazozavi

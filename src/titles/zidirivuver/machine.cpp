#include "titles/zidirivuver/machine.h"

#include "hud/game_top.h"
#include "slot/detail.h"
#include "slot/utils.h"

namespace zidirivuver {

using namespace engine;

namespace {

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_wizard_jackpot"},
    {Scatter, "icon_wizard_scatter"},
    {Wizard, "icon_wizard_wizard"},
    {Hat, "icon_wizard_hat"},
    {Book, "icon_wizard_book"},
    {Parchment, "icon_wizard_parchment"},
    {Potion, "icon_wizard_potion"},
    {Water, "low_water", slot::IconKind::Ccbi2},
    {Earth, "low_earth", slot::IconKind::Ccbi2},
    {Fire, "low_fire", slot::IconKind::Ccbi2},
    {Wind, "low_wind", slot::IconKind::Ccbi2},
    {Bonus, "icon_wizard_bonus1"},
    {BonusRight, "icon_wizard_bonus2"},
    {Wild, "icon_wizard_wild"},
};

// What the magic area and the stacked wilds play over the reels.
constexpr slot::SymbolArt kEffects[]{
    {MagicLine, "icon_wizard_bonusline_00"},     {MagicGlow, "icon_wizard_bonusline_01"},
    {MagicHit, "icon_wizard_bonusline_02"},      {Wild, "icon_wizard_wild"},
    {StackHit2, "icon_wizard_stackedwild_hit2"}, {StackHit3, "icon_wizard_stackedwild_hit3"},
    {StackHit4, "icon_wizard_stackedwild_hit4"}, {StackLabel2, "icon_wizard_stackedwild_2x"},
    {StackLabel3, "icon_wizard_stackedwild_3x"}, {StackLabel4, "icon_wizard_stackedwild_4x"},
};

constexpr slot::MachineData kMachine{
    .strips = kOpeningStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = kLines,
    .lineRules = kLineRules,
    .moduli = {.hitUp = 62, .hitDown = 74, .freeSpinUp = 1430, .freeSpinDown = 49},
    .scatterThreshold = kScatterThreshold,
    // A turning reel draws nothing where a magic spin's fixed wild stands: only the wild shows there. Under a
    // quick stop each reel still bounces as it lands.
    .motion = {.speedDivisor = 3, .fastStepsBounce = true, .heldCellsHideRunning = true},
    .autoDelay = 500,
    .canFastSpin = true,
    .style = {.lineColor1 = {255, 0, 0, 255},
              .lineColor2 = {255, 140, 0, 255},
              .lineDrawer = true,
              .betList = {.textOffset = {-15, -13},
                          .selectedItemPosition = {1, 88},
                          .spacing = -21,
                          .normalColor = {244, 205, 185},
                          .selectedColor = {255, 174, 0}},
              .betButton = false},
};

// A line runs through a point on each reel at its row, and through two more at the rows of the outer reels,
// a little outside the window. The three-row reels stand half a row higher than the four-row ones. The points
// were set for reels from (105, 72); drawn, they go with our cells, wherever our reels stand.
constexpr float kLineXs[]{110, 185, 340, 485, 630, 775, 850};
constexpr float kLineRowHeight = 120;
constexpr float kThreeRowLineBase = 190;
constexpr float kFourRowLineBase = 130;
constexpr auto kLinePoints = [] {
    std::array<slot::LinePath, std::tuple_size_v<decltype(kLines)>> paths{};
    for (std::size_t line = 0; line < paths.size(); ++line) {
        for (int point = 0; point < std::ssize(kLineXs); ++point) {
            const int reel = std::clamp(point - 1, 0, kReels - 1);
            const float base = kReelRows[reel] == 3 ? kThreeRowLineBase : kFourRowLineBase;
            paths[line][point] = {kLineXs[point], kLines[line][reel] * kLineRowHeight + base};
        }
    }
    return paths;
}();
constexpr engine::Vec2 kLinePointsOrigin{105, 72};

constexpr int kFixedWildDepth = slot::kReelsDepth + 1;
constexpr int kSpecialDepth = slot::kOverCabinetDepth;
constexpr int kWinLineDepth = kSpecialDepth + 1;  // the won lines over the bonus symbols and the fixed wilds
// Over the reels a wizard stands over the jackpots and scatters, and a lower wizard or bonus symbol over a
// higher one.
constexpr int kRaisedDepth = 2'000;
// A magic spin's fixed wild stands over all of them, a stopped reel's wizard bouncing beside it too.
constexpr int kFixedWildDepthOverReels = kRaisedDepth + 1;
constexpr int kMagicOpacity = 255;
constexpr float kStackScale = 1.25f;
constexpr int kBetListFontSize = 29;
constexpr int kJackpotFontSize = 25;
constexpr float kSmallerText = 0.9f;
constexpr engine::Color kLabelColour{253, 162, 213};

}  // namespace

const slot::Title& title() {
    // The wild has no pays of its own: a line of wilds pays as its first other symbol, and nothing before
    // four or five jackpot symbols.
    static const slot::PayPages kPayPages{
        .count = 6,
        .texts = {slot::jackpotRow(), slot::priced(3, 11, Wizard)},
        .columns = {{1, {1, 2}, 1, 24}, {5, slot::numbers(3, 11), 2, 20}},
        .color = {253, 162, 213},
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 66,
        .create = slot::sceneOf<CZidirIvuver>,
        .machine = kMachine,
        .preload = {"paytablepage.png"},
        .payPages = &kPayPages,
        // The reels run silently: RunReel silences every effect as the spin starts, the framework's spin
        // sound with them. A win over fifteen total bets is big. A jackpot's popup pays the jackpot alone:
        // the line win reaches the balance on its own timer.
        .quirks = {.silentSpin = true, .bigWinBets = 16, .lineWinAfterJackpot = true},
    });
    return kTitle;
}

void CZidirIvuver::InitVal() {
    CSlotBaseExt40::InitVal();
    m_LineCount = std::ssize(kLines);
}

void CZidirIvuver::InitPost() {
    CSlotBaseExt40::InitPost();
    // The console stands over the layer above the reels, beneath the fixed wilds.
    m_BgMenu->setZOrder(kFixedWildDepth);
    m_FixedWildLayer = AddWindowLayer(kFixedWildDepth);
    m_SpecialLayer = AddWindowLayer(kSpecialDepth);
    // The bet labels in the title's pink, the bets a little smaller than the jackpot.
    m_BetList->SetBetFontSize(kBetListFontSize);
    for (int item = 0; item < slot::kBetChoices; ++item) m_BetList->Item(item)->setScale(kSmallerText);
    m_JackpotText->SetFontSize(kJackpotFontSize);
    for (CVMText* text : {m_LineBetText, m_TotalBetText}) text->setScale(kSmallerText);
    for (CVMText* text : {m_JackpotText, m_LineBetText, m_TotalBetText}) text->SetColor(kLabelColour);
    PlayBackgroundMusic("normal_BGM.mp3");
}

void CZidirIvuver::makeWinLineDrawer() {
    m_WinLineDrawer = AddWinLineDrawer(kWinLineDepth);
    m_WinLineDrawer->setAllLine_2(kLinePoints, m_Layout.window.origin() - kLinePointsOrigin);
}

// The strips of the mode; left alone while the free spins begin or end.
void CZidirIvuver::UpdateReelArray() {
    if (m_BonusState != BonusStage::None) return;
    const bool magic = m_MagicMode != 0;
    if (m_FreeSpinMode) {
        CopyReelArray(magic ? kFreeSpinMagicStrips : kFreeSpinStrips);
    } else {
        CopyReelArray(magic ? kMagicStrips : kNormalStrips);
    }
}

void CZidirIvuver::reelIconSetting(CSlotIcon& icon, Node& layer, Cell cell, int offset) {
    const bool stopped = &layer == m_IconLayer && !IsReelRunning(cell.reel);
    const bool stands = stopped && cell.row >= 0 && cell.row < RowsOf(cell.reel);
    const int id = icon.m_Id;
    const bool raised = id == Jackpot || id == Scatter || id == Wizard;
    const bool bonus = id == Bonus || id == BonusRight;
    Node* target = &layer;
    if (stands && raised) target = m_IconLayer2;
    if (stands && bonus) target = m_SpecialLayer;
    // A turning reel shows the cell below its window, where its symbols leave it, and none above. Below a
    // stopped reel's window only the plain symbols show as it bounces.
    icon.setVisible(cell.row < RowsOf(cell.reel) && (cell.row >= 0 || !(stopped && (raised || bonus))));
    CSlotBaseExt40::reelIconSetting(icon, *target, cell, offset);
    if (target != &layer) icon.setZOrder(id == Jackpot || id == Scatter ? 0 : kRaisedDepth - cell.row);
    if (&layer == m_IconLayer2 && m_Held.isHeld(cell)) icon.setZOrder(kFixedWildDepthOverReels);
}

int CZidirIvuver::SymbolPicture(int id, Cell cell) const {
    return id == Bonus && cell.reel == kLastReel ? BonusRight : id;
}

// A press counts only a second after the last stop or result, once the win is paid and its multipliers
// counted, and never in free spins or a magic spin, which run by themselves. The reels of a spin under way
// stopped long after the last result: a press there asks for the fast stop. Any other press spins, also
// one between auto-play's spins, with the bet closed.
void CZidirIvuver::OnSpinClick() {
    if (m_FreeSpinMode || m_IsSpecialMode || m_MagicBusy || IsSuperFreeSpin()) return;
    if (slot::nowMs() - m_LastStopTime < kLeastRest || m_BalancePending || m_MultiplierFrame != 0 ||
        m_PumpIndex != m_PumpParts.size())
        return;
    checkSoundResources("OnSpinClick");
    if (m_IsControlsLocked || IsWinCounting()) return;
    m_TopBar->topMenuItemDisable({TOPTAG_OPTION});
    OnSpinathonHide();
    core::sound().PlayInstanceSound(slot::detail::kClickSound);
    if (m_SpinState == slot::SpinState::Spinning && !m_BetTouchArea->isEnabled() && isCanFastSpin()) {
        m_IsFastSpin = true;
        return;
    }
    RunReel();
}

void CZidirIvuver::OnAutoPlayClick() {
    if (m_MagicMode == 1 || IsSuperFreeSpin()) return;
    CSlotBaseExt40::OnAutoPlayClick();
}

bool CZidirIvuver::IsCanAutoRun() {
    return CSlotBaseExt40::IsCanAutoRun() && m_BonusState == BonusStage::None && !m_MagicBusy &&
           !m_IsBigHitMission && !m_IsJackpotWin && slot::nowMs() - m_LastStopTime > kLeastRest;
}

// At rest once a press would spin: a second past the last stop too.
bool CZidirIvuver::IsAtRest() const {
    return CSlotBaseExt40::IsAtRest() && !m_MagicBusy && slot::nowMs() - m_LastStopTime >= kLeastRest;
}

// While the result leads into free spins or a magic spin, the bet and the top bar wait. The spin and auto
// buttons always take a press: their clicks say when it counts.
void CZidirIvuver::CheckButtonStatus() {
    CSlotBaseExt40::CheckButtonStatus();
    if (m_BonusComing) {
        m_PayTableButton->setEnabled(false);
        m_BetTouchArea->setEnabled(false);
        if (m_TopBar) m_TopBar->TopEnable(false);
    }
    m_AutoButton->setEnabled(true);
    m_SpinButton->setEnabled(true);
}

void CZidirIvuver::OnEnterFrame() {
    CSlotBaseExt40::OnEnterFrame();
    CheckMultiAdjust();
    winCoin_Pumping();
}

bool CZidirIvuver::RunReel() {
    if (m_IsBigHitMission) return false;
    if (!CSlotBaseExt40::RunReel()) return false;
    // What the last spin left sounding goes, the press's click too; the reels then run without a sound.
    core::sound().StopAllInstanceSound();
    const bool magicSpin = m_IsSpecialMode;
    if (!magicSpin) {
        cleanMagicWildIndexArr();
        m_FixedWildsRebuilt = false;
    }
    m_NextStopCount = kReels - 1;
    m_Pulse = {};
    m_WinCounter->setScaleWithAlign(1);
    hideWinCoin();
    ClearColorTranform(true);
    if (m_FreeSpinMode && !magicSpin) displaySpinNum(--m_FreeSpinLeft);
    return true;
}

bool CZidirIvuver::CheckIfHitReel(const Stops& targets) { return CSlotBaseExt40::CheckIfHitReel(targets); }

bool CZidirIvuver::CheckIfFreeSpin(const Stops& targets) {
    return WindowAt(targets).count(Scatter) >= kScatterThreshold;
}

// The line pays, and what the stacked wilds make of them.
Money CZidirIvuver::CalculatePayout(bool checkOnly) {
    const slot::LineWins wins = PayLines(kLineRules, kLinePays, checkOnly);
    if (checkOnly) return wins.pay() * m_LineBet;
    m_Wins = wins;
    wildHitCheck();
    m_Award = wins.pay() * m_LineBet;
    m_MultiplyAward = stackExtra(m_HitWildCells, ActiveLines(), wins) * m_LineBet;
    return m_Award + m_MultiplyAward;
}

void CZidirIvuver::wildHitCheck() {
    m_HitWildCells = zidirivuver::wildHitCheck(m_Window, ActiveLines(), m_Wins);
}

Money CZidirIvuver::getPayOut(slot::Line line, int count) const {
    return kLinePays({line[0], count}, line) * m_LineBet;
}

void CZidirIvuver::OnJackPotClose() {
    CSlotBaseExt40::OnJackPotClose();
    core::sound().SetBackgGroundVolume(true);
}

// Each reel that has come to rest sounds its stop and greets what it brings, from the left; once every step
// is taken, the spin is scored.
void CZidirIvuver::StoppedSpin() {
    while (m_NextStopCount >= 0 && m_MovingReelCount <= m_NextStopCount) {
        PlayReelStopSound();
        Scatter_CountFunc(kReels - m_NextStopCount--);
    }
    CSlotBaseExt40::StoppedSpin();
}

void CZidirIvuver::DisplayReel(const Stops& stops, const Offsets& offsets) {
    if (!m_FixedWildsRebuilt) {
        m_FixedWildsRebuilt = true;
        CleanFixedIcon();
        fixIcon();
    }
    CSlotBaseExt40::DisplayReel(stops, offsets);
}

void CZidirIvuver::PlayReelStopSound() { PlayInstanceSound("reel_stop.mp3"); }

// Scatters that a fixed wild covers are wilds in the window and don't count.
int CZidirIvuver::Scatter_CountFunc(int reels) {
    const int scatters = m_Window.count(Scatter, reels);
    EnableScatterEffect(reels - 1, scatters);
    EnableMagicEffect(reels - 1, m_Window.count(Bonus, reels));
    return scatters;
}

// A scatter sounds while four may still come.
void CZidirIvuver::EnableScatterEffect(int reel, int scatters) {
    if (m_Window.countOnReel(Scatter, reel) == 0) return;
    if (greetsScatter(reel, scatters)) PlayInstanceSound("scatter_appear.mp3");
}

// The last reel's bonus symbol sounds only after one on the first.
void CZidirIvuver::EnableMagicEffect(int reel, int bonusSymbols) {
    if (m_Window.countOnReel(Bonus, reel) == 0) return;
    if (greetsBonus(reel, bonusSymbols)) PlayInstanceSound("magic_appear.mp3");
}

// The elements fade; every other picture darkens to a fifth of its colour and stays opaque.
void CZidirIvuver::ChangeColorTranform(CSlotIcon* icon, bool restore) {
    if (!icon) return;
    const bool element = icon->m_Id >= Water && icon->m_Id <= Wind;
    icon->setOpacity(restore || !element ? kOpaque : kFadedElement);
    icon->setColor(restore || element ? engine::kWhite : kDarkened);
}

void CZidirIvuver::ClearColorTranform(bool restore) {
    ForEachIcon([&](CSlotIcon& icon) { ChangeColorTranform(&icon, restore); });
}

void CZidirIvuver::StopReel() {
    for (const Node* layer : {m_IconLayer, m_IconLayer2, m_SpecialLayer}) {
        if (!layer) continue;
        for (const auto& child : layer->children()) {
            if (auto* icon = dynamic_cast<CSlotIcon*>(child.get())) icon->StopAnimation();
        }
    }
}

void CZidirIvuver::ForEachIcon(const std::function<void(CSlotIcon&)>& action) const {
    for (const Node* layer : {m_IconLayer, m_IconLayer2, m_FixedWildLayer, m_SpecialLayer}) {
        if (!layer) continue;
        for (const auto& child : layer->children()) {
            if (auto* icon = dynamic_cast<CSlotIcon*>(child.get())) action(*icon);
        }
    }
}

// A stacked wild's hit and label stand a quarter larger than drawn, about their centre.
CSlotIcon* CZidirIvuver::GetIconObjectByID(int id, bool animate, bool fresh) {
    if (!fresh) return CSlotBaseExt40::GetIconObjectByID(id, animate);
    const Ref<CSlotIcon> icon = slot::makeIcon(kEffects, id, m_Folder, m_Layout.cell);
    if (!icon) return nullptr;
    if (id >= StackHit2) {
        icon->setAnchorPoint(kAnchorCenter);
        icon->setScale(kStackScale);
    }
    icon->m_IsAnimating = animate;
    if (animate) icon->StartIncreaseAnimation();
    return m_FixedWildLayer->addChild(icon);
}

// Centred on the cell, or on a stack of `height` cells from it up; null if there is no such picture.
CSlotIcon* CZidirIvuver::PlaceOnFixedLayer(int id, Cell cell, int height) {
    CSlotIcon* icon = GetIconObjectByID(id, false, true);
    if (!icon) return nullptr;
    const Vec2 low = m_Layout.cellInWindow(cell);
    const Vec2 high = m_Layout.cellInWindow({cell.reel, cell.row + height - 1});
    const Vec2 centre = (low + high) * 0.5f;
    icon->setPosition(icon->anchorPoint() == kAnchorCenter ? centre : centre - icon->contentSize().center());
    icon->setOpacity(kMagicOpacity);
    return icon;
}

bool CZidirIvuver::isContain(const Node* layer, const Node* icon) {
    return layer && icon && icon->parent() == layer;
}

std::string CZidirIvuver::CurrentFeature() const {
    if (m_BonusState != BonusStage::None) return "bonus_stage";
    if (m_MagicBusy || m_IsSpecialMode) return "magic_spin";
    return CSlotBaseExt40::CurrentFeature();
}

}  // namespace zidirivuver

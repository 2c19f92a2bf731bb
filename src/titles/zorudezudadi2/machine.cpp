#include "titles/zorudezudadi2/machine.h"

#include <algorithm>

namespace zorudezudadi2 {

using namespace engine;

namespace {

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_zorudezudadi2_jackpot"},
    {Scatter, "icon_zorudezudadi2_scatter"},
    {Wild, "icon_zorudezudadi2_wild"},
    {TripleSeven, "icon_zorudezudadi2_777"},
    {Seven, "icon_zorudezudadi2_seven"},
    {TripleBar, "icon_zorudezudadi2_bar3"},
    {DoubleBar, "icon_zorudezudadi2_bar2"},
    {Bar, "icon_zorudezudadi2_bar1"},
    {Spade, "icon_zorudezudadi2_spade"},
    {Heart, "icon_zorudezudadi2_heart"},
    {Diamond, "icon_zorudezudadi2_diamond"},
    {Clover, "icon_zorudezudadi2_clover"},
    {SuperSeven, "icon_zorudezudadi2_superseven"},
    {SuperBar, "icon_zorudezudadi2_super bar"},
    {fixedPicture(Wild), "icon_zorudezudadi2_wild"},
    {fixedPicture(TripleSeven), "icon_zorudezudadi2_777_fix"},
    {fixedPicture(Seven), "icon_zorudezudadi2_seven_fix"},
    {fixedPicture(TripleBar), "icon_zorudezudadi2_bar3_fix"},
    {fixedPicture(DoubleBar), "icon_zorudezudadi2_bar2_fix"},
    {fixedPicture(Bar), "icon_zorudezudadi2_bar1_fix"},
    {fixedPicture(SuperSeven), "icon_zorudezudadi2_superseven_fix"},
    {fixedPicture(SuperBar), "icon_zorudezudadi2_superbar_fix"},
    {highlightedPicture(TripleSeven), "icon_zorudezudadi2_777_hit"},
    {highlightedPicture(Seven), "icon_zorudezudadi2_seven_hit"},
    {highlightedPicture(TripleBar), "icon_zorudezudadi2_bar3_hit"},
    {highlightedPicture(DoubleBar), "icon_zorudezudadi2_bar2_hit"},
    {highlightedPicture(Bar), "icon_zorudezudadi2_bar1_hit"},
    {highlightedPicture(SuperSeven), "icon_zorudezudadi2_superseven_hit"},
    {highlightedPicture(SuperBar), "icon_zorudezudadi2_superbar_hit"},
};

// On the cabinet. The screen of bars, with its shade, stands beneath the won lines.
enum Depth { kLights = 5, kAllBar = 10, kLines, kSign = 13 };
constexpr Color4 kLineColor{108, 251, 188, 204};
constexpr float kAllBarSeconds = 4.5f;
constexpr int kAllBarMs = 4000;       // more of auto-play's delay
constexpr int kBigWinPopupMs = 1500;  // and as a big win's popup opens
constexpr float kBigWinCredit = 1.0f;
// What a result's shows add to the time before a queued feature, in seconds: a big win's popup and the
// second after it, a win's credit and the half second after that.
constexpr float kBigWinShow = 1.5f + 1.0f;
constexpr float kWinShow = 1.0f + 0.5f;
constexpr float kBeforeScatters = 0.2f;  // the free spins' greeting waits a little longer

const slot::PayPages kPayPages{
    .count = 5,
    .texts = {slot::jackpotRow(), slot::priced(2, Jackpot), slot::priced(Wild, Clover, Wild),
              slot::priced(SuperSeven, SuperSeven), slot::priced(SuperBar, SuperBar)},
    .columns = {{1, slot::numbers(1, 3), 1, 20},
                {2, {SuperSeven, SuperBar}, 4, 20},
                {4, slot::numbers(TripleSeven, Clover), 3, 19}},
    .color = kBlack,
};

constexpr int kScatterReels[]{0, 2, 4};

constexpr slot::MachineData kMachine = CSlotBaseFeatured::withFamily({
    .strips = kDisplayStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lineRules = kLineRules,
    .moduli = kModuli,
    .scatterReels = kScatterReels,
    .canFastSpin = true,
    .style = {.lineColor1 = kLineColor,
              .lineColor2 = kLineColor,
              .lineDepth = kLines,
              .betList = {.normalColor = kWhite, .selectedColor = {253, 228, 15}},
              .appBetArea = true,
              .noneAsLastCaption = true},
    // Auto-play waits 1.5 s more after a win, and 2 s more after a big one, 1.5 s more as its popup opens
    // (showBigHitPopup). A big win's popup and its credit a second later are timed from the result, as is a
    // queued feature once auto-play has waited: they come under a popup too.
    .featured = {.afterWinMs = 1500,
                 .afterBigWinMs = 2000,
                 .bigWinCredit = kBigWinCredit,
                 .featureRunsOn = true,
                 .pauseRunsOn = true,
                 .bigWinRunsOn = true},
});

}  // namespace

const slot::Title& title() {
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 39,
        .create = slot::sceneOf<CZorudEzudadi2>,
        .machine = kMachine,
        .preload = {"bg_back.png", "bg_freespin.png", "bg_front.png", "bg_menu.png", "bg_paytable.png",
                    "btn_auto.png", "btn_paytable.png", "btn_spin.png", "light_1.png", "light_2.png",
                    "num_freespin.png", "payout_num.png", "paytablepage.png", "text_freespin.png",
                    "text_freespin2.png"},
        .defaultRatios = {99, 100},
        .payPages = &kPayPages,
    });
    return kTitle;
}

void CZorudEzudadi2::InitVal() {
    CSlotBaseFeatured::InitVal();
    m_SuperOffer = {};
    m_Fixed.clear();
    m_ResultDelay = 0;
}

void CZorudEzudadi2::InitPost() {
    CSlotBaseFeatured::InitPost();
    BuildSideLights();
    m_ReelLights = m_MachineLayer->addChild(Node::create(), kLights);
    m_Sign = m_MachineLayer->addChild(make<Sign>(m_Folder, m_Layout), kSign);
}

void CZorudEzudadi2::BuildSideLights() {
    for (const bool left : {true, false}) {
        const Vec2 centre = m_Layout.box(left ? "leftLight" : "rightLight").center();
        m_MachineLayer->addAt(Sprite::create(Path("light_1.png")), centre, kLights);
        m_MachineLayer->addAt(Sprite::create(Path("light_2.png")), centre, kLights)
            ->runAction(takeTurns(!left));
    }
}

void CZorudEzudadi2::UpdateReelArray() {
    if (m_IsSpecialMode) return CopyReelArray(m_SuperOffer.respinStrips());
    CopyReelArray(m_FreeSpinMode ? kFreeSpinStrips : kStrips);
    if (m_SuperOffer.isPlaced(m_FreeSpinMode))
        m_ReelArray.at(m_SuperOffer.reel, SuperOffer::kPosition) = m_SuperOffer.symbol;
}

bool CZorudEzudadi2::RunReel() {
    // A respin's reels start to its own sound in place of the spin's, and it plays to its end.
    m_SpinSoundPath = Path(m_IsSpecialMode ? "sound/respin.mp3" : kMachine.style.spinSound);
    if (!CSlotBaseFeatured::RunReel()) return false;
    if (m_IsSpecialMode) {
        m_SpinSoundId = CSoundBase::kNoSound;  // not stopped with the reels
        // No super symbol on the respin, nor on the strips after it until the next spin draws one.
        m_SuperOffer.draw = 0;
        logInfo("superseven and bar is false");
        CMiscFunc::PurgeMemoryLite();
    } else {
        m_SuperOffer = m_SuperOffer.next(core::random());
        if (m_SuperOffer.isPlaced(m_FreeSpinMode)) {
            const auto& reels = SuperOffer::kReels;
            logInfo("m_SuperSymbol_Index is %d",
                    static_cast<int>(std::ranges::find(reels, m_SuperOffer.reel) - reels.begin()));
            logInfo("index is %d", m_SuperOffer.reel);
        }
    }
    return true;
}

bool CZorudEzudadi2::CheckIfHitReel(const Stops& targets) {
    return WindowAt(targets).count(m_SuperOffer.symbol) > 0 || CSlotBaseFeatured::CheckIfHitReel(targets);
}

void CZorudEzudadi2::playSpinStopSound(int reel) {
    if (!std::exchange(m_ReelStopped[reel], 0)) return;
    const bool super = !CheckScatter(reel) && WindowAt(m_ReelPos).countOnReel(m_SuperOffer.symbol, reel) > 0;
    if (!super) {
        PlayInstanceSound(StopSound(reel));
    } else {
        PlayInstanceSound(m_SuperOffer.symbol == SuperSeven ? "superSeven.mp3" : "superBar.mp3");
    }
}

CSlotIcon* CZorudEzudadi2::GetIconObjectByID(int id, bool animate, bool alwaysNew) {
    CSlotIcon* icon = CSlotBaseFeatured::GetIconObjectByID(id, false, alwaysNew);
    if (!icon || !animate) return icon;
    icon->m_IsAnimating = true;
    icon->StartIncreaseAnimation(id < highlightedPicture(TripleSeven) ? 0.09f : 0.08f);
    return icon;
}

Money CZorudEzudadi2::CalculatePayout(bool checkOnly) {
    if (checkAllBar()) return kAllBarPay * m_LineBet;
    const slot::LineWins wins = lineWins(m_Window);
    if (!checkOnly) RecordWins(wins);
    return wins.pay() * m_LineBet;
}

Money CZorudEzudadi2::getPayOut(slot::Line line, int count) const {
    int symbol = Wild;
    for (const int cell : line.first(std::min<std::size_t>(std::max(count, 0), line.size()))) {
        // The pay table asks with the first symbol alone, the others 0.
        if (cell == Wild || cell == 0) continue;
        symbol = symbol == Wild || symbol == cell ? cell : familyOf(cell);
    }
    return slot::JackpotPays{kPays}({.symbol = symbol, .count = count}, line) * m_LineBet;
}

void CZorudEzudadi2::CalculateScore() {
    BeginResult();
    stopSuperSpinLed();
    FixedIconPasteToPlayLines();
    const Money win = EvaluateSpin();
    m_ResultDelay = 0;
    if (checkAllBar()) {
        logInfo("isAllBar");
        showAllBarEffect();
    }
    ShowResult(win, win);
    if (m_IsBigHitMission) m_ResultDelay += kBigWinShow;
    if (win > 0) m_ResultDelay += kWinShow;
    if (m_IsSpecialMode) {
        ReleaseFixedIcons();
    } else {
        if (m_Window.count(m_SuperOffer.symbol) > 0) QueueFeature("super_spin", [this] { StartSuperSpin(); });
        if (HasScatterTrigger())
            QueueBonus("scatter_bonus",
                       [this] { m_Steps.timed(kBeforeScatters, [this] { playScatter(); }); });
    }
    FinishResult(win);
}

void CZorudEzudadi2::showBigHitPopup() {
    m_AutoDelay += kBigWinPopupMs;
    ShareBigHitAndSettle(m_LastWin, kBigWinCredit);
}

void CZorudEzudadi2::ModifyReelStatus() {
    m_IsSpecialMode = false;  // the respin's result is through
    StartNextFeature();
    CheckButtonStatus();
}

void CZorudEzudadi2::showAllBarEffect() {
    CountFeature("all_bar");
    Node* shade = m_MachineLayer->addChild(ColorLayer::create({30, 30, 30, 150}, slot::kScreen), kAllBar);
    shade->addAt(createCCbi("all_bar.ccbi", "superspin/allbar/"), slot::kScreen.center() + Vec2{0, 45});
    PlayInstanceSound("allBar.mp3");
    m_AutoDelay += kAllBarMs;
    m_ResultDelay += kAllBarSeconds;
    m_Steps.timed(kAllBarSeconds, [shade] { shade->removeFromParent(); });  // as its play ends
}

}  // namespace zorudezudadi2

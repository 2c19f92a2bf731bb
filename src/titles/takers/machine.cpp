#include "titles/takers/machine.h"

#include <algorithm>
#include <cmath>

namespace takers {

using namespace engine;
using slot::IconKind;

namespace {

constexpr int kTakerFrames = 5;
constexpr int kTakerWildRestFrame = 15;
constexpr int kPayoutEffectId = 10'000;
constexpr int kSpinThatClearsThePool = 9;

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_takers_jackpot"},
    {Scatter, "icon_takers_scatter"},
    {Wild, "icon_takers_wild"},
    {Red, "icon_takers_red", IconKind::TwoAni, "icon_takers_red_run", kTakerFrames},
    {Green, "icon_takers_green", IconKind::TwoAni, "icon_takers_green_run", kTakerFrames},
    {Blue, "icon_takers_blue", IconKind::TwoAni, "icon_takers_blue_run", kTakerFrames},
    {Dynamite, "icon_takers_dynamite"},
    {Flashlight, "icon_takers_flashlight"},
    {Mask, "icon_takers_mask"},
    {Handcuffs, "icon_takers_handcuffs", IconKind::Ccbi},
    {Fetter, "icon_takers_fetter", IconKind::Ccbi},
    {Uniform, "icon_takers_prisonuniform", IconKind::Ccbi},
    {FixedWild, "icon_takers_wild_fix"},
    {RedWild, "icon_takers_red_wild", IconKind::Border, "line_box"},
    {GreenWild, "icon_takers_green_wild", IconKind::Border, "line_box"},
    {BlueWild, "icon_takers_blue_wild", IconKind::Border, "line_box"},
};

constexpr int kScatterReels[]{2, 3, 4};

// The steps of a result's shows, in seconds from the result: each comes once those before it have passed.
constexpr float kFirstAction = 0.5f;
constexpr float kTurnedTakers = 1.0f;
constexpr float kFreeSpinWin = 0.5f;
constexpr float kMultipliedWin = 0.5f;
constexpr float kBeforeBigWin = 1.0f;  // the popup comes after this, the steps after it 0.5 s later
constexpr float kBigWin = kBeforeBigWin + 0.5f;
constexpr float kCredit = 0.5f;

constexpr slot::MachineData kMachine = CSlotBaseFeatured::withFamily({
    .strips = kDisplayStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lineRules = kLineRules,
    .moduli = kModuli,
    .scatterReels = kScatterReels,
    .style =
        {.betList = {.spacing = 12, .normalColor = kWhite, .selectedColor = {253, 228, 15}, .fontSize = 30},
         .noneAsLastCaption = true},
    // Its result's own steps open a big win's popup (showpayoutResult); a feature falls due beneath any popup
    // but that one.
    .featured = {.beforeBigWin = 0, .featureRunsOn = true, .pauseRunsOn = true, .dueUnderAPopup = true},
});

}  // namespace

const slot::Title& title() {
    static const slot::PayPages kPayPages{
        .count = 5,
        .texts = {slot::jackpotRow(), slot::priced(2, Jackpot), slot::priced(3, Red),
                  slot::priced(4, 9, Dynamite)},
        .columns = {{1, {1, 2}, 1, 22, Color{255, 251, 0}}, {4, slot::numbers(3, 9), 3, 22}},
        .color = {255, 221, 0},
        .mirroredLeftArrow = true,
    };
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 51,
        .create = slot::sceneOf<CTakers>,
        .machine = kMachine,
        .preload = {"icon_takers_blue.png", "icon_takers_green.png", "icon_takers_red.png",
                    "icon_takers_dynamite.png", "icon_takers_flashlight.png", "icon_takers_mask.png",
                    "icon_takers_scatter.png", "icon_takers_superwild.png", "icon_takers_wild.png",
                    "icon_takers_wild_fix.png", "icon_takers_jackpot.png"},
        .payPages = &kPayPages,
    });
    return kTitle;
}

void CTakers::InitPost() {
    CSlotBaseFeatured::InitPost();
    m_WinCounter->setScale(kCounterScale);
    m_PayoutEffect = m_MachineLayer->addAt(CSlotIcon::create(m_Folder, "takers_payout", kPayoutEffectId),
                                           m_Layout.box("winCounter").center(), kPayoutEffectDepth);
    m_PayoutEffect->setAnchorPoint(kAnchorCenter);
    m_PayoutEffect->setVisible(false);
    m_CounterPump = m_MachineLayer->addChild(Node::create());
    for (Sprite*& beam : m_Beams)
        beam = m_MachineLayer->addChild(Sprite::create(Path("laser.png")), kLaserDepth);
    HideLasers();
}

void CTakers::UpdateReelArray() {
    if (m_FreeSpinMode || m_IsSpecialMode) {
        CopyReelArray(m_FreeSpinMode ? kFreeSpinStrips : kRespinStrips);
        return;
    }
    // Until the next spin starts, the super wild it planted stays, but only ever on the base game's strip.
    CopyReelArray(kStrips);
    if (m_SuperWild) m_ReelArray.at(kSuperReel, m_SuperWild->stop) = m_SuperWild->symbol;
}

bool CTakers::RunReel() {
    if (!CSlotBaseFeatured::RunReel()) return false;
    m_SuperWild.reset();
    if (m_IsSpecialMode) return true;
    m_IconLayer2->removeAllChildren();
    if (m_FreeSpinMode) {
        playLaser();
        clearWildIcon();
        return true;
    }
    m_SuperWild = drawSuperWild(core::random());
    if (m_PaidSpinCount == kSpinThatClearsThePool) ClearIconPoolSoon();
    return true;
}

bool CTakers::CheckIfHitReel(const Stops& targets) {
    return WindowAt(targets).count(kSuperWilds) > 0 || CSlotBaseFeatured::CheckIfHitReel(targets);
}

bool CTakers::HasJackpotLine(const slot::Window& window) const {
    return std::ranges::any_of(ActiveLines(), [&](const slot::PayLine& rows) {
        return winsJackpot(slot::LineSymbols(window, rows), m_IsPartyMachine);
    });
}

// The jackpot is sought and thinned by the lines that scoring pays it for.
bool CTakers::CheckIfJackPot(const Stops& targets) { return HasJackpotLine(WindowAt(targets)); }

const char* CTakers::StopSound(int reel) {
    return !CheckScatter(reel) && checkSuperWild(reel) ? "super_appear.mp3"
                                                       : CSlotBaseFeatured::StopSound(reel);
}

Money CTakers::CalculatePayout(bool checkOnly) {
    const slot::Window valued = checkOnly ? m_Window : drawMultipliers(m_Window, core::random());
    const slot::LineWins wins =
        slot::evaluateLines(valued, ActiveLines(), kLineRules, slot::JackpotPays{kPays});
    if (!checkOnly) {
        RecordWins(wins);
        m_IsJackpotWin = HasJackpotLine(m_Window);
        RecordMultipliers(valued);
        m_BaseWin = wins.pay() * m_LineBet;
    }
    return wins.total() * m_LineBet;
}

void CTakers::CalculateScore() {
    BeginResult();
    const bool takersTurned = m_FreeSpinMode && SetTakersWild();
    if (m_IsSpecialMode) copyToPlayline();
    const Money win = EvaluateSpin();
    showpayoutResult(win, takersTurned);
    if (HasScatterTrigger()) QueueBonus("scatter_bonus", [this] { PlayScatter(); });
    m_IsSuperQueued = checkSuperWild(kSuperReel);
    if (m_IsSuperQueued) QueueFeature("super_wild", [this] { PlaySuperSymbolToRespin(); });
    FinishResult(win);
}

float CTakers::FeaturePause() const {
    return m_FreeSpinMode && m_FreeSpinLeft == 0 && !m_IsSuperQueued ? 0 : m_ActionDelay;
}

float CTakers::ActionDelay(Money win, bool takersTurned) const {
    float delay = kFirstAction;
    if (takersTurned) delay += kTurnedTakers;
    if (m_FreeSpinMode && win > 0) delay += win == m_BaseWin ? kFreeSpinWin : kFreeSpinWin + kMultipliedWin;
    if (m_IsBigHitMission) delay += kBigWin;
    // The credit's half second, and auto-play's 1800 ms with it, come after a loss as well.
    return delay + kCredit;
}

void CTakers::showpayoutResult(Money win, bool takersTurned) {
    ShowResult(win, m_BaseWin, takersTurned ? kFirstAction + kTurnedTakers : 0);
    m_ActionDelay = ActionDelay(win, takersTurned);
    if (takersTurned) m_AutoDelay += 1500;
    if (m_FreeSpinMode && win > 0) m_AutoDelay += 1000;
    if (win <= 0) m_AutoDelay += machine().featured.afterWinMs;  // the family adds it after a win
    m_Steps.then([this, win] {
        // Auto-play's delay, and a feature's wait, run from the result's show: after turned takers that is
        // their second and a half after the stop.
        m_PayoutAt = m_LastStopTime = slot::nowMs();
        HideLasers();
        if (win > 0) PlayInstanceSound("win.mp3");
        for (const Cell cell : m_Window.find(kTakerWilds)) {
            if (IsHit(cell)) addBorder(cell);
        }
        // A free spin's win goes into the balance once all its shows have had their time.
        if (CreditsOnItsOwn(win)) DelayDisplayBalance(m_ActionDelay);
    });
    m_Steps.runsOn();
    // The shows that follow are each timed from the payout, as the steps before them have added up, and a big
    // win's popup opens in its time while a multiplied win's display still holds the machine. All of them go
    // on under a popup.
    const float shown =
        kFirstAction + (takersTurned ? kTurnedTakers : 0) + (m_FreeSpinMode ? kFreeSpinWin : 0);
    const bool multiplied = win != m_BaseWin;
    if (multiplied) {
        m_AutoDelay += 500;
        m_Steps.timed(shown, [this] {
            showTakersWildMultiAction();
            // The machine stands for the result's action delay from here, as it has added up by now.
            m_HoldUntil = slot::nowMs() + std::lround(m_ActionDelay * 1000);
        });
    }
    if (m_IsBigHitMission) {
        const float popupAfter = shown + (multiplied ? kMultipliedWin : 0) + kBeforeBigWin;
        m_Steps
            .until([this, win, popupAfter] {
                if (slot::nowMs() < m_PayoutAt + std::lround(popupAfter * 1000)) return false;
                if (!m_IsBigHitMission) return true;
                MarkMoment("big_win");
                // The balance has it at the result's action delay, under the popup.
                showBigWin(win, kBigWin - kBeforeBigWin + kCredit);
                return true;
            })
            .runsOn();
    }
    if (multiplied) m_Steps.until([this] { return slot::nowMs() >= m_HoldUntil; }).runsOn();
}

void CTakers::showBigWin(Money win, float creditAfter) { ShareBigHitAndSettle(win, creditAfter); }

bool CTakers::CreditsOnItsOwn(Money win) const { return m_FreeSpinMode && win > 0 && !m_IsBigHitMission; }

void CTakers::CreditAfterShow(Money win) {
    if (!CreditsOnItsOwn(win)) CSlotBaseFeatured::CreditAfterShow(win);
}

void CTakers::UpdateReelArray_Fake(int freeSpins) {
    ShowDisplayStrips(freeSpins != 0 ? kFreeSpinDisplayStrips : kDisplayStrips);
}

void CTakers::DisplayReel(const Stops& stops, const Offsets& offsets) {
    CSlotBaseFeatured::DisplayReel(stops, offsets);
    if (m_IsLaserRunning) DarkenReelColor();
}

Ref<CSlotIcon> CTakers::CreateNewIconById(int id) {
    if (kSuperWilds.contains(id)) return CTakersSuperIcon::create(m_Folder, "icon_takers_superwild", id);
    Ref<CSlotIcon> icon = CSlotBaseFeatured::CreateNewIconById(id);
    if (checkMultiWild(id)) icon->setStopFrameByIndex(kTakerWildRestFrame);
    return icon;
}

void CTakers::AnimateIcon(CSlotIcon& icon) {
    if (icon.m_Id <= Uniform) {
        CSlotBaseFeatured::AnimateIcon(icon);
    } else if (m_IsSpecialMode && kSuperWilds.contains(icon.m_Id)) {
        icon.StartAnimationOnce();
    }
}

}  // namespace takers

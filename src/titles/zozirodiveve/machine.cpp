#include "titles/zozirodiveve/machine.h"

#include "core/misc_func.h"
#include "hud/game_top.h"
#include "slot/detail.h"
#include "slot/pay_pages.h"

namespace zozirodiveve {

using namespace engine;

namespace {

using slot::IconKind::Ccbi2;

constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon_jackpot"},
    {Scatter, "icon_scatter"},
    {Mid1, "icon_mid_01"},
    {Mid2, "icon_mid_02"},
    {Mid3, "icon_mid_03"},
    {Mid4, "icon_mid_04"},
    {Low1, "icon_low_01", Ccbi2},
    {Low2, "icon_low_02", Ccbi2},
    {Low3, "icon_low_03", Ccbi2},
    {Low4, "icon_low_04", Ccbi2},
    {MagicSpider, "icon_bonusspider"},
    {Wild, "icon_wild"},
    {WildSpider, "icon_spider_hit_01"},
    {WildSpider2, "icon_spider_hit_02"},
    {WildSpider3, "icon_spider_hit_03"},
};

// What only plays over the reels: the spiders' shots and webs, the held cells and the scatters' greeting.
constexpr int kShootOffset = 100;
constexpr int kPayoutIcon = 1000;
constexpr int kWebHold = 1002;
constexpr int kLowChange = 1003;
constexpr int kWebRelease = 1004;
constexpr int kScatterGreeting = 1005;
constexpr Vec2 kScatterGreetingShift{-3, -18};
constexpr slot::SymbolArt kEffectArt[]{
    {WildSpider, "icon_spider_shoot_01"},
    {WildSpider2, "icon_spider_shoot_02"},
    {WildSpider3, "icon_spider_shoot_03"},
    {WildSpider + kShootOffset, "icon_spider_shoot_01"},
    {WildSpider2 + kShootOffset, "icon_spider_shoot_02"},
    {WildSpider3 + kShootOffset, "icon_spider_shoot_03"},
    {kPayoutIcon, "payout"},
    {kWebHold, "icon_web_hold"},
    {kLowChange, "icon_lowchange"},
    {kWebRelease, "icon_web_release"},
    {kScatterGreeting, "icon_scatter2"},
};

// A line runs from a little left of the window through each reel at its row's height to a little right of it,
// the first two points at reel 1's row, the last at reel 5's.
constexpr auto kLinePoints = slot::pointedPaths(slot::kLines40, {98, 185, 340, 485, 630, 775, 840},
                                                std::array<float, kRows>{130, 250, 365, 485});

constexpr int kAutoDelayMs = 1300;
constexpr int kSpinGapMs = 1000;
constexpr float kBackdropScale = 15;
// The jackpot, line-bet and total-bet texts.
constexpr int kJackpotFontSize = 22;
constexpr int kLineBetFontSize = 20;
constexpr int kTotalBetFontSize = 26;
constexpr Color kJackpotColor{255, 255, 126};

// Page 1 prices the jackpot symbol and the wild, page 5 the others by their ids.
const slot::PayPages kPayPages{
    .count = 6,
    .texts = {slot::jackpotRow(), slot::priced(2, Jackpot), slot::priced(3, 11, Mid1)},
    .columns = {{.page = 1, .symbols = {1, 2, 2}, .downTo = 1, .fontSize = 20},
                {.page = 5, .symbols = slot::numbers(Mid1, Low4), .downTo = 1, .fontSize = 20}},
    .color = {140, 67, 13},
};

constexpr slot::MachineData kMachine{
    .strips = kDisplayStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = kLines,
    .moduli = kModuli,
    .scatterThreshold = kScatterThreshold,
    .jackpotSymbol = Jackpot,
    .motion = {.speedDivisor = 3},  // a running reel moves a third of a row each frame
    .autoDelay = kAutoDelayMs,
    .canFastSpin = true,
    .style =
        {.lineColor1 = {255, 0, 255, 255},
         .lineColor2 = {255, 0, 255, 255},
         // The texts stay in their entries' middles: 45 up, they would stand across our entries' top edge.
         .betList = {.normalColor = kWhite, .selectedColor = {255, 255, 126}, .fontSize = 26},
         .betButton = false},
};

}  // namespace

const slot::Title& title() {
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 81,
        .create = slot::sceneOf<CZoziroDiveve>,
        .machine = kMachine,
        .preload = {"bg_front.png"},
        .payPages = &kPayPages,
        // Its buttons take no account of the settings drop-down.
        .quirks =
            {.silentSpin = true, .keepsWinCounter = true, .partyRateDown = true, .playsUnderDropDown = true},
    });
    return kTitle;
}

void CZoziroDiveve::InitVal() {
    CSlotBaseExt40::InitVal();
    m_RowCount = kRows;
    m_Window = m_SavedWindow = {kReels, kRows};
    m_WildSpiderPlant = m_MagicSpiderPlant = {};
    m_SpiderChanged = false;
    m_PumpTarget = 0;
}

void CZoziroDiveve::InitPost() {
    CSlotBaseExt40::InitPost();
    m_JackpotText->setVisible(true);
    m_JackpotText->SetFontSize(kJackpotFontSize);
    m_JackpotText->SetColor(kJackpotColor);
    m_LineBetText->SetFontSize(kLineBetFontSize);
    m_TotalBetText->SetFontSize(kTotalBetFontSize);
    for (CVMText* text : {m_LineBetText, m_TotalBetText}) text->SetColor(kWhite);
    // The free-spin panel's picture, blown up and darkened over the screen, for the king spider's hold.
    m_FreeSpinBackdrop = m_MachineLayer->addAt(Sprite::create(Path("bg_freespin.png")),
                                               m_Layout.window.origin() + Vec2{0, 100}, kUnderFrame);
    m_FreeSpinBackdrop->setScale(kBackdropScale);
    m_FreeSpinBackdrop->setColor(kBlack);
    m_FreeSpinBackdrop->setOpacity(kDimmed);
    m_FreeSpinBackdrop->setVisible(false);
    m_HoldLayer = AddWindowLayer(kUnderFrame);
    m_PayoutLayer = m_MachineLayer->addAt(Node::create(), Box("payout"), kPayout);
    // On the console, under its buttons.
    m_AutoUnder = m_BgMenu->addAt(Sprite::create(Path("btn_auto_under.png")),
                                  Box("autoUnder") - m_BgMenu->position(), m_ButtonMenu->zOrder() - 1);
    m_FrontOverlay =
        m_MachineLayer->addAt(Sprite::create(Path("bg_front2.png")), Box("frontOverlay"), kUnderFrame);
    m_FrontOverlay->setVisible(false);
    m_EffectLayer = AddWindowLayer(kEffects);
    const auto observer = CAniFileObserver::create(m_Title.folder + "/icon_ccbi/");
    observer->setVisible(false);
    m_AniObserver = m_MachineLayer->addChild(observer, kEffects);
    playSoundBG();
    // The intro's end starts the bonus as its end notice reaches the machine, a frame after it was posted.
    Observe(CAniFileObserver::kEndNotice, [this] { onEndMoveIcon(); });
}

void CZoziroDiveve::makeWinLineDrawer() {
    CSlotBaseExt40::makeWinLineDrawer();
    m_WinLineDrawer->setAllLine(kLinePoints);
}

// The spin's strips with the spiders planted this spin; at rest the reels show what they last drew.
void CZoziroDiveve::UpdateReelArray() {
    if (m_SpinState != slot::SpinState::Spinning) return;
    CopyReelArray(InFreeSpins() ? kFreeStrips : kBaseStrips);
    for (const EffectInfo* plant : {&m_WildSpiderPlant, &m_MagicSpiderPlant}) {
        if (plant->m_IsActive) m_ReelArray.at(plant->m_Reel, plant->m_StripPos) = plant->m_Symbol;
    }
}

// The queue and the count-up tick on under a popup; the reels do not. The steps look at what the reels and
// the score did in this frame.
void CZoziroDiveve::OnEnterFrame() {
    CSlotBaseExt40::OnEnterFrame();
    if (!m_IsLogin) return;
    m_Directions.tick(CheckPopupList());
    onIncreaseMultiMoney();
    onWinCoin_Pumping();
}

// A free spin's reels stand still until the king spider has held its cells.
void CZoziroDiveve::GenerateNextReel() {
    if (m_ReelsWaiting) return;
    CSlotBaseExt40::GenerateNextReel();
}

bool CZoziroDiveve::isCanSpin() const {
    return !m_SpiderChanged && !InFreeSpins() && !m_BonusLock && m_CountLeft == 0;
}

// A click while the reels run hurries them; one while the result is shown only clicks, as no spin starts
// before it is over.
void CZoziroDiveve::OnSpinClick() {
    if (!isCanSpin() || slot::nowMs() - m_LastStopTime <= kSpinGapMs || IsWinCounting()) return;
    if (m_SpinState != slot::SpinState::Spinning) return CSlotBaseExt40::OnSpinClick();
    if (!IsSuperFreeSpin() && !m_ReelsWaiting && m_StepsLeft > 0) return CSlotBaseExt40::OnSpinClick();
    m_TopBar->topMenuItemDisable({TOPTAG_OPTION});
    OnSpinathonHide();
    core::sound().PlayInstanceSound(slot::detail::kClickSound);
}

void CZoziroDiveve::OnAutoPlayClick() {
    if (m_BonusLock) return;
    CSlotBaseExt40::OnAutoPlayClick();
}

bool CZoziroDiveve::IsCanAutoRun() {
    return CSlotBaseExt40::IsCanAutoRun() && !(InFreeSpins() && m_FreeSpinLeft < 1) && m_CountLeft == 0 &&
           !m_LogicController.isRunLock();
}

// From the bonus's award to its end no button works; the free spins play by themselves.
void CZoziroDiveve::CheckButtonStatus() {
    CSlotBaseExt40::CheckButtonStatus();
    if (m_BonusLock || InFreeSpins()) {
        m_SpinButton->setEnabled(false);
        m_AutoButton->setEnabled(false);
        m_PayTableButton->setEnabled(false);
        m_BetTouchArea->setEnabled(false);
    }
}

bool CZoziroDiveve::RunReel() {
    if (m_LogicController.isRunLock()) return false;
    if (!CSlotBaseExt40::RunReel()) return false;
    m_StopCounter = kReels - 1;
    core::sound().StopAllInstanceSound();
    allStopInSprite();
    m_ShootCell = {};
    m_ShootIcon = nullptr;
    m_PumpTarget = 0;
    m_WildSpiderPlant = m_MagicSpiderPlant = {};
    m_WildInWin = false;
    m_CoinPumpSoundPending = true;
    m_WinCounter->setScale(1);
    hideWinCoin();
    clearColorTranform(true);
    m_Directions.clear();
    m_LogicController.initValues();
    m_ScoreShown = false;
    if (InFreeSpins()) {
        m_FreeSpinLeft = std::max(m_FreeSpinLeft - 1, 0);
        displaySpinNum(m_FreeSpinLeft);
        clearReelDisplaySprite();
        ClearBettingLine();
    }
    if (checkLogicBeforeRun()) return true;
    // The king spider holds its cells before the reels move.
    m_ReelsWaiting = true;
    m_FreeSpinBackdrop->setVisible(true);
    PlayObserver(kApplyKingHold, "bonus_web.ccbi", Box("kingWeb"));
    playSoundKingSpiderArea();
    m_Directions.turnOn(kApplyKingHold);
    return true;
}

// The draws of the spin; false in free spins, whose reels wait for the king spider.
bool CZoziroDiveve::checkLogicBeforeRun() {
    m_LogicController.setRunLock(true);
    changeSpecialSymbol();
    if (m_WildSpiderPlant.m_IsActive) changeMultiWild();
    m_ChangeSymbol = calculateChangeSymbolId();
    UpdateReelArray();
    if (!InFreeSpins()) return true;
    calculateKingSpiderFix();
    m_HoldLayer->removeAllChildren();
    return false;
}

bool CZoziroDiveve::SetOffsetArray(Offsets& offsets, bool moved) {
    const bool goesOn = CSlotBaseExt40::SetOffsetArray(offsets, moved);
    m_SpinningReels = goesOn ? m_MovingReelCount : 0;
    return goesOn;
}

// Each reel that came to rest since the last frame, left to right: the scatters so far are greeted, then the
// reel's stop sounds.
void CZoziroDiveve::StoppedSpin() {
    while (m_StopCounter >= 0 && m_StopCounter >= m_SpinningReels) {
        scatter_CountFunc(kReels - m_StopCounter--);
        playSoundStopSpin();
    }
    CSlotBaseExt40::StoppedSpin();
}

int CZoziroDiveve::scatter_CountFunc(int reels) {
    if (InFreeSpins()) return 0;
    const int scatters = m_Window.count(Scatter, reels);
    enableScatterEffect(reels - 1, scatters);
    return scatters;
}

// Reel 2 greets its scatters, reel 3 only after a second, reel 4 after a third.
void CZoziroDiveve::enableScatterEffect(int reel, int count) {
    if (!(reel == 1 || (reel == 2 && count >= 2) || (reel == 3 && count >= 3))) return;
    for (int row = 0; row < kRows; ++row) {
        if (m_Window[reel][row] != Scatter) continue;
        const Ref<CSlotIcon> greeting = GetIconObjectByIDForce(kScatterGreeting);
        // On the scatter's middle, 3 left and 18 below: the glow is drawn to the cell's size.
        greeting->setAnchorPoint(kAnchorCenter);
        m_EffectLayer->addAt(greeting, m_Layout.cellInWindow({reel, row}) + kScatterGreetingShift, 10);
        greeting->StartAnimationOnce();
        playSoundAppearScatter();
    }
}

// A magic spider that lands counts as a hit, whether or not a line pays. The window is judged as the strips
// show it, before the spiders and the held cells change it.
bool CZoziroDiveve::CheckIfHitReel(const Stops& targets) {
    m_Window = m_ReelArray.window(targets, kRows);
    if (m_Window.countOnReel(MagicSpider, kMagicSpiderReel) > 0) return true;
    return CalculatePayout(true) > 0;
}

bool CZoziroDiveve::CheckIfFreeSpin(const Stops& targets) {
    return !InFreeSpins() && scatterReels(m_ReelArray.window(targets, kRows)) >= kScatterThreshold;
}

void CZoziroDiveve::OnJackPotClose() {
    m_IsJackpotWin = false;
    CSlotBaseExt40::OnJackPotClose();
}

void CZoziroDiveve::displaySpinNum(int spins) {
    if (!m_FreeSpinPanel) return;
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, std::max(spins, 0) != 1);
    m_FreeSpinPanel->SetFreeSpin(std::max(spins, 0));
}

Ref<CSlotIcon> CZoziroDiveve::GetIconObjectByIDForce(int id) {
    if (Ref<CSlotIcon> effect = slot::makeIcon(kEffectArt, id, m_Folder, m_Layout.cell)) return effect;
    return CreateNewIconById(id);
}

void CZoziroDiveve::stopInSprite(Node& layer) {
    for (const Ref<Node>& child : layer.children()) {
        if (auto* icon = dynamic_cast<CSlotIcon*>(child.get())) icon->StopAnimation();
    }
}

void CZoziroDiveve::allIconDim(Node& layer) {
    for (const Ref<Node>& child : layer.children()) {
        if (auto* icon = dynamic_cast<CSlotIcon*>(child.get())) {
            icon->StopAnimation();
            icon->setOpacity(kDimmed);
        }
    }
}

void CZoziroDiveve::brightInSprite(Node& layer) {
    for (const Ref<Node>& child : layer.children()) {
        if (auto* icon = dynamic_cast<CSlotIcon*>(child.get())) {
            icon->StopAnimation();
            icon->setOpacity(kOpaque);
        }
    }
}

void CZoziroDiveve::allStopInSprite() {
    for (Node* layer : {m_IconLayer, m_IconLayer2, m_EffectLayer, m_HoldLayer}) {
        if (layer) stopInSprite(*layer);
    }
}

void CZoziroDiveve::clearColorTranform(bool full) { SetReelOpacity(full ? kOpaque : kDimmed); }

void CZoziroDiveve::clearReelDisplaySprite() { allIconDim(*m_IconLayer); }

void CZoziroDiveve::PlayObserver(int id, const std::string& file, Vec2 at) {
    m_AniObserver->stop();
    m_AniObserver->setCurId(id);
    m_AniObserver->setFileFullName(file);
    m_AniObserver->setPosition(at);
    m_AniObserver->setVisible(true);
    m_AniObserver->play();
}

// The spin ends with its queue, which has settled every win by then. A tap's and auto-play's waits count
// from the last stop, not from here.
void CZoziroDiveve::FinishSpin() {
    const std::int64_t stoppedAt = m_LastStopTime;
    SettleWin();
    EndSpin();
    m_LastStopTime = stoppedAt;
}

// At rest once a tap would spin: not within a second of the last stop.
bool CZoziroDiveve::IsAtRest() const {
    return CSlotBaseExt40::IsAtRest() && !m_LogicController.isRunLock() && m_ScoreShown && !m_BonusLock &&
           slot::nowMs() - m_LastStopTime > kSpinGapMs;
}

std::string CZoziroDiveve::CurrentFeature() const {
    if (m_BonusLock || InFreeSpins()) return "free_spins";
    return CSlotBaseExt40::CurrentFeature();
}

}  // namespace zozirodiveve

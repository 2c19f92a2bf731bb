#include "titles/zerorodev/machine.h"

#include "core/misc_func.h"
#include "core/sound.h"
#include "slot/pay_pages.h"

namespace zerorodev {

using namespace engine;

namespace {

constexpr slot::SymbolArt kSymbols[]{
    // The pictures stand in the folder "icon", the low symbols' animation files with the others'.
    // An egg is a still picture, and plays as its lit form.
    {JackpotEgg, "icon/icon_zerorodev_jackpot_on", slot::IconKind::Single},
    {ScatterEgg, "icon/icon_zerorodev_scatter_on", slot::IconKind::Single},
    {CZerorOdev::kLitJackpotEgg, "icon/icon_zerorodev_jackpot"},
    {CZerorOdev::kLitScatterEgg, "icon/icon_zerorodev_scatter"},
    {Middle1, "icon/icon_zerorodev_middle01"},
    {Middle2, "icon/icon_zerorodev_middle02"},
    {Middle3, "icon/icon_zerorodev_middle03"},
    {Middle4, "icon/icon_zerorodev_middle04"},
    {LowA, "low_a", slot::IconKind::Ccbi2},
    {LowK, "low_k", slot::IconKind::Ccbi2},
    {LowQ, "low_q", slot::IconKind::Ccbi2},
    {LowJ, "low_j", slot::IconKind::Ccbi2},
    {Wild, "icon/icon_zerorodev_wild"},
    // What a win leaves unlit is drawn in its dimmed picture.
    {JackpotEgg + CZerorOdev::kDimmedCode, "icon/icon_zerorodev_jackpot_disable", slot::IconKind::Single},
    {ScatterEgg + CZerorOdev::kDimmedCode, "icon/icon_zerorodev_scatter_disable", slot::IconKind::Single},
    {Middle1 + CZerorOdev::kDimmedCode, "icon/icon_zerorodev_middle01_disable", slot::IconKind::Single},
    {Middle2 + CZerorOdev::kDimmedCode, "icon/icon_zerorodev_middle02_disable", slot::IconKind::Single},
    {Middle3 + CZerorOdev::kDimmedCode, "icon/icon_zerorodev_middle03_disable", slot::IconKind::Single},
    {Middle4 + CZerorOdev::kDimmedCode, "icon/icon_zerorodev_middle04_disable", slot::IconKind::Single},
    {LowA + CZerorOdev::kDimmedCode, "icon/low_a_disable", slot::IconKind::Single},
    {LowK + CZerorOdev::kDimmedCode, "icon/low_k_disable", slot::IconKind::Single},
    {LowQ + CZerorOdev::kDimmedCode, "icon/low_q_disable", slot::IconKind::Single},
    {LowJ + CZerorOdev::kDimmedCode, "icon/low_j_disable", slot::IconKind::Single},
    {CZerorOdev::kDimmedWild, "icon/icon_zerorodev_wild_disable", slot::IconKind::Single},
    // The free spins' fixed egg: still, lit and dimmed.
    {CZerorOdev::kFixedEgg, "icon/icon_zerorodev_bonusjackpot_on", slot::IconKind::Single},
    {CZerorOdev::kLitFixedEgg, "icon/icon_zerorodev_bonusjackpot"},
    {CZerorOdev::kDimmedFixedEgg, "icon/icon_zerorodev_bonusjackpot_disable", slot::IconKind::Single},
};

// The won lines' points: x across the reels, y of each row.
constexpr std::array<float, slot::kLineLength + 2> kLineX{110, 175, 330, 480, 630, 785, 850};
constexpr std::array<float, kRows> kLineRowY{150, 250, 350};
constexpr auto kLinePoints = slot::pointedPaths(kLines, kLineX, kLineRowY);
constexpr float kLeftNumberX = 50;
constexpr float kRightNumberX = 870;

constexpr int kAutoDelayMs = 1300;
constexpr int kSpinGapMs = 1000;
constexpr int kWindUpSteps = 7;
constexpr int kStepDivisor = 3;
constexpr int kBetTextSize = 24;
constexpr Color kJackpotTextColor{255, 255, 126};

// Pages 1 and 2 tell of the eggs and the free spins, page 3 lists the line pays by the symbols' own ids over
// the page, page 4 the lines.
const slot::PayPages kPayPages{
    .count = 4,
    .texts = {slot::priced(Wild, Wild), slot::priced(Middle1, LowJ, Middle1)},
    .columns =
        {{.page = 3, .symbols = {Wild}, .downTo = 2, .fontSize = 22, .onLayer = true},
         {.page = 3,
          .symbols = slot::numbers(Middle1, Middle4),
          .downTo = 2,
          .fontSize = 22,
          .onLayer = true},
         {.page = 3, .symbols = slot::numbers(LowA, LowJ), .downTo = 3, .fontSize = 20, .onLayer = true}},
    .color = {75, 3, 88},
};

constexpr slot::MachineData kMachine{
    .strips = kNormalStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = kLines,  // the first eight are played outside free spins
    .moduli = kModuli,
    .scatterThreshold = kScatterThreshold,
    .jackpotSymbol = 0,
    .partyCut = slot::PartyCut::FiftyFiveJackpotsInHundred,
    // The outcome is fixed before the reels pull back; a running reel moves a third of a row each frame.
    .motion = {.windUpSteps = kWindUpSteps, .fixAtStep = -kWindUpSteps, .speedDivisor = kStepDivisor},
    .autoDelay = kAutoDelayMs,
    .canFastSpin = true,
    .style = {.lineColor1 = {0, 177, 0, 255},
              .lineColor2 = kWhite,
              .lineDrawer = true,
              .lineLamps = false,
              .betList = {.normalColor = kWhite, .selectedColor = {255, 255, 126}},
              .betButton = false,
              .numberedOnLeft = numberedOnLeft},
};

popups::JackpotLook jackpotLook(int tier, int /*extra*/) {
    return {.package = "zerorodev",
            .folder = "jackpot_ccbi/",
            .animation = "jackpot_popup_" + std::to_string(kTiers.countOf(tier)) + ".ccbi",
            .loop = "jackpot_popup_" + std::to_string(kTiers.countOf(tier)) + "_loop.ccbi",
            .digits = "jackpot/jackpot_popup_num",
            .myPotDigits = "jackpot/jackpot_popup_mypot",
            .myPotBackground = "jackpot/jackpot_popup_mypot_bg.png",
            .darkens = true,
            .places = {.loop = {0, tier == 0 ? 135.f : 75.f},
                       .amountY = -60,
                       .topAmountY = -45,
                       .myPotY = -135,
                       .buttonsY = -240}};
}

}  // namespace

const slot::Title& title() {
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 88,
        .create = slot::sceneOf<CZerorOdev>,
        .machine = kMachine,
        .preload = {"bg_front.png"},
        .betLevels = {{2'500, 7'500, 25'000, 100'000}},
        .payPages = &kPayPages,
        .jackpotStyle = jackpotLook,
        .quirks = {.silentSpin = true, .keepsWinCounter = true},
    });
    return kTitle;
}

CZerorOdev::~CZerorOdev() {
    core::sound().StopAllEffect();
    core::sound().SetBackGroundVolume(1);
    core::sound().ChangeInstanceSoundVolume(1);
}

// The drawer holds all twenty lines; the bet stays on eight. Each line runs through the cabinet's own points,
// its first two on reel 1's row and its last two on reel 5's; the drawer stands so that their middle row lies
// on the reels' middle row.
void CZerorOdev::makeWinLineDrawer() {
    m_WinLineDrawer = m_MachineLayer->addChild(CDrawWinLine::create(), m_WinLineDepth);
    m_WinLineDrawer->m_LineWidth = 3;
    m_WinLineDrawer->setAllLine(kLinePoints);
    m_WinLineDrawer->setPosition({0, m_Layout.cellCentre({0, 1}).y - kLineRowY[1]});
}

// All twenty, though the base game plays eight, down the left of the reels and down the right. Each keeps a
// height of its own by its line's end row: on their lines' ends, those of a row would stand on one another.
// Down each side the numbers stand in the order of their places, the first place at the top; the places
// follow the end rows, so each number keeps to the heights of its own row.
void CZerorOdev::makeWinLineNumber() {
    AddLineNumbers(kLines);
    for (const bool left : {true, false}) {
        std::vector<int> lines;
        std::vector<float> heights;
        for (int line = 0; line < std::ssize(m_LineNumbers); ++line) {
            if (numberedOnLeft(line, kFreeSpinLines) != left) continue;
            lines.push_back(line);
            heights.push_back(m_LineNumbers[line]->position().y);
        }
        std::ranges::sort(lines, {}, [](int line) { return lineNumberPlace(line); });
        std::ranges::sort(heights, std::greater{});
        for (std::size_t index = 0; index < lines.size(); ++index)
            m_LineNumbers[lines[index]]->setPosition({left ? kLeftNumberX : kRightNumberX, heights[index]});
    }
}

int CZerorOdev::PlayedLines() const { return InFreeSpins() ? kFreeSpinLines : kNormalLines; }

void CZerorOdev::InitPost() {
    CSlotBaseExt25r40::InitPost();
    for (CVMText* text : {m_LineBetText, m_TotalBetText}) {
        text->SetFontName("font/DroidSans-Bold.ttf");
        text->SetFontSize(kBetTextSize);
        text->SetColor(kWhite);
    }
    m_JackpotText->SetColor(kJackpotTextColor);
    m_HitIconLayer = m_MachineLayer->addChild(Node::create(), kHitIcons);
    // The eggs' landing effects, under the big win's and the jackpot's flourish.
    m_OverlayLayer = m_MachineLayer->addChild(Node::create(), kWinEffect);
    m_FixedEggLayer = m_MachineLayer->addChild(Node::create(), kFixedEggs);
    drawFixedEggs({kFixedEgg, kFixedEgg, kFixedEgg});
    m_FixedEggLayer->setVisible(false);
    m_PotArea = m_MachineLayer->addAt(Sprite::create(Path("bg_multipot.png")), Box("potArea"), kPotArea);
    m_PotAreaBonus =
        m_MachineLayer->addAt(Sprite::create(Path("bg_multipot_bonus.png")), Box("potArea"), kPotArea);
    m_BonusFront =
        m_MachineLayer->addAt(Sprite::create(Path("bg_front_bonus.png")), Box("bonusFront"), kBonusFront);
    m_BonusFront->setVisible(false);
    static constexpr std::array<Color, slot::kJackpotTiers> kTierColors{
        Color{255, 255, 0}, {255, 192, 0}, {253, 143, 0}, {255, 103, 0}, {255, 42, 0}};
    for (int tier = 0; tier < slot::kJackpotTiers; ++tier) {
        const int eggs = kTiers.countOf(tier);
        m_TierTexts[tier] =
            m_MachineLayer->addAt(CVMText::create("font/DroidSans-Bold.ttf", 26 + 2 * (eggs - 6), {150, 35},
                                                  HAlign::Center, VAlign::Center, kTierColors[tier]),
                                  Box(format("tier%d", eggs)), kTierTexts);
        if (tier == 0) continue;
        m_BonusTierTexts[tier] =
            m_MachineLayer->addAt(CVMText::create("font/DroidSans-Bold.ttf", 27, {150, 35}, HAlign::Center,
                                                  VAlign::Center, kTierColors[tier]),
                                  Box(format("bonusTier%d", eggs)), kTierTexts);
    }
    m_BonusWinText = m_MachineLayer->addAt(
        CVMText::create("font/DroidSans-Bold.ttf", 22, {200, 30}, HAlign::Center, VAlign::Center, kWhite),
        Box("bonusWin"), kBonusWin);
    m_BonusWinText->SetInitText("0");
    // The round's pot is named beside it, and shows and hides with it.
    m_BonusWinText->addAt(Sprite::create(Path("text_bonuswin.png")), Vec2{-100, 0});
    m_BonusWinText->setVisible(false);
    const auto player = [this](int depth, bool notifies) {
        const auto made = CAniFileObserver::create(m_Title.folder + "/jackpot_ccbi/");
        made->setUseCallbackStatus(notifies);
        made->setVisible(false);
        return m_MachineLayer->addChild(made, depth);
    };
    m_IntroPlayer = player(kIntro, true);
    m_TierPlayer = player(kTierEffect, true);
    m_PartyTextPlayer = player(kTierEffect, false);
    m_EffectPlayer = player(kWinEffect, true);
    // The tier's animation and the intro go on as their player's end notice reaches the machine, a frame
    // after it was posted.
    Observe(CAniFileObserver::kEndNotice, [this] { onEndMoveIcon(); });
    m_Congratulations = m_MachineLayer->addAt(Sprite::create(Path("bonus/congratulations.png")),
                                              Box("congratulations"), kCongratulations);
    m_CongratulationsMoney = AddNumber(*m_Congratulations, "bonus_num", {300, 60}, kCongratulationsMoney);
    m_Congratulations->setVisible(false);
    showHideMultiPotArea(false);
    playSoundBG();
    core::sound().SetBackGroundVolume(kMusicVolume);
}

int CZerorOdev::SymbolPicture(int id, Cell cell) const {
    if (m_DrawsUnlitDimmed && !IsHit(cell)) return isWild(id) ? kDimmedWild : id + kDimmedCode;
    if (!isEgg(id) || !IsHit(cell)) return id;
    return id == JackpotEgg ? kLitJackpotEgg : kLitScatterEgg;
}

// The strips follow the mode at once, also in the middle of a presentation.
void CZerorOdev::UpdateReelArray() { CopyReelArray(InFreeSpins() ? kFreeStrips : kNormalStrips); }

// The queue, the count-ups and the party's label tick with the frames, which stop under a popup.
void CZerorOdev::CommonEnterFrame() {
    CSlotBaseExt25r40::CommonEnterFrame();
    m_Directions.tick(false);
    checkJackpotPartyText();
    if (m_MultiMoneyCounting) increaseMultiMoney();
    if (m_JackpotMoneyCounting) increaseJackpotMoney();
}

bool CZerorOdev::isCanSpin() const {
    return !InFreeSpins() && !m_FreeSpinPending && m_MultiRemaining == 0 && !IsReelDelayed();
}

// Nothing within a second of the last stop, while the reels are held or money is counted, nor at rest
// without the chips for the bet. Otherwise the click sounds; while the reels run it hurries them, and at rest
// it spins, unless the last spin's result is still on show.
void CZerorOdev::OnSpinClick() {
    if (!isCanSpin() || slot::nowMs() - m_LastStopTime <= kSpinGapMs || IsWinCounting()) return;
    if (!m_IsFastSpin && !IsBusy() && IsPaidSpin() && !CheckCoin()) return;
    // Between auto-play's spins the bet is closed and the framework's click starts nothing: here it spins.
    const bool betweenAutoSpins = m_IsAuto && m_SpinState == slot::SpinState::Idle && !m_IsControlsLocked;
    CSlotBaseExt25r40::OnSpinClick();
    if (betweenAutoSpins && m_SpinState == slot::SpinState::Idle) RunReel();
}

void CZerorOdev::OnAutoPlayClick() {
    if (m_FreeSpinPending) return;
    CSlotBaseExt25r40::OnAutoPlayClick();
}

bool CZerorOdev::IsCanAutoRun() {
    return CSlotBaseExt25r40::IsCanAutoRun() && !(InFreeSpins() && m_FreeSpinLeft <= 0) &&
           m_MultiRemaining == 0 && !m_LogicController.isRunLock() &&
           (!m_FreeSpinPending || m_LogicController.isInScatterStatus());
}

// The round plays by itself: no button works from its award to its end.
void CZerorOdev::CheckButtonStatus() {
    CSlotBaseExt25r40::CheckButtonStatus();
    if (m_FreeSpinPending || InFreeSpins()) {
        m_SpinButton->setEnabled(false);
        m_AutoButton->setEnabled(false);
    }
}

bool CZerorOdev::RunReel() {
    if (m_LogicController.isRunLock() || (InFreeSpins() && m_FreeSpinLeft <= 0)) return false;
    const Stops rest = m_ReelPos;
    if (!CSlotBaseExt25r40::RunReel()) return false;
    m_NextStops = rest;
    core::sound().StopAllInstanceSound();
    for (CAniFileObserver* player : {m_TierPlayer, m_EffectPlayer, m_IntroPlayer}) StopPlayer(player);
    showHideJackpotEff(false, 0);
    m_JackpotCountStep = 0;
    m_MultiShown = m_MultiRemaining = 0;
    m_MultiMoneyCounting = m_JackpotMoneyCounting = false;
    m_WinCounter->setScale(1);
    hideWinCoin();
    m_Directions.clear();
    m_LogicController.initValues();
    m_ReelHolds = 0;
    m_ReelDelayActive = false;
    m_LandingsChecked = 0;
    m_WonTier = net::kNoJackpotTier;
    m_JackpotShare = m_JackpotMyPot = 0;
    m_ScoreShown = false;
    m_IsScored = false;
    m_HitIconLayer->removeAllChildren();
    m_HitIconLayer->setVisible(false);
    // The landing effects' layer stays on show: this spin's eggs greet their landing on it.
    if (InFreeSpins()) {
        m_FreeSpinLeft = std::max(m_FreeSpinLeft - 1, 0);
        displaySpinNum(m_FreeSpinLeft);
        clearReelDisplaySprite();
        ClearBettingLine();
        showFixedEggs();
    } else {
        // The last win's lit and dimmed pictures go at once, also when auto-play starts the spin after this
        // frame's reels were drawn.
        DisplayReel(m_ReelPos, Offsets{});
        m_BonusWinText->SetText("0");
    }
    // The popups' titles are loaded again when next shown.
    for (const char* frame : {"jackpot_text.png", "jackpot_bg.png", "bigwin_text.png", "bigwin_bg.png"})
        SpriteFrameCache::instance().removeFrame(m_Folder + "/jackpot_ccbi/" + frame);
    CMiscFunc::PurgeMemoryLite();
    return true;
}

// A free spin starts with the last one's symbols still, in their dimmed pictures.
void CZerorOdev::clearReelDisplaySprite() {
    StopReel();
    dimWindow();
}

// Each reel sounds its stop as its bounce is readied, four steps before it stands.
void CZerorOdev::SetReelStatusArray(int reel) {
    if (!IsWindingUp() && IsReelRunning(reel))
        m_NextStops[reel] = slot::wrap(m_ReelPos[reel] + 1, kStripLength);
    if (ArmBounce(reel)) playSoundStopSpin();
}

// A hold is over in the step that counts down again, not in its last paused one.
void CZerorOdev::DecreaseReelSpinCount() {
    if (m_HoldSteps < 1) m_ReelDelayActive = false;
    CSlotBaseExt25r40::DecreaseReelSpinCount();
}

void CZerorOdev::DisplayReel(const Stops& stops, const Offsets& offsets) {
    constexpr int kStepsShownAhead = 5;
    const bool ahead =
        m_SpinState == slot::SpinState::Spinning && m_StepsLeft > m_SpinSteps - kStepsShownAhead;
    CSlotBaseExt25r40::DisplayReel(ahead ? m_NextStops : stops, offsets);
    // In free spins the fixed eggs stand in the middle cells of reels 1, 3 and 5; what the strip has there is
    // not drawn, so nothing peeks past an egg as its reel runs.
    if (!InFreeSpins()) return;
    for (const int reel : kFixedEggReels) {
        if (CSlotIcon* icon = IconAt({reel, kFixedEggRow})) icon->setOpacity(0);
    }
}

void CZerorOdev::reelIconSetting(CSlotIcon& icon, Node& layer, Cell cell, int offset) {
    constexpr int kRowBeneathDepth = 5;
    CSlotBaseExt25r40::reelIconSetting(icon, layer, cell, offset);
    if (const int z = kRowBeneathDepth - (cell.row + 1); icon.zOrder() != z) icon.setZOrder(z);
}

void CZerorOdev::StoppedSpin() {
    while (m_LandingsChecked < m_ReelCount - m_MovingReelCount) checkLanding(m_LandingsChecked++);
    CSlotBaseExt25r40::StoppedSpin();
}

// Six jackpot eggs on the first three or four reels hold the others; the outcome was fixed with the hold in
// it. The eggs greet their landing on the first reels, and on the later ones only when enough came before.
void CZerorOdev::checkLanding(int reel) {
    const int landed = reel + 1;
    const EggCount eggs = countLanded(m_Window, InFreeSpins(), landed);
    const EggCount before = countLanded(m_Window, InFreeSpins(), reel);
    const int jackpotHere = eggs.jackpot - before.jackpot;
    const int scatterHere = eggs.scatter - before.scatter;
    if (!InFreeSpins() && scatterHere > 0 && (landed <= 4 || before.scatter >= 2))
        greetLanding(reel, ScatterEgg);
    if (jackpotHere > 0 && (landed <= 3 || (landed == 4 && (before.jackpot > 0 || jackpotHere >= 2)) ||
                            (landed == 5 && before.jackpot >= 2 && jackpotHere == 2)))
        greetLanding(reel, JackpotEgg);
    if (eggs.jackpot >= kHoldingEggs && (landed == 3 || landed == 4)) {
        playSoundReelDelay();
        m_HoldSteps += kHoldSteps;
        m_IsFastSpin = false;
        m_ReelDelayActive = true;
        ++m_ReelHolds;
        showHideReelDelay(true, landed);
    }
}

Ref<CSlotIcon> CZerorOdev::GetIconObjectByIDForce(int id, bool animate) {
    constexpr int kJackpotAppear = 1001;
    constexpr int kScatterAppear = 1002;
    if (id != kJackpotAppear && id != kScatterAppear) {
        Ref<CSlotIcon> icon = CreateNewIconById(id);
        if (icon && animate) icon->StartAnimation();
        return icon;
    }
    const auto icon = CSlotIcon::create(
        m_Folder + "/jackpot_ccbi",
        id == kJackpotAppear ? "icon_zerorodev_jackpot_appear" : "icon_zerorodev_scatter_appear", id);
    if (animate) icon->StartAnimationOnce();
    return icon;
}

// A one-shot effect over each egg of the kind on the reel that has just landed; it stays until the spin's
// presentation is over.
void CZerorOdev::greetLanding(int reel, int egg) {
    for (int row = 0; row < rowsPlayed(InFreeSpins()); ++row) {
        if (m_Window[reel][row] != egg || (InFreeSpins() && isFixedEggCell(reel, row))) continue;
        const Ref<CSlotIcon> effect = GetIconObjectByIDForce(egg == JackpotEgg ? 1001 : 1002, true);
        effect->setAnchorPoint(kAnchorCenter);
        m_OverlayLayer->addAt(effect, m_Layout.cellCentre({reel, row}));
    }
    if (egg == JackpotEgg)
        playSoundAppearJackpot();
    else
        playSoundAppearScatter();
}

// The frame is as wide as the two last reels; over the last one alone it is drawn half as wide.
void CZerorOdev::showHideReelDelay(bool on, int reels) {
    if (m_ReelDelay) std::exchange(m_ReelDelay, nullptr)->removeFromParent();
    if (!on) return;
    const bool bonus = InFreeSpins();
    const Rect box = m_Layout.box(format(bonus ? "bonusReelDelay%d" : "reelDelay%d", reels == 3 ? 3 : 4));
    m_ReelDelay = m_MachineLayer->addAt(
        CSlotIcon::create(m_Folder, bonus ? "reelbonusdel" : "reeldelay", bonus ? 5002 : 5001), box.center(),
        kReelDelay);
    m_ReelDelay->setAnchorPoint(kAnchorCenter);
    if (const float width = m_ReelDelay->contentSize().width; width > 0)
        m_ReelDelay->setScaleX(box.width / width);
    m_ReelDelay->StartAnimation();
}

// The spin ends with its queue, which has settled every win by then. A tap's and auto-play's waits count
// from the last stop, not from here.
void CZerorOdev::FinishSpin() {
    const std::int64_t stoppedAt = m_LastStopTime;
    SettleWin();
    EndSpin();
    m_LastStopTime = stoppedAt;
}

// At rest once a tap would spin: not within a second of the last stop.
bool CZerorOdev::IsAtRest() const {
    return CSlotBaseExt25r40::IsAtRest() && !m_LogicController.isRunLock() && m_ScoreShown &&
           slot::nowMs() - m_LastStopTime > kSpinGapMs &&
           (!m_FreeSpinPending || m_LogicController.isInScatterStatus());
}

std::string CZerorOdev::CurrentFeature() const {
    if (m_FreeSpinPending || InFreeSpins()) return "free_spins";
    if (m_SpinState == slot::SpinState::Spinning && IsReelDelayed()) return "reel_delay";
    return CSlotBaseExt25r40::CurrentFeature();
}

void CZerorOdev::StopPlayer(CAniFileObserver* player) {
    if (!player) return;
    player->stop();
    player->setCurId(-1);
    player->setVisible(false);
    if (player == m_TierPlayer) showCoveredTierText();
}

void CZerorOdev::PlayOn(CAniFileObserver* player, int id, const std::string& file, Vec2 at) {
    player->stop();
    player->setCurId(id);
    player->setFileFullName(file);
    player->setPosition(at);
    player->setVisible(true);
    player->play();
}

void CZerorOdev::StopPotSounds() {
    for (int* id : {&m_PotSoundId, &m_PotLoopSoundId}) {
        if (*id != CSoundBase::kNoSound)
            core::sound().StopInstanceSound(std::exchange(*id, CSoundBase::kNoSound));
    }
}

}  // namespace zerorodev

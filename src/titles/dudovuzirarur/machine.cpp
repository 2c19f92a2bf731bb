#include "titles/dudovuzirarur/machine.h"

#include "core/misc_func.h"
#include "engine/sprite_frame.h"
#include "hud/game_top.h"
#include "popups/win/jackpot_look.h"
#include "slot/detail.h"
#include "slot/pay_pages.h"

namespace dudovuzirarur {

using namespace engine;

namespace {

// Each symbol's sheet stands in the folder "icon".
constexpr slot::SymbolArt kSymbols[]{
    {Jackpot, "icon/jackpot"}, {Scatter, "icon/scatter"}, {Seven, "icon/7"},
    {TripleBar, "icon/3bar"},  {DoubleBar, "icon/2bar"},  {SingleBar, "icon/1bar"},
    {Lemon, "icon/lemon"},     {Cherry, "icon/cherry"},   {Wild2x, "icon/2xwild"},
};

constexpr int kAutoDelayMs = 1300;
constexpr float kLineBetTextSize = 18;
constexpr float kTotalBetTextSize = 26;
// The tiers' values, from nine symbols down to five.
constexpr std::array<float, slot::kJackpotTiers> kTierTextSizes{38, 31, 28, 25, 22};
constexpr int kSpinGapMs = 1000;
constexpr int kSpinsLeftDigitGap = -4;  // the spins left's digits stand closer than their pictures
// The max-bet button raises the line bet to five room bets, fifty in the professional room.
constexpr Money kMaxBetBets = 5;
constexpr Money kProfessionalMaxBetBets = 50;
constexpr int kMaxBetChoice = 4;
constexpr int kStripSetPercent = 50;
constexpr int kFreeStripSetPercent = 60;
constexpr int kChanceDraws = 50;
constexpr float kAllwinDelay = 2.0f;
constexpr float kAllwinVoiceDelay = 1.4f;

// Page 1 numbers the wild 1 and the scatter 2, page 2 the others by their ids; the jackpot symbols pay by
// their count, on page 1's picture.
const slot::PayPages kPayPages{
    .count = 2,
    .texts = {slot::priced(1, Wild2x), slot::fixedText(2, 3, "3 - 5 Free Spins"),
              slot::fixedText(2, 4, "4 - 10 Free Spins"), slot::fixedText(2, 5, "5 - 15 Free Spins"),
              slot::priced(Seven, AnyFruit, Seven)},
    .columns = {{.page = 1, .symbols = {1}, .downTo = 2, .fontSize = 18},
                {.page = 1, .symbols = {2}, .downTo = 3, .fontSize = 18},
                {.page = 2, .symbols = slot::numbers(Seven, AnyFruit), .downTo = 2, .fontSize = 18}},
    .color = {255, 228, 0},
};

constexpr slot::MachineData kMachine{
    .strips = kNormalStrips1,
    .symbols = kSymbols,
    .pays = &kPays,
    .lines = kLines,
    .moduli = kModuli,
    .scatterThreshold = kScatterThreshold,
    .jackpotSymbol = 0,
    .jackpotWeights = kTierWeights,
    .autoDelay = kAutoDelayMs,
    .canFastSpin = true,
    .style = {.lineDrawer = false,
              .lineLamps = false,
              .freeSpinDigits = "totalbet_num",
              .betList = {.normalColor = {198, 240, 230}, .selectedColor = {255, 226, 90}},
              .betButton = false},
};

popups::JackpotLook jackpotLook(int tier, int multiplier) {
    const int count = kTiers.countOf(tier);
    const bool multiplied = multiplier >= 2;
    const std::string most = multiplied ? "maxjackpot_multi" : "max_jackpot";
    return {.package = "dudovuzirarur",
            .folder = "jackpot_ccbi/",
            .animation = (count == kTiers.topCount
                              ? most
                              : std::to_string(count) + (multiplied ? "jackpot_multi" : "jackpot")) +
                         ".ccbi",
            .overlay = multiplied ? "jackpot_x" + std::to_string(multiplier) + ".ccbi" : "",
            .myPotDigits = "num_mypot",
            .myPotBackground = "bg_mypot.png",
            .darkens = true,
            .places = {.amountY = -60, .topAmountY = -45, .myPotY = -135, .buttonsY = -240}};
}

}  // namespace

const slot::Title& title() {
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 85,
        .create = slot::sceneOf<CDudovuziRarur>,
        .machine = kMachine,
        .preload = {"bg_front.png"},
        .payPages = &kPayPages,
        .jackpotStyle = jackpotLook,
        .quirks = {.silentSpin = true, .keepsWinCounter = true},
    });
    return kTitle;
}

namespace {

constexpr std::array kFreeMoves{75, 2, 9, 16, 23};  // by stop order, on strips of 80

constexpr int kWindUpSteps = 7;
constexpr float kHitFrameTime = 0.4f;
// A held column turns once more, whole, before it counts down; a synchronised stop waits six slow steps.
constexpr int kWaitSteps = 80;
constexpr int kSyncWaitSteps = 6;

}  // namespace

Ref<BurstIndividualReels> BurstIndividualReels::create(ISlot& slot,
                                                       const std::vector<CSingleReelInfo>& infos) {
    const auto reels =
        make<BurstIndividualReels>(slot, slot::SingleReelLook{.stopSound = "snd_stop_reel.mp3",
                                                              .windUpSteps = kWindUpSteps,
                                                              .hitFrameTime = kHitFrameTime,
                                                              .bonusStopSound = "snd_stop_reel_bonus.mp3",
                                                              .hidesJump = true,
                                                              .waitSteps = kWaitSteps,
                                                              .syncWaitSteps = kSyncWaitSteps,
                                                              .renewedIds = {Jackpot, Wild2x}});
    reels->init(infos);
    return reels;
}

Ref<CSingleReel> BurstIndividualReels::MakeReel(int index, int lastStopOrder) {
    return BurstSingleReel::create(slot(), index, lastStopOrder, look());
}

void BurstIndividualReels::setSpecialStopSound(int kind) {
    if (kind == CDudovuziRarur::kWildChance) {
        column(1).setSpecialStopSound(true);
        column(3).setSpecialStopSound(true);
    } else if (kind == CDudovuziRarur::kJackpotChance) {
        column(2).setSpecialStopSound(true);
    }
}

// A held column's whole turn brings it back to where its count started it, so it rests where it is aimed.
void BurstIndividualReels::forceChance(std::initializer_list<int> first, const slot::Stops& targets) {
    for (int index = 0; index < reelCount(); ++index) {
        BurstSingleReel& reel = column(index);
        reel.controlStartIndex(targets[index]);
        if (std::ranges::find(first, index) != first.end()) continue;
        reel.setReelWait();
        reel.setHighSpeed();
    }
}

void BurstIndividualReels::allStopInSprite() {
    for (int index = 0; index < reelCount(); ++index) column(index).stopInSprite();
}

Ref<CSlotIcon> CDudovuziRarur::GetIconObjectByIDExt(int symbol, bool hit) {
    Ref<CSlotIcon> icon = IDudovuziRarurSlot::GetIconObjectByIDExt(symbol, false);
    if (icon && hit) icon->StartIncreaseAnimation(kHitFrameTime);
    return icon;
}

void BurstSingleReel::stopInSprite() {
    for (Pooled& pooled : iconPool()) {
        CSlotIcon& icon = *pooled.icon;
        if (icon.m_Id == Jackpot || icon.m_Id == Scatter) {
            icon.setStopFrameByIndex(1);
            pooled.stopFrame = 1;
        }
        icon.StopAnimation();
    }
}

CSlotIcon* BurstSingleReel::StopWindowSymbol(int symbol, int frame) {
    CSlotIcon* last = nullptr;
    for (int row = kFirstPayRow; row <= kLastPayRow; ++row) {
        CSlotIcon* icon = slot().m_IndividualReelIcon[reelIndex()][row];
        if (!icon || slot().m_IndividualReelWindow[reelIndex()][row] != symbol) continue;
        icon->setStopFrameByIndex(frame);
        last = icon;
    }
    return last;
}

void BurstSingleReel::stopOnScatterSymbol() { StopWindowSymbol(Scatter, 2); }

CSlotIcon* BurstSingleReel::stopOnJackpotSymbol() { return StopWindowSymbol(Jackpot, 2); }

Ref<CDudovuziRarur> CDudovuziRarur::create(const slot::Title& title) {
    const auto machine = make<CDudovuziRarur>(title);
    machine->init();
    return machine;
}

// The columns have five rows and no drawn lines: the hits light up.
void CDudovuziRarur::InitVal() {
    IDudovuziRarurSlot::InitVal();
    m_IndividualReelWindow = m_PrevColumnWindow = {kReels, kRows};
    m_FirstSpin = true;
}

void CDudovuziRarur::InitPost() {
    IDudovuziRarurSlot::InitPost();
    for (CVMText* text : {m_JackpotText}) text->setVisible(false);
    m_LineBetText->SetFontSize(kLineBetTextSize);
    m_TotalBetText->SetFontSize(kTotalBetTextSize);
    const auto picture = [this](const char* file, const char* box, bool shown, int z = kPanel) {
        Sprite* sprite = m_MachineLayer->addAt(Sprite::create(Path(file)), Box(box), z);
        sprite->setVisible(shown);
        return sprite;
    };
    m_VideoNormal = picture("video_normal.png", "video", true);
    m_VideoBonus = picture("video_bonus.png", "video", false);
    m_WinLabel = picture("text_win.png", "winLabel", true, kPanelText);
    m_BonusPotLabel = picture("text_bonuspot.png", "winLabel", false, kPanelText);
    m_Congratulations = picture("bonus/congratulations.png", "intro", false, kIntro);
    m_BonusInLabel = picture("text_bonus_in_01.png", "introText", false, kIntro);
    m_BonusInLabel2 = picture("text_bonus_in_02.png", "introText", false, kIntro);
    for (int tier = 0; tier < slot::kJackpotTiers; ++tier) {
        const int count = kTiers.countOf(tier);
        const std::string box = "tier" + std::to_string(count);
        m_WinnerTexts[tier] = picture(format("jackpot/text_%d_winner.png", count).c_str(),
                                      (box + "Winner").c_str(), false, kJackpotList);
        m_TierTexts[tier] =
            m_MachineLayer->addAt(CVMText::create("font/DroidSans-Bold.ttf", kTierTextSizes[tier], {150, 35},
                                                  HAlign::Center, VAlign::Center, {255, 236, 150}),
                                  Box((box + "Value").c_str()), kJackpotList);
    }
    Effect(m_PartyLabel, "jackpot", "text_jackpot_party", Box("tier8Value"), kJackpotList);
    m_PartyLabel->setVisible(false);
    m_TotalText = m_MachineLayer->addAt(CVMText::create("font/Arial Rounded MT Bold.ttf", 24, {300, 34},
                                                        HAlign::Center, VAlign::Center, kWhite),
                                        Box("total"), slot::kTextDepth);
    m_TotalText->SetInitText("0");
    m_IntroScatters = AddNumber(*m_MachineLayer, "num_freespin", Foot("introScatters"), kIntro + 1);
    m_IntroSpins = AddNumber(*m_MachineLayer, "num_freespin", Foot("introSpins"), kIntro + 1);
    // The series' total stands alone under the heading, centred where the intro showed its two counts.
    m_ResultTotal = AddNumber(*m_MachineLayer, "num_freespin", Foot("introTotal"), kIntro + 1);
    HideIntroCounters();
    if (m_FreeSpinPanel) m_FreeSpinPanel->m_Number->setNormalGap(kSpinsLeftDigitGap);
    m_MaxBetButton = AddButton("btn_bet", "maxBetButton", [this] { OnMaxBetClick(); });
    m_IconObserverLeft = m_MachineLayer->addChild(CSlotIconObserver::create());
    m_IconObserverRight = m_MachineLayer->addChild(CSlotIconObserver::create());

    const auto reels = BurstIndividualReels::create(*this, slot::reelColumns(m_Layout, kStripLength));
    m_Reels = m_IconLayer->addChild(reels);
    // Each stop order rests seven positions on from the one before; the columns hand over where.
    m_Reels->setReelFreeMoveNum(kFreeMoves);
    m_Reels->initReels();
    m_Window = m_IndividualReelWindow;
    initDirections();
    showJackpotList(false);
    SetJackpotValue();
    hideWinCoin();
    playSoundBGM();
    after(0.5f, [this] { playSoundWelcom(); });
}

void CDudovuziRarur::playSoundBGM() { PlayBackgroundMusic("snd_amb_casino.mp3"); }

void CDudovuziRarur::playSoundWelcom() { playSound("voc_welcome.mp3"); }

Ref<CSlotIcon> CDudovuziRarur::createBg(const std::string& folder, const std::string& name) const {
    return CSlotIcon::create(folder, name, 0);
}

void CDudovuziRarur::HideIntroCounters() {
    for (CVMMoneyObject* counter : {m_IntroScatters, m_IntroSpins, m_ResultTotal}) counter->setVisible(false);
}

void CDudovuziRarur::UpdateReelArray() {
    if (m_SpinState != slot::SpinState::Spinning) return;
    if (m_FreeSpinMode) {
        CopyReelArray(m_FreeStripSet == 2 ? kFreeStrips2 : kFreeStrips1);
    } else {
        CopyReelArray(m_NormalStripSet == 2 ? kNormalStrips2 : kNormalStrips1);
    }
}

// Only the framework's part of the frame rests under a popup: the columns run on, as do the chance's wait,
// the queue and the count-up. The steps look at what the columns and the score did in this frame; the won
// tier swaps with its label every 0.7 s from its marking.
void CDudovuziRarur::OnEnterFrame() {
    if (!m_IsLogin) return;
    if (m_WinnerBlinking && ++m_BlinkFrames % 42 == 0) checkOnOffWinner();
    const bool popup = CheckPopupList();
    if (!popup) IDudovuziRarurSlot::OnEnterFrame();
    if (m_Reels) m_Reels->onEnterFrame();
    if (m_ChanceDelayFrames > 0 && --m_ChanceDelayFrames == 0) RunReelChance();
    m_Directions.tick(popup);
    checkJackPotPartyText();
    if (m_MultiMoneyCounting) onIncreaseMultiMoney();
    if (m_WinPumping) onWinPumping();
}

bool CDudovuziRarur::isCanSpin() const {
    return !m_LogicController.isRunLock() && !m_FreeSpinMode && !m_Busy && m_MultiRemaining == 0;
}

// A tap while the columns run hurries them, but never a chance nor a spin of a free-spin event. Nothing
// within a second of the last stop, also for a spin that the max-bet button started sooner.
void CDudovuziRarur::OnSpinClick() {
    checkSoundResources("OnSpinClick");
    if (slot::nowMs() - m_LastStopTime <= kSpinGapMs) return;
    if (m_SpinState == slot::SpinState::Spinning) {
        if (m_FreeSpinMode || IsSuperFreeSpin() || m_LogicController.getRandChance() != kNoChance ||
            m_LogicController.isRunLock() || !m_Reels->isSpinning())
            return;
        // A hurrying tap clicks and sends the tournament panel away as a starting one does.
        OnSpinathonHide();
        core::sound().PlayInstanceSound(slot::detail::kClickSound);
        m_IsFastSpin = true;
        m_Reels->setFastSpin();
        return;
    }
    if (!isCanSpin() || IsWinCounting() || m_IsControlsLocked) return;
    // The framework's start of a spin, which would log the press a second time.
    m_TopBar->topMenuItemDisable({TOPTAG_OPTION});
    OnSpinathonHide();
    core::sound().PlayInstanceSound(slot::detail::kClickSound);
    RunReel();
}

// The button switches auto-play either way, between automatic spins too, and without a click of its own.
void CDudovuziRarur::OnAutoPlayClick() {
    checkSoundResources("OnAutoPlayClick");
    if (m_Busy || m_FreeSpinLeft > 0 || m_IsControlsLocked) return;
    m_TopBar->topMenuItemDisable({TOPTAG_OPTION});
    OnSpinathonHide();
    m_IsAuto = !m_IsAuto;
    CheckButtonStatus();
}

bool CDudovuziRarur::IsCanAutoRun() {
    return IDudovuziRarurSlot::IsCanAutoRun() && !(m_FreeSpinMode && m_FreeSpinLeft <= 0) &&
           m_MultiRemaining == 0;
}

// Free spins run by themselves: their spin button rests, and from the spin that wins them on the auto button
// with it. The max-bet button is lit at rest and greyed only by a free-spin event; through a spin, its show
// and auto-play it stays as it was, its press ignored until the machine rests.
void CDudovuziRarur::CheckButtonStatus() {
    // Auto-play switched on at rest leaves the pay table, the bet and the top bar as they were: its first
    // spin takes them, and the pay table opens nothing meanwhile.
    const bool controlsOn = m_PayTableButton->isEnabled();
    IDudovuziRarurSlot::CheckButtonStatus();
    if (m_IsAuto && !m_Busy && !m_FreeSpinMode && !IsBusy() && !IsSuperFreeSpin() && !m_IsControlsLocked)
        EnableControls(controlsOn);
    if (m_FreeSpinMode || m_Busy) m_SpinButton->setEnabled(false);
    if (m_Busy) m_AutoButton->setEnabled(false);
    if (!m_MaxBetButton) return;
    if (IsSuperFreeSpin() || m_IsControlsLocked) {
        m_MaxBetButton->setEnabled(false);
    } else if (IsUpdateBet() && !m_Busy) {
        m_MaxBetButton->setEnabled(true);
    }
}

bool CDudovuziRarur::IsUpdateBet() const {
    return !m_IsAuto && m_FreeSpinLeft <= 0 && !IsBusy() && !m_FreeSpinMode && !IsSuperFreeSpin() &&
           !m_LogicController.isRunLock() && !m_IsControlsLocked;
}

void CDudovuziRarur::OnMaxBetClick() {
    if (!IsUpdateBet()) return;
    // As a spin click does: the tournament panel goes, and the options with it.
    OnSpinathonHide();
    m_TopBar->topMenuItemDisable({TOPTAG_OPTION});
    const Money bets = m_RoomBaseBet == m_MaxBetRoomBaseBet ? kProfessionalMaxBetBets : kMaxBetBets;
    // The raised bet is played at once, with no over-bet warning over its spin.
    if (m_LineBet < bets * m_RoomBaseBet) ChangeLineBet(bets * m_RoomBaseBet);
    m_BetList->SetSelectedBet(kMaxBetChoice);
    UpdateBetLineCount();
    if (CheckCoin()) RunReel();
}

// The last spin's win and bonus effects; whatever is still on show keeps its pictures.
void CDudovuziRarur::dropSpinArt() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    frames.removeSheet(Path("payout_mobile.plist"));
    for (const int times : {2, 3, 4}) {
        for (const char* sheet :
             {"bonus/%dx_fire_loop.plist", "bonus/%dx_fire.plist", "bonus/%dX_in_all_wins_Render.plist",
              "bonus/%dX_pumping_Render.plist", "bonus/%dx_text.plist"})
            frames.removeSheet(Path(engine::format(sheet, times)));
    }
    for (const char* sheet : {"bonus_in_out_Render", "bonus_in_Render", "bonus_led_eff", "fire_off_render",
                              "Jackpot_L_Render", "Jackpot_loop_Render", "Jackpot_R_Render"})
        frames.removeSheet(Path("bonus/" + std::string(sheet) + ".plist"));
    CMiscFunc::PurgeMemoryLite();
}

bool CDudovuziRarur::RunReel() {
    core::sound().StopAllInstanceSound();
    if (m_LogicController.isRunLock() || (m_FreeSpinMode && m_FreeSpinLeft <= 0)) return false;
    if (!IDudovuziRarurSlot::RunReel()) return false;
    const int draw = core::random().mixedBelow(100);
    if (m_FreeSpinMode) {
        m_FreeStripSet = draw < kFreeStripSetPercent ? 2 : 1;
    } else {
        m_NormalStripSet = draw < kStripSetPercent ? 2 : 1;
        m_TotalText->SetText("0");
        if (std::exchange(m_FirstSpin, false)) m_NormalStripSet = 1;
    }
    m_LogicController.setRandChance(kNoChance);
    UpdateReelArray();
    m_ColumnStopped = {};
    m_Reels->allStopInSprite();  // the last spin's symbols stand still, for a free spin's multiplier too
    m_Directions.clear();
    m_LogicController.initValues();
    m_MultiShown = m_MultiRemaining = 0;
    m_PumpTarget = 0;
    m_PumpFrames = 0;
    m_ShareBigHitAfterCount = m_IsCongratulation = m_WinnerBlinking = false;
    m_MultiMoneyCounting = m_WinPumping = false;
    m_WonTier = net::kNoJackpotTier;
    m_WinCounter->setScale(1);
    hideWinCoin();
    for (int tier = 0; tier < slot::kJackpotTiers; ++tier) {
        m_TierTexts[tier]->setVisible(true);
        m_WinnerTexts[tier]->setVisible(false);
        if (m_JackpotListIcons[tier]) m_JackpotListIcons[tier]->StopAnimation();
    }
    clearBonusSide();
    m_ScoreShown = false;
    // A free spin's counter goes on showing it until its columns have stopped.
    if (m_FreeSpinMode) {
        m_FreeSpinLeft = std::max(m_FreeSpinLeft - 1, 0);
    } else {
        m_VideoBonus->setVisible(false);
    }
    dropSpinArt();
    if (!m_FreeSpinMode && m_PaidSpinCount != 1) after(0.5f, [this] { ClearIconPool(); });
    if (!checkLogicBeforeRun()) StartColumns();
    return true;
}

// The columns are not redrawn before they run: at rest they show the window they stopped on, and their first
// frame draws what they rested on. A free spin's columns start on a timed step after their own frame, so a
// redraw here from the strips just loaded would show those for a frame.
void CDudovuziRarur::StartColumns() {
    m_IsChanceSpin = m_LogicController.getRandChance() != kNoChance;
    m_Reels->setPlainStrips(m_IsChanceSpin);
    m_Reels->RunReels();
    m_Reels->setSpecialStopSound(m_LogicController.getRandChance());
    playSoundSpinReel();
}

// A chance for one normal spin on the first strips in fifty for each kind; a free spin's multiplier.
bool CDudovuziRarur::checkLogicBeforeRun() {
    m_AllWinsMultiplier = 1;
    m_IsChanceSpin = false;
    if (!m_FreeSpinMode) {
        if (m_NormalStripSet != 1) return false;
        const int draw = core::random().mixedBelow(kChanceDraws);
        if (draw >= kWildChance && draw <= kSyncChance) {
            m_LogicController.setRandChance(draw);
            CountFeature(draw == kWildChance      ? "wild_chance"
                         : draw == kJackpotChance ? "jackpot_chance"
                                                  : "sync_chance");
            playSound("voc_chance.mp3");
        }
        return false;
    }
    m_AllWinsMultiplier = kAllWinsMultipliers[core::random().mixedBelow(kAllWinsMultipliers.size())];
    showAllwinSideFire();
    showAllwinTxt();
    playSound("snd_bonus_spin_start.mp3");
    // The voice and the columns come at their times, under a popup too.
    m_Steps.timed(kAllwinVoiceDelay, [this] { playSoundAllwinMultiAppear(); })
        .timed(kAllwinDelay - kAllwinVoiceDelay, [this] { onAllwinCallback(); });
    return true;
}

void CDudovuziRarur::onAllwinCallback() { StartColumns(); }

void CDudovuziRarur::playSoundSpinReel() {
    stopSoundSpinReel();
    const char* name = "snd_spin_reel_1.mp3";
    if (!m_FreeSpinMode && m_LogicController.getRandChance() == kSyncChance) {
        name = "snd_spin_reel_slow.mp3";
    } else if (const int draw = core::random().mixedBelow(4); draw >= 2) {
        name = draw == 2 ? "snd_spin_reel_2.mp3" : "snd_spin_reel_3.mp3";
    }
    m_SpinReelSoundId = PlayInstanceSound(name, true);
}

void CDudovuziRarur::stopSoundSpinReel() {
    if (m_SpinReelSoundId != CSoundBase::kNoSound)
        core::sound().StopInstanceSound(std::exchange(m_SpinReelSoundId, CSoundBase::kNoSound));
}

void CDudovuziRarur::StoppedSpinAt(int column) {
    ++m_ColumnStopped[column];
    scatter_N_jackpotCountFunc(column + 1);
    if (m_ScoreShown || std::ranges::any_of(m_ColumnStopped, [](int count) { return count == 0; })) return;
    stopSoundSpinReel();
    m_IsFastSpin = false;
    m_LastStopTime = slot::nowMs();
    CalculateScore();
}

// By the column's index, so the counts take in what the columns before it show at that moment. Scatters stop
// being greeted once a series has retriggered twice, as they can bring no more spins; the count is that
// series' own, so the base game after it greets them again.
void CDudovuziRarur::scatter_N_jackpotCountFunc(int columns) {
    const int column = columns - 1;
    const slot::Window& window = m_IndividualReelWindow;
    const auto onColumn = [&](int symbol) {
        for (int row = kFirstPayRow; row <= kLastPayRow; ++row) {
            if (window[column][row] == symbol) return true;
        }
        return false;
    };
    if (onColumn(Scatter) && (!m_FreeSpinMode || m_RetriggerCount <= 1))
        enableScatterEffect(column, payRowCount(window, Scatter, columns));
    if (onColumn(Jackpot)) enableJackpotEffect(column, payRowCount(window, Jackpot, columns));
}

// The spin ends with its queue, which has settled every win by then. A tap's and auto-play's waits count
// from the last stop, in free spins too, not from here.
void CDudovuziRarur::FinishSpin() {
    const std::int64_t stoppedAt = m_LastStopTime;
    SettleWin();
    EndSpin();
    m_LastStopTime = std::max<std::int64_t>(stoppedAt, 1);
}

// At rest once a tap would spin: not within a second of the last stop.
bool CDudovuziRarur::IsAtRest() const {
    return IDudovuziRarurSlot::IsAtRest() && !m_LogicController.isRunLock() && !m_Busy && m_ScoreShown &&
           slot::nowMs() - m_LastStopTime > kSpinGapMs;
}

std::string CDudovuziRarur::CurrentFeature() const {
    if (m_SpinState == slot::SpinState::Spinning &&
        m_ColumnStopped != std::array<int, kReels>{1, 1, 1, 1, 1}) {
        switch (m_LogicController.getRandChance()) {
            case kWildChance: return "wild_chance";
            case kJackpotChance: return "jackpot_chance";
            case kSyncChance: return "sync_chance";
            default: break;
        }
    }
    return IDudovuziRarurSlot::CurrentFeature();
}

}  // namespace dudovuzirarur

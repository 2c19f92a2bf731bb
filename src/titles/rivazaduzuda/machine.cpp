#include "titles/rivazaduzuda/machine.h"

#include "hud/game_top.h"
#include "slot/detail.h"

namespace rivazaduzuda {

using namespace engine;

namespace {

// Played over a symbol as it lands; they are on no strip.
enum ShowUp { FirecrackerShowUp = 1001, FreeSpinShowUp = 1002, SuperWheelShowUp = 1012 };

constexpr auto kAnimated = slot::IconKind::Ccbi2Sprite;
constexpr slot::SymbolArt kSymbols[]{
    {Firecracker, "icon_rivazaduzuda_jackpot_hit"},
    {FreeSpin, "icon_rivazaduzuda_freespin"},
    {Seven, "icon_rivazaduzuda_seven"},
    {TripleBar, "icon_rivazaduzuda_bar3"},
    {DoubleBar, "icon_rivazaduzuda_bar2"},
    {Bar, "icon_rivazaduzuda_bar1"},
    {Grape, "icon_rivazaduzuda_grape"},
    {Lemon, "icon_rivazaduzuda_lemon"},
    {Watermelon, "icon_rivazaduzuda_watermelon"},
    {Cherry, "icon_rivazaduzuda_chreey"},
    {SuperWheel, "icon_rivazaduzuda_super-wheel_hit"},
    {Wild, "icon_rivazaduzuda_wild"},
    {FirecrackerShowUp, "rivazaduzuda_jackpot_showup", kAnimated, "icon_rivazaduzuda_jackpot"},
    {FreeSpinShowUp, "rivazaduzuda_freespin_showup", kAnimated, "icon_rivazaduzuda_freespin_off"},
    {SuperWheelShowUp, "rivazaduzuda_super-wheel_showup", kAnimated, "icon_rivazaduzuda_super-wheel"},
};

// In the order of CRivaZaduzuda::Music.
constexpr std::array kMusic{"snd_amb_casino.mp3", "BGM_free_spin.mp3", "BGM_super_wheel.mp3",
                            "BGM_reel_spin.mp3"};

constexpr int kAutoDelayMs = 500;
constexpr float kSpinSoundDelay = 0.3f;

const slot::PayPages kPayPages{
    .count = 5,
    .texts = {slot::amountOnly(1, 1, Wild), slot::amountOnly(2, 10, FreeSpin)},
    .columns = {{.page = 1, .symbols = {1}, .downTo = 2, .fontSize = 22, .step = 30, .boxHeight = 30},
                {.page = 4,
                 .symbols = slot::numbers(3, 10),
                 .downTo = 2,
                 .fontSize = 22,
                 .step = 30,
                 .boxHeight = 30}},
};

popups::JackpotLook jackpotLook(int tier, int /*extra*/) {
    return {.package = "rivazaduzuda",
            .folder = "jackpot_popup_ccbi/",
            .animation = format("rivazaduzuda_jackpot_popup%d.ccbi", slot::levelOfTier(tier)),
            .myPotBackground = "jackpot_popup_mypot_bg.png",
            .darkens = true};
}

constexpr slot::MachineData kMachine = CSlotBaseStaged::withFamily({
    .strips = kStrips,
    .symbols = kSymbols,
    .pays = &kPays,
    .lineRules = kLineRules,
    .moduli = kModuli,
    .partyCut = slot::PartyCut::OneJackpotInThree,
    .jackpotWeights = {70, 25, 5},
    .prizes = kPrizes,
    .bonusSpins = kBonusSpins,
    .autoDelay = kAutoDelayMs,
    // The entries stand edge to edge, their amounts in their middle: at 90 in, where the amounts of wider
    // entries would stand, ours would run past the entry's right edge.
    .style = {.betList = {.textOffset = {0, -13},
                          .selectedItemPosition = {90, 88},
                          .spacing = 0,
                          .normalColor = kGray,
                          .selectedColor = kWhite}},
});

}  // namespace

const slot::Title& title() {
    static const slot::Title kTitle = slot::catalogued({
        .gameType = 83,
        .create = slot::sceneOf<CRivaZaduzuda>,
        .machine = kMachine,
        .preload = {"bg_front.png"},
        .payPages = &kPayPages,
        .jackpotStyle = jackpotLook,
        .quirks = {.silentSpin = true,
                   .keepsWinCounter = true,
                   .playsUnderDropDown = true,
                   .tapsAsTheRestEnds = true},
    });
    return kTitle;
}

void CRivaZaduzuda::InitPost() {
    CSlotBaseStaged::InitPost();
    // The prize board and the congratulations stand on the cabinet's front, beneath its console and all
    // that is drawn over the cabinet.
    m_Board = m_BgFront->addAt(make<Board>(*this), -m_BgFront->position());
    m_TierCounters = m_Board->tierCounters();
    m_PartyBanner = m_Board->partyBanner();
    m_ShowUpLayer = AddWindowLayer(kShowUps);
    m_Congratulation = m_BgFront->addChild(Node::create(), kCongratulation);
    m_Result = m_MachineLayer->addChild(Node::create(), kResult);
    setReelStatus(ReelStatus::Idle);
}

// The super wheels' show counts its frames before the reels' step, so that a wheel taken up with the score
// starts its count in the next frame.
void CRivaZaduzuda::OnEnterFrame() {
    ProcessStartWheelGame();
    CSlotBaseStaged::OnEnterFrame();
}

void CRivaZaduzuda::UpdateReelArray() {
    CopyReelArray(kStrips);
    if (m_FreeSpinMode) m_ReelArray.replace(FreeSpin, Watermelon);
    if (m_IsWheelSymbolDropped) m_ReelArray.replace(SuperWheel, Seven);
}

// Every click is logged; one during a count only ends it. Once a second has passed since the stop, or
// since the half second after the count's end, a click while the win is still on show sounds as any click
// does, though no spin starts before the show is over.
void CRivaZaduzuda::OnSpinClick() {
    if (!TakesSpinClick()) {
        checkSoundResources("OnSpinClick");
        if (m_CountUp.running()) {
            EndCountNow();
        } else if (IsClickHeard()) {
            m_TopBar->topMenuItemDisable({TOPTAG_OPTION});
            OnSpinathonHide();
            core::sound().PlayInstanceSound(slot::detail::kClickSound);
        }
        return;
    }
    const bool wasIdle = !IsBusy();
    CSlotBaseStaged::OnSpinClick();
    // A tap comes before the frame's actions: scheduled among them, the sound's 0.3 s count from the next
    // frame.
    if (wasIdle && IsBusy() && !m_IsAuto)
        runAction(call([this] { scheduleOnce(&CRivaZaduzuda::playReelSpinSound, kSpinSoundDelay); }));
}

bool CRivaZaduzuda::IsClickHeard() const {
    constexpr std::int64_t kQuietMs = 1000;
    return !m_IsControlsLocked && !m_FreeSpinMode && !IsWinCounting() && m_LastStopTime > 0 &&
           slot::nowMs() - m_LastStopTime >= kQuietMs;
}

// At rest in the base game the click starts the music of auto-play or of the ambience afresh, even the one
// that plays already. A spin that wins the free spins holds the button only until they start (the
// framework's wait for them): kept until the next score, it would refuse the first click after them, with
// nothing left to wait for.
void CRivaZaduzuda::OnAutoPlayClick() {
    if (m_Steps.busy() && m_LastWin > 0) return;
    CSlotBaseStaged::OnAutoPlayClick();
    if (!m_FreeSpinMode && !IsBusy()) playBGM(m_IsAuto ? Music::ReelSpin : Music::Ambience);
}

void CRivaZaduzuda::CheckButtonStatus() {
    CSlotBaseStaged::CheckButtonStatus();
    if ((m_FreeSpinMode || m_IsBonusDue) && !IsSuperFreeSpin() && !m_IsWheelBonus && !m_Wheel)
        m_SpinButton->setEnabled(true);
}

bool CRivaZaduzuda::RunReel() {
    if (!CSlotBaseStaged::RunReel()) return false;
    m_StoppedReels = 0;
    if (m_FreeSpinMode) displaySpinNum(m_FreeSpinLeft);
    ResumeMusic();
    return true;
}

void CRivaZaduzuda::GenerateNextReel() {
    const bool wasFixed = m_IsOutcomeFixed;
    CSlotBaseStaged::GenerateNextReel();
    if (!wasFixed && m_IsOutcomeFixed) DropWheelSymbol();
}

void CRivaZaduzuda::DropWheelSymbol() {
    m_IsWheelSymbolDropped =
        !IsScriptedSpin() && CheckIfSuperWheel(m_Targets) && slot::coarseDraw(core::random()) % 2 == 1;
}

void CRivaZaduzuda::StoppedSpin() {
    for (; m_StoppedReels < m_ReelCount - m_MovingReelCount; ++m_StoppedReels) {
        Scatter_CountFunc(m_StoppedReels + 1);
        playReelStopSound();
    }
    CSlotBaseStaged::StoppedSpin();
}

void CRivaZaduzuda::EnableScatterEffect(int reel, int scatters) {
    const auto greet = [&](Symbol symbol, ShowUp showUp, void (CRivaZaduzuda::*sound)()) {
        if (m_Window.countOnReel(symbol, reel) == 0) return;
        for (int row = 0; row < m_RowCount; ++row) {
            if (m_Window[reel][row] != symbol) continue;
            const auto icon = CreateNewIconById(showUp);
            reelIconSetting(*icon, *m_ShowUpLayer, {reel, row});
            icon->StartAnimationOnce();
        }
        (this->*sound)();
    };
    // They stand on every second reel, and are greeted as long as none has been missed.
    if (scatters > reel / 2) greet(FreeSpin, FreeSpinShowUp, &CRivaZaduzuda::playSymbolFreeSpinSound);
    greet(SuperWheel, SuperWheelShowUp, &CRivaZaduzuda::playSymbolSuperSound);
    greet(Firecracker, FirecrackerShowUp, &CRivaZaduzuda::playSymbolJackpotSound);
}

// The pause after a win is the payout effect's, so auto-play needs no longer delay for it. A spin that wins
// the free spins leaves the spin button lit as the controls lock.
void CRivaZaduzuda::CalculateScore() {
    m_IsBonusDue = m_Window.count(FreeSpin) >= m_FreeSpinScatter;
    CSlotBaseStaged::CalculateScore();
    m_AutoDelay = kAutoDelayMs;
}

std::string CRivaZaduzuda::CurrentFeature() const {
    return m_IsWheelBonus ? "wheel" : CSlotBaseStaged::CurrentFeature();
}

std::string CRivaZaduzuda::ShownFeature() const {
    return m_IsOutroOver ? std::string(kBaseGame) : CurrentFeature();
}

int CRivaZaduzuda::JackpotShareFifths() const {
    if (m_BetLevel == slot::kTopBetLevel) return slot::jackpotFifths(m_LineBet, m_RoomBaseBet, m_BetLevel);
    return CSlotBaseStaged::JackpotShareFifths();
}

// A new bet's share of the jackpot shows 70 right of the framework's place and 10 higher.
void CRivaZaduzuda::refreshJackpotTooltip() {
    if (m_JackpotHint) m_JackpotHint->setPosition({slot::kScreen.width / 2 + 70, 120});
}

void CRivaZaduzuda::setBetBtn(Object* item) {
    CSlotBaseStaged::setBetBtn(item);
    refreshJackpotTooltip();
}

void CRivaZaduzuda::playReelSpinSound() {
    if (m_StepsLeft > 0) m_SpinSoundId = PlayInstanceSound("BGM_reel_spin.mp3");
}

// The music stopped keeps its path: switching the music off and on while none is chosen plays it again.
void CRivaZaduzuda::playBGM(Music music) {
    core::sound().StopBackGroundMusic();
    if (music != Music::None) PlayBackgroundMusic(kMusic[static_cast<std::size_t>(music)]);
    m_CurrentMusic = music;
}

// The spin's state itself is the framework's; what follows it here is the music: the machine come to rest
// plays the music of its mode, a wheel that is due keeps the music until its panel brings its own.
void CRivaZaduzuda::setReelStatus(ReelStatus status) {
    if (status == ReelStatus::Idle) ResumeMusic();
}

void CRivaZaduzuda::ResumeMusic() {
    const Music music = m_FreeSpinMode ? Music::FreeSpins : m_IsAuto ? Music::ReelSpin : Music::Ambience;
    if (music != m_CurrentMusic) playBGM(music);
}

void CRivaZaduzuda::StopSound(int& id) {
    if (id != CSoundBase::kNoSound) core::sound().StopInstanceSound(std::exchange(id, CSoundBase::kNoSound));
}

}  // namespace rivazaduzuda

#include "slot/families/hero.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/clock.h"
#include "engine/director.h"
#include "slot/utils.h"
#include "slot/win_lines.h"
#include "slot/win_plate.h"

using namespace engine;

namespace {

constexpr int kHasteAfterPump = 500;  // ms of auto-play's delay gone by once the pump has ended
constexpr float kEffectFrame = 0.12f;
constexpr float kEffectStands = 1.8f;
// The template's points: x left of the window, over each reel and right of it; y of each row, bottom first.
constexpr auto kTemplateLinePoints = slot::pointedPaths(slot::kLines40, {110, 185, 340, 485, 630, 775, 850},
                                                        std::array<float, 4>{130, 250, 365, 485});

int framesOf(float seconds) { return static_cast<int>(std::lround(seconds * engine::kFramesPerSecond)); }

}  // namespace

void CSlotBaseHero::InitVal() {
    CSlotBaseMultiplied::InitVal();
    if (m_Title.quirks.partyRateDown) m_PartyCut = slot::PartyCut::MostDraws;
    m_MultiLine.assign(m_LineCount, 0);
}

void CSlotBaseHero::InitPost() {
    CSlotBaseMultiplied::InitPost();
    m_JackpotText->SetFontSize(kJackpotFontSize);
    for (CVMText* text : {m_LineBetText, m_TotalBetText}) text->setScale(kBetTextScale);
    m_LineBetText->SetColor(kLineBetColour);
    makeWinLineDrawer2();
    const Vec2 window = m_Layout.window.origin() - m_BgBack->position();
    m_BonusBackground = m_BgBack->addAt(Sprite::create(Path("bg_bonus.png")), {}, slot::kReelsDepth - 2);
    m_BonusBackground->setAnchorPoint(kAnchorBottomLeft);
    m_BonusBackground->setVisible(false);
    if (m_HasReelBackground) {
        m_ReelBackground =
            m_BgBack->addAt(Sprite::create(Path("bg_reel.png")), window, slot::kReelsDepth - 1);
        m_ReelBackground->setAnchorPoint(kAnchorBottomLeft);
    }
    m_EffectLow = AddWindowLayer(slot::kReelsDepth + 1);
    // Over the win counter and the payout effect behind it, bottom first: the bonus's intro and closing
    // pictures, the won lines, and the effects over everything on the reels.
    m_PictureLayer =
        m_PicturesOverCounter ? addChild(Node::create(), slot::kWinCounterDepth) : m_MachineLayer;
    m_OverCounter = addChild(Node::create(), m_OverCounterDepth);
    for (CDrawWinLine* lines : {m_WinLineDrawer, m_WinLineDrawer2}) m_OverCounter->addChild(lines);
    m_EffectHigh =
        m_OverCounter->addAt(Node::create(), m_Layout.window.origin(), slot::kOverCabinetDepth + 1);
    m_BonusIntro = m_PictureLayer->addAt(MakeBonusIntro(), m_Layout.window.center(), kBannerDepth);
    m_BonusIntro->setVisible(false);
}

void CSlotBaseHero::ClearEffectLayers() {
    for (Node* layer : {m_EffectLow, m_EffectUnderLines, m_EffectHigh}) {
        if (layer) layer->removeAllChildren();
    }
}

void CSlotBaseHero::makeWinLineDrawer() {
    CSlotBaseMultiplied::makeWinLineDrawer();
    if (m_TemplateLinePoints) {
        m_WinLineDrawer->setAllLine_2(kTemplateLinePoints,
                                      m_Layout.window.origin() - m_TemplateLinePointsReels);
    }
}

void CSlotBaseHero::makeWinLineDrawer2() {
    m_WinLineDrawer2 = AddWinLineDrawer(m_WinLineDepth + 1);
    if (m_TemplateLinePoints) {
        m_WinLineDrawer2->setAllLine_2(kTemplateLinePoints,
                                       m_Layout.window.origin() - m_TemplateLinePointsReels);
    }
}

bool CSlotBaseHero::IsCanSpin() const {
    return !m_FreeSpinMode && !m_IsControlsLocked && !m_CountUp.running() && !m_MultiPumping &&
           !m_Steps.busy();
}

void CSlotBaseHero::OnSpinClick() {
    if (IsCanSpin() && slot::nowMs() - m_LastStopTime > kClickPause) CSlotBaseMultiplied::OnSpinClick();
}

void CSlotBaseHero::OnAutoPlayClick() {
    if (!m_IsControlsLocked) CSlotBaseMultiplied::OnAutoPlayClick();
}

// At rest once a tap would spin: a second past the last stop too.
bool CSlotBaseHero::IsAtRest() const {
    return CSlotBaseMultiplied::IsAtRest() && IsCanSpin() && slot::nowMs() - m_LastStopTime > kClickPause;
}

// A tap spins again once the guard allows, the win perhaps not yet in the balance: the spin settles it.
bool CSlotBaseHero::TakesNextSpin() { return TakesNextSpinBeforeTheCredit(); }

bool CSlotBaseHero::IsCanAutoRun() {
    if (m_FreeSpinMode && m_FreeSpinLeft <= 0) return false;
    return !m_MultiPumping && !m_CountUp.running() && CSlotBaseMultiplied::IsCanAutoRun();
}

bool CSlotBaseHero::RunReel() {
    const int spinsBefore = m_FreeSpinLeft;
    m_DisplayCount = 0;
    if (!CSlotBaseMultiplied::RunReel()) return false;
    m_SpinUnderWay = true;
    if (m_FreeSpinMode) m_NextFreeSpin = false;
    CloseForSpin();
    ClearEffectLayers();
    if (m_EffectStays == EffectStays::UntilNextSpin) StopMoneyBg();
    m_Handovers.clear();
    m_MultiReelIndex = 0;
    m_HandedOver = false;
    m_CreditArranged = false;
    m_Pulse = {};
    unschedule("pulseTop");
    unschedule("pulseShrink");
    unschedule("pulseLater");
    m_WinCounter->setScaleWithAlign(m_SpinWinScale);
    ClearColorTranform(true);
    if (m_FreeSpinMode && m_SpinNumFrames > 0) {
        // The panel counts this spin off a moment into it (OnEnterFrame).
        displaySpinNum(spinsBefore);
        m_SpinNumTick = 1;
    } else if (m_FreeSpinMode) {
        displaySpinNum(m_FreeSpinLeft);
    }
    if (m_FreeSpinMode) ClearReelDisplaySprite();
    return true;
}

// The title's own frames, which go on under a popup: on the m_SpinNumFrames-th frame of a free spin, the
// frame in which it set off counted as the first, the panel shows the spins left.
void CSlotBaseHero::OnEnterFrame() {
    CSlotBaseMultiplied::OnEnterFrame();
    if (m_SpinNumTick == 0) return;
    if (m_SpinNumTick++ < m_SpinNumFrames) return;
    m_SpinNumTick = 0;
    displaySpinNum(m_FreeSpinLeft);
}

// A free spin sets off from the last one's window, stopped and faded, until the running reels are drawn.
void CSlotBaseHero::ClearReelDisplaySprite() {
    for (const auto& node : m_IconLayer->children()) {
        if (auto* icon = dynamic_cast<CSlotIcon*>(node.get())) icon->StopAnimation();
        node->setOpacity(kFaded);
    }
}

std::string CSlotBaseHero::CurrentFeature() const {
    return m_IntroPlaying ? "bonus_intro" : CSlotBaseMultiplied::CurrentFeature();
}

void CSlotBaseHero::EnableScatterEffect(int reel, int scatters) {
    if (m_FreeSpinMode) return;
    if ((reel == 0 && scatters >= 1) || (reel == 2 && scatters >= 2) || (reel == 4 && scatters >= 3)) {
        for (int shown = m_Window.countOnReel(slot::kScatterSymbol, reel); shown > 0; --shown)
            PlayInstanceSound(Sound("scatter1"));
    }
}

// The first phase: the feature's forms, the scatters and every line, all captured before anything shows.
void CSlotBaseHero::CalculateScore() {
    ChangeWindow();
    m_ScatterCount = CountScatters();
    ScoreSpin();
    m_MultiLine.assign(m_LineCount, 0);
    for (const slot::LineWin& win : m_Wins) {
        if (win.multiplier > 1) m_MultiLine[win.line] = 1;
    }
    if (m_FreeSpinMode) m_BonusPot += m_LastWin;
    if (CalculateScatterSymbol()) {
        if (!m_Title.machine.hero.locksAtSecondPhase) LockForBonus();
        if (m_AutoPlayOffAtScore) HoldAutoPlay(AutoPlay::Off);
    }
    RunFeature();
    m_Steps.then([this] { SecondCalculate_Score(); }).runsOn(m_Title.machine.hero.payoutRunsOn);
}

// The line pay shows, then the multiplier extra is handed to the pump share by share; the payout goes on
// once the lines have stood their time, and the popups come when the count is over. The balance shows the
// win the machine data's time after the score, or after the pump.
void CSlotBaseHero::SecondCalculate_Score() {
    const slot::HeroTimes& times = m_Title.machine.hero;
    const bool on = times.payoutRunsOn;
    m_Handovers = HasMultiplierShow() ? MultiHandovers() : std::vector<Handover>{};
    m_MultiReelIndex = 0;
    m_PayoutShown = false;
    RecordWins(m_Wins);
    LastDisplayReel();
    if (m_BaseWin > 0) {
        DisplayWinMoney(m_BaseWin);
        if (m_WinClearOfHits) KeepWinClearOfHits();
    }
    m_CountUp = {.shown = m_BaseWin};
    const bool plainCreditsEarly = m_Handovers.empty() && times.bigWinAtBeforeCredit;
    if (m_BaseWin > 0 && (plainCreditsEarly || !CheckBigHitMission(m_LastWin))) {
        const std::optional<float> delay =
            m_Handovers.empty() ? std::optional(times.beforeCredit) : MultipliedCreditDelay();
        if (delay) {
            m_CreditArranged = true;
            DelayDisplayBalance(*delay);
        }
    }
    if (times.locksAtSecondPhase && CalculateScatterSymbol()) LockForBonus();
    // The jackpot's popup clears m_IsJackpotWin when it closes.
    const bool jackpot = m_IsJackpotWin;
    m_PayoutFrames = -1;
    // A score that came later than the lines' delay ran after the frame's look for them and its count of
    // the shares, so both go on from the next frame.
    const int onTime = LineDelayFrames();
    const int afterTheLook = onTime == 0 && m_PaylineDelay > 0 ? 1 : 0;
    const int lines = onTime + afterTheLook;
    const int sharesLater = times.scoresAfterTheLook ? 0 : afterTheLook;
    // A first share due before the line display is handed over in its wait, the pump counting on from there.
    const int early = m_Handovers.empty() ? 0 : std::min(std::max(-m_Handovers[0].frames, 0), lines);
    if (early > 0) {
        m_Steps.waitFrames(lines - early).runsOn(on).then([this] { CheckMultiAdjust(); }).runsOn(on);
        PumpFor(early + 1);
    } else {
        m_Steps.waitFrames(lines).runsOn(on);
    }
    m_Steps.then([this] { showPayline(); }).runsOn(on);
    if (m_Handovers.empty()) {
        m_Steps
            .until([this] {
                PayoutWhenDue();
                return m_PayoutShown;
            })
            .runsOn(on)
            .then([this, jackpot] {
                AtCountEnd();
                ShareBigHitWithSound(jackpot);
            })
            .runsOn(on);
    } else {
        CountFeature("multiplier");
        m_MultiPumping = true;
        // The shares keep their frames from the score: the first is counted as if the lines had come at
        // their delay rounded to a frame.
        const int linesLater =
            lines - sharesLater - static_cast<int>(std::lround(m_PaylineDelay * engine::kFramesPerSecond));
        for (std::size_t share = early > 0 ? 1 : 0; share < m_Handovers.size(); ++share) {
            const int frames = m_Handovers[share].frames;
            // A later share's wait begins in the very frame of the share before it, so the family's pause
            // takes one frame more; a share's own frames count as they stand.
            const int wait = frames > 0 ? frames : share == 0 ? m_FirstShareFrames : m_SharePauseFrames + 1;
            PumpFor(share == 0 ? std::max(wait - linesLater, 0) : wait);
            m_Steps.then([this] { CheckMultiAdjust(); }).runsOn(on);
        }
        const bool endsAlone =
            times.countEndsBeforePayout && (!m_FreeSpinMode || times.freeSpinCountEndsBeforePayout);
        m_Steps
            .until([this, endsAlone] {
                IncreaseMultiMoney();
                return !m_CountUp.running() && (m_PayoutShown || endsAlone);
            })
            .runsOn(on)
            .then([this, jackpot, endsAlone] {
                EndPump();
                AtCountEnd();
                ShareBigHitWithSound(jackpot, endsAlone);
                if (!m_IsBigHitMission && !m_CreditArranged) {
                    m_CreditArranged = true;
                    DelayDisplayBalance(m_Title.machine.hero.creditAfterPump);
                }
            })
            .runsOn(on);
        // The payout keeps its own time, a big win's popup over it or not.
        if (endsAlone) {
            m_Steps
                .until([this] {
                    PayoutWhenDue();
                    return m_PayoutShown;
                })
                .runsOn(on);
        }
    }
    m_Steps.then([this] { AfterCount(); }).runsOn(on);
    m_Steps
        .then([this] {
            goBonus();
            FinishResult(m_LastWin);
        })
        .runsOn(on);
}

// The scatters of a base-game spin open the free spins once its show is over.
void CSlotBaseHero::goBonus() {
    if (CalculateScatterSymbol()) QueueBonus("scatter_bonus", [this] { GoToBonusGame(); });
}

void CSlotBaseHero::LockForBonus() {
    m_ControlsLocked = true;
    LockControls(true);
}

bool CSlotBaseHero::CalculateScatterSymbol() const {
    return !m_FreeSpinMode && m_ScatterCount >= m_FreeSpinScatter;
}

void CSlotBaseHero::CreditAfterShow(Money win) {
    if (!m_CreditArranged) CSlotBaseMultiplied::CreditAfterShow(win);
}

std::vector<CSlotBaseHero::Handover> CSlotBaseHero::MultiHandovers() const {
    const slot::LineRules& rules = m_Title.machine.lineRules;
    std::vector<std::vector<Cell>> reels(m_ReelCount);
    for (const slot::LineWin& win : m_Wins) {
        for (int reel = 0; reel < win.count && rules.multiplier; ++reel) {
            const Cell cell{reel, GetYIndexByBetLine(win.line, reel)};
            std::vector<Cell>& cells = reels[reel];
            if (rules.multiplier(m_Window[cell]) > 0 && std::ranges::find(cells, cell) == cells.end())
                cells.push_back(cell);
        }
    }
    std::erase_if(reels, [](const std::vector<Cell>& cells) { return cells.empty(); });
    std::vector<Handover> handovers;
    const std::vector<Money> shares = slot::shareOut(m_MultiplierBonus, static_cast<int>(reels.size()));
    for (std::size_t i = 0; i < reels.size(); ++i) handovers.push_back({shares[i], std::move(reels[i])});
    if (handovers.empty()) handovers.push_back({m_MultiplierBonus, {}});
    return handovers;
}

void CSlotBaseHero::DisplayReel(const Stops& stops, const Offsets& offsets) {
    ++m_DisplayCount;
    CSlotBaseMultiplied::DisplayReel(stops, offsets);
}

void CSlotBaseHero::LastDisplayReel() { DisplayWindow(m_BaseWin > 0 ? kFaded : kOpaque); }

// The lines are looked for once a frame, and show on the first frame that is more than their delay past the
// reels' stop (or past the score, where the title counts from there); 0 where the score came later than that.
int CSlotBaseHero::LineDelayFrames() const {
    return LineDelayFrames(m_PaylineDelay,
                           m_Title.machine.hero.linesFromScore ? 0 : slot::nowMs() - m_LastStopTime);
}

int CSlotBaseHero::LineDelayFrames(float delay, std::int64_t sinceStopMs) {
    if (delay <= 0) return 0;
    const auto delayMs = std::lround(delay * 1000);
    const auto past = static_cast<int>(delayMs * engine::kFramesPerSecond / 1000) + 1;
    const auto gone =
        static_cast<int>(std::lround(static_cast<double>(sinceStopMs) * engine::kFramesPerSecond / 1000));
    return std::max(past - gone, 0);
}

void CSlotBaseHero::showPayline() {
    const slot::HeroTimes& times = m_Title.machine.hero;
    if (m_BaseWin > 0 && (m_Handovers.empty() ? times.winSoundWithLines : m_WinSoundWithLines))
        playWinSound();
    if (!times.linesWithPayout) showWinBettingLine();
    m_PayoutFrames = framesOf(m_BaseWin > 0 ? times.linesStandWin : times.linesStandLoss);
}

// Counted down once a frame from the line display, as a step's wait would be, however many of the frame's
// steps ask.
void CSlotBaseHero::PayoutWhenDue() {
    if (m_PayoutShown || m_PayoutFrames < 0) return;
    const std::uint64_t frame = engine::Director::instance().frameCount();
    if (std::exchange(m_PayoutAskedIn, frame) == frame) return;
    if (m_PayoutFrames-- == 0) ShowPayoutResult();
}

void CSlotBaseHero::ShowPayoutResult() { ShowPayoutResult2(); }

void CSlotBaseHero::ShowPayoutResult2() {
    if (m_BaseWin > 0 && m_Handovers.empty() && !m_Title.machine.hero.winSoundWithLines) playWinSound();
    if (m_IsJackpotWin) DisplayJackpotWin();
    if (m_Title.machine.hero.linesWithPayout) showWinBettingLine();
    m_PayoutShown = true;
    m_LineDisplayTime = slot::nowMs();
    m_AfterLinesTime = 0;
    if (m_BonusWaits.fromFrameAfterLines)
        scheduleOnce("afterLines", 0, [this](float) { m_AfterLinesTime = slot::nowMs(); });
    m_LastStopTime = m_LineDisplayTime - (m_LastWin == 0 ? kHasteAfterLoss : 0);
    m_SpinUnderWay = false;
    m_ResultFrame = engine::Director::instance().frameCount();
    if (m_ReadiesNextFreeSpin && m_FreeSpinMode && m_LastWin == 0)
        after(*m_ReadiesNextFreeSpin, [this](float) { nextBonusGame(); });
}

// The readiness is looked for every frame from here, after the frame's steps, until it is met or taken back.
void CSlotBaseHero::nextBonusGame() {
    m_NextFreeSpin = true;
    schedule("nextFreeSpin", 0, [this](float) { WatchNextFreeSpin(); });
}

void CSlotBaseHero::WatchNextFreeSpin() {
    if (!m_NextFreeSpin) return unschedule("nextFreeSpin");
    // The frame's steps have come already: a result in this frame counts from the next.
    const bool resting =
        !m_SpinUnderWay && engine::Director::instance().frameCount() > m_ResultFrame && !m_CountUp.running();
    if (CheckPopupList() || !m_FreeSpinMode || m_FreeSpinLeft <= 0 || !resting) return;
    ClearBettingLine();
    m_NextFreeSpin = false;
    unschedule("nextFreeSpin");
    ReadyNextFreeSpin();
}

void CSlotBaseHero::playWinSound() { m_WinSoundId = PlayInstanceSound(Sound("win_100")); }

// The frame loop rests while a result shows, so the pump runs in the steps' waits.
void CSlotBaseHero::PumpFor(int frames) {
    m_Steps
        .until([this, frames]() mutable {
            IncreaseMultiMoney();
            return --frames <= 0 && !(m_ShareAfterPump && m_CountUp.running());
        })
        .runsOn(m_Title.machine.hero.payoutRunsOn);
}

// The frame's count comes before its hand-over, so a share handed over counts from the next frame. The pump
// steps once a frame, however many of the frame's steps ask.
void CSlotBaseHero::IncreaseMultiMoney() {
    PayoutWhenDue();
    const std::uint64_t frame = engine::Director::instance().frameCount();
    if (std::exchange(m_HandedOver, false)) m_PumpedIn = frame;
    if (!m_CountUp.running() || std::exchange(m_PumpedIn, frame) == frame) return;
    OnPumpStep();
    if (TickCountUp()) OnPumpEnd();
}

void CSlotBaseHero::CheckMultiAdjust() {
    if (m_MultiReelIndex >= std::ssize(m_Handovers)) return;
    const Handover& share = m_Handovers[m_MultiReelIndex++];
    m_HandedOver = share.amount > 0;
    if (*share.sound) PlayInstanceSound(Sound(share.sound));
    ShowPumping(share);
    if (share.amount > 0 && share.pulseAfter > 0) {
        m_CountUp.add(share.amount);
        scheduleOnce("pulseLater", share.pulseAfter,
                     [this, target = share.pulse](float) { setPumpingEffect(target); });
    } else if (share.amount > 0) {
        m_CountUp.add(share.amount);
        m_Pulse = {.target = share.pulse > 0 ? share.pulse : m_PulseTarget, .growth = m_PulseGrowth};
        if (m_PulseHold) ShrinkPulseAtTop();
    }
    if (m_MultiReelIndex == std::ssize(m_Handovers)) {
        m_MultiPumping = false;
        PlayMoneyBg();
    }
}

void CSlotBaseHero::setPumpingEffect(double target) { m_Pulse = {.target = target, .growth = m_PulseGrowth}; }

// Once the counter has reached the top of its pulse, it stays there for m_PulseHold and then shrinks back.
void CSlotBaseHero::ShrinkPulseAtTop() {
    schedule("pulseTop", 0, [this](float) {
        if (m_Pulse.running()) return;
        unschedule("pulseTop");
        scheduleOnce("pulseShrink", *m_PulseHold, [this](float) {
            if (!m_Pulse.running()) m_Pulse.target = 1;
        });
    });
}

// The whole win is on the counter: the lines are drawn again, the multiplied ones in their own colours where
// the title draws them apart.
void CSlotBaseHero::EndPump() {
    if (m_MultipliedLinesApart) m_LineDrawMode = 2;
    showWinBettingLine();
    m_LineDrawMode = 1;
    DisplayWinMoney(m_CountUp.shown);
    if (m_WinClearOfHits) KeepWinClearOfHits();
    if (!m_WinSoundWithLines) playWinSound();
    if (m_EffectStays == EffectStays::UntilCounted) StopMoneyBg();
    m_LastStopTime = slot::nowMs() - kHasteAfterPump;
}

// The popup opens at once and the win is credited a moment later; the steps wait for the popup to close.
void CSlotBaseHero::ShareBigHitWithSound(bool jackpot, bool beforePayout) {
    m_IsBigHitMission = !jackpot && CheckBigHitMission(m_LastWin);
    if (!m_IsBigHitMission) return;
    SoundBigWin(false);
    ShareBigHit(m_LastWin / m_LineBet);
    after(kBigWinCreditSeconds, [this] { ProcessBigWinBalance(); });
    if (m_FreeSpinMode) m_LastStopTime += m_BigWinRest;
    if (!beforePayout) {
        m_Steps.until([this] { return !m_IsBigHitMission || m_IsLeaving; });
        return;
    }
    // A payout still to come keeps its time beneath the popup.
    m_Steps
        .until([this] {
            PayoutWhenDue();
            return !m_IsBigHitMission || m_IsLeaving;
        })
        .runsOn();
}

void CSlotBaseHero::ProcessBigWinBalance() { SettleWin(); }

// The effect plays about the middle of the counter's digits, whatever the amount's width. Its picture is
// larger than the counter's plate all round, so the screens' points for its lower left corner would not put
// it behind the counter: Di Va Vuza's (35, 40) and Vuvizo Voruraz's (35, 30) stand it well left of the
// counter and over the bar's bets, Riru Zavavu's (60, 250) some 240 points left of its counter, Dedidi
// Dari's (-105, -86) and Davudu Duvaz's (-110, -30) partly off the screen.
void CSlotBaseHero::PlayMoneyBg() {
    if (m_PayoutEffect || !*m_Title.machine.style.payoutEffect) return;
    m_PayoutEffect =
        m_WinCounter->parent()->addAt(CSlotIcon::create(m_Folder, m_Title.machine.style.payoutEffect, 0),
                                      DigitsMiddle(*m_WinCounter), m_WinCounter->zOrder() - 1);
    m_PayoutEffect->setAnchorPoint({0.5f, 0.5f});
    m_PayoutEffect->setScale(m_PayoutEffectScale);
    m_PayoutEffect->runAction(m_PayoutEffect->GetAnimate(kEffectFrame));
    if (m_EffectStays == EffectStays::Awhile) after(kEffectStands, [this] { StopMoneyBg(); });
}

Vec2 CSlotBaseHero::DigitsMiddle(const CVMMoneyObject& counter) {
    const Rect digits = CWinPlate::digitsOf(counter);
    return digits.isEmpty() ? counter.position() : digits.center();
}

void CSlotBaseHero::StopMoneyBg() {
    if (m_PayoutEffect) m_PayoutEffect->removeFromParent();
    m_PayoutEffect = nullptr;
}

void CSlotBaseHero::SoundBigWin(bool large) { PlayInstanceSound(Sound(large ? "bwin_1000" : "bwin_300")); }

void CSlotBaseHero::DrawBettingLine(int line) {
    if (m_LineDrawMode == 2 && line >= 0 && line < std::ssize(m_MultiLine) && m_MultiLine[line] == 1) {
        m_WinLineDrawer2->showLine(line, kMultiLineColour1, kMultiLineColour2);
        return showLineNumber(line);
    }
    CSlotBaseMultiplied::DrawBettingLine(line);
}

void CSlotBaseHero::hideAllWinLines() {
    CSlotBaseMultiplied::hideAllWinLines();
    if (m_WinLineDrawer2) m_WinLineDrawer2->hideAllLines();
}

CSlotIcon* CSlotBaseHero::PlayAt(Node& layer, int id, Cell cell, Vec2 shift, bool loops) {
    const Ref<CSlotIcon> made = CreateNewIconById(id);
    if (!made) return nullptr;
    auto* icon = layer.addAt(made, m_Layout.cellInWindow(cell) + shift);
    icon->setAnchorPoint({0.5f, 0.5f});
    loops ? icon->StartIncreaseAnimation() : icon->StartAnimationOnce();
    return icon;
}

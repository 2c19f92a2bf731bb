// Three scatters or more: three wheels of line bets rise from below and turn together. Their sum of line
// bets is the prize, drawn before they turn and counted like a line win once they have shown it.
#include "titles/virerozedeviviz/machine.h"

#include "core/notification_center.h"
#include "hud/super_free_spin.h"
#include "slot/utils.h"

namespace virerozedeviviz {

using namespace engine;

namespace {

constexpr float kStartSpin = 0.1f;
constexpr int kExtraTurns = 2;
constexpr int kDarkened = 5;  // the stopped wheel shows a fifth of its colour
constexpr std::array<int, 4> kTickDegrees{120, 90, 60, 30};
constexpr std::array<const char*, 4> kTickSounds{"wheel_stop7.mp3", "wheel_stop8.mp3", "wheel_stop9.mp3",
                                                 "wheel_stop10.mp3"};
constexpr int kPointerFrames = 6;

constexpr int kBeforeScatters = 2'000;  // ms
constexpr int kAfterLastStop = 700;     // ms
constexpr int kScatterFrames = 150;
// The scatters' count runs from 1 to 150; the opening follows a frame each after clearing the start and
// making ready.
constexpr int kBeforeOpening = kScatterFrames - 1 + 3;
constexpr float kOpeningScale = 1.2f;
constexpr float kOpeningFrame = 0.08f;
constexpr float kBeforeRise = 2.5f;
// The opening's count runs 190 frames from the frame after it began; the reels are lit in the next.
constexpr int kOpeningFrames = 190;
constexpr int kBrightAfterRise =
    kOpeningFrames + 1 - static_cast<int>(kBeforeRise * engine::kFramesPerSecond);
constexpr float kRise = 1;
constexpr float kAfterRise = 1;
constexpr float kBeforeLineBet = 0.5f;
constexpr float kBeforeGather = 2;
constexpr float kBeforeTotal = 3;
constexpr float kGather = 2;
constexpr float kTotalGrows = 1;
constexpr float kTotalStartScale = 0.1f;
constexpr float kTotalScale = 0.6f;
constexpr float kTotalMoves = 1;
constexpr int kTotalDigitGap = -10;  // the total's digits and its comma stand closer than their pictures
constexpr int kTotalCommaGap = -13;
constexpr float kLongestWheel = 40;  // s from the bonus's start: what the wheels are waited for at most
constexpr int kBeforeExit = 2'000;   // ms after the last stop
constexpr int kBeforePayment = 100;
// The congratulation's frames after the count: the frame that counts the last chips is their first.
constexpr int kAfterPayment = 400;
constexpr int kAfterBigWinPayment = 600;
constexpr int kCleanUpFrames = 45;
constexpr float kLineBetDrop = 95;  // under the wheel's middle, clear of the piece lit at its top

}  // namespace

Ref<CVirerozeDevivizWheel> CVirerozeDevivizWheel::create(std::string folder) {
    auto wheel = make<CVirerozeDevivizWheel>(std::move(folder));
    wheel->init();
    return wheel;
}

CVirerozeDevivizWheel::~CVirerozeDevivizWheel() {
    unscheduleAll();
    removeAllChildren();
    TextureCache::instance().purge();
}

void CVirerozeDevivizWheel::setType_(int type) {
    m_Type = type == 1 || type == 2 ? type : 3;
    const WheelKind& kind = wheelKind(m_Type);
    m_SpinTime = kind.seconds;
    for (int segment = 0; segment < kWheelSegments; ++segment)
        m_Values[segment] = wheelValue(m_Type, segment);
    // The pointer stands just over the wheel's top, its foot behind the rim: the wheel is added after it.
    constexpr std::array<Vec2, 3> kOverTop{{{3, 8}, {3, 6}, {1, 9}}};
    const Ref<Sprite> picture = Sprite::create(format("%s/bonus/wheel%d.png", m_Folder.c_str(), m_Type));
    const Vec2 pointer = kOverTop[m_Type - 1] + Vec2{0, picture->contentSize().height / 2};
    m_Pointer = addAt(CObjectSlot::create(m_Folder + "/bonus", format("bar%d", m_Type)), pointer, 0);
    m_WheelPicture = addAt(picture, {}, 0);
    schedule(&CVirerozeDevivizWheel::OnCheckBar);
}

float CVirerozeDevivizWheel::TargetRotation() const {
    return 30.0f * static_cast<float>(m_ResultIndex) - 360.0f * (m_SpinTime + kExtraTurns);
}

int CVirerozeDevivizWheel::runWheel() {
    m_TickSounds = {};
    m_ResultValue = m_ResultIndex = 0;
    m_WheelPicture->setRotation(0);
    m_ResultIndex = m_PresetIndex >= 0 ? m_PresetIndex : CMiscFunc::GetRandomIntUnder(kWheelSegments);
    m_WheelPicture->runAction(sequence(delay(kStartSpin),
                                       ease(Ease::SineOut, rotateBy(m_SpinTime, TargetRotation())),
                                       call([this] { OnStop(); })));
    m_ResultValue = m_Values[m_ResultIndex];
    return m_ResultValue;
}

void CVirerozeDevivizWheel::OnCheckBar() {
    const float rotation = m_WheelPicture->rotation();
    const int remaining = static_cast<int>(rotation) - static_cast<int>(TargetRotation());
    for (std::size_t tick = 0; tick < kTickDegrees.size(); ++tick) {
        if (m_TickSounds[tick] || remaining >= kTickDegrees[tick]) continue;
        m_TickSounds[tick] = true;
        core::sound().PlayInstanceSound(format("%s/sound/%s", m_Folder.c_str(), kTickSounds[tick]));
        break;
    }
    const int degrees = (static_cast<int>(rotation) % 360 + 360) % 360;
    const int frame = degrees / 30 % kPointerFrames + 1;
    if (frame != m_Pointer->m_FrameIndex) m_Pointer->OnChangeFrame(frame);
}

void CVirerozeDevivizWheel::OnStop() {
    unscheduleAll();
    const Color shown = m_WheelPicture->color();
    m_WheelPicture->setColor({static_cast<std::uint8_t>(shown.r / kDarkened),
                              static_cast<std::uint8_t>(shown.g / kDarkened),
                              static_cast<std::uint8_t>(shown.b / kDarkened)});
    addAt(Sprite::create(format("%s/bonus/wheel%d_piece_%d.png", m_Folder.c_str(), m_Type, m_ResultValue)),
          {}, 2);
    core::post(kDoneNotices[m_Type - 1]);
}

// Every frame, and with the result display: the bonus begins in the frame in which the spin's lines have all
// been shown, while their win still waits to be counted. Its time runs, its free-spin mode holds and the
// reels stand still from there; its steps follow the spin's own.
void CVirerozeDeviviz::goBonus() {
    if (!m_IsWheelBonusPending || m_CountUp.running() || m_LinesShown < std::ssize(m_WinLines)) return;
    m_IsWheelBonusPending = false;
    GoToBonusGame();
}

void CVirerozeDeviviz::GoToBonusGame() {
    CountFeature("wheel_bonus");
    BeginFreeSpins(0, AutoPlay::Off);  // the wheels stand in for free spins
    m_BonusStage = 1;
    ++m_BonusCount;
    m_BonusTime = slot::nowMs();
    m_IsBonusMode = true;
    StopReel();
    if (m_SuperFreeSpinBadge) m_SuperFreeSpinBadge->setVisible(false);
    m_BonusStartTime = slot::nowMs();
    LockControls(true);
    ProcessStartBonusGame();
}

// The entry: the scatters, the opening, the wheels' rise and their turn.
void CVirerozeDeviviz::ProcessStartBonusGame() {
    // More than two seconds from the bonus's start and 700 ms from the last stop, which a win moves on, with
    // the spin's win counted and paid and no big win or jackpot of its still to show. From here on the bonus
    // keeps its frames and times under a popup.
    const std::int64_t begun = m_BonusStartTime;
    // Drawn and captured once the spin has reported its own win, so that leaving during the show loses
    // nothing; the wheels only show it.
    m_Steps
        .then([this] {
            for (int index = 0; index < 3; ++index) {
                m_WheelSegments[index] = CMiscFunc::GetRandomIntUnder(kWheelSegments);
                m_WheelResults[index] = wheelValue(index + 1, m_WheelSegments[index]);
            }
            m_BonusWin = m_LineBet * (m_WheelResults[0] + m_WheelResults[1] + m_WheelResults[2]);
            CaptureWin(m_BonusWin);
        })
        .runsOn()
        .until([this, begun] {
            const std::int64_t now = slot::nowMs();
            return now - begun > kBeforeScatters && now - m_LastStopTime > kAfterLastStop &&
                   !m_CountUp.running() && !m_IsBigHitMission && !m_IsJackpotWin && !IsWinCounting() &&
                   !m_IsBonusPaid;
        })
        .runsOn()
        .then([this] {
            m_BonusStartTime = 0;
            hideWinCoin();
            core::sound().StopBackGroundMusic();
            PlayBackgroundMusic("bonus_BGM.mp3");
            playScatter();
            ClearBettingLine();
        })
        .runsOn();
    m_Steps.waitFrames(kBeforeOpening)
        .runsOn()
        .then([this] {
            m_BonusStage = 4;
            runBonusAction();
        })
        .runsOn();
    m_Steps.wait(kBeforeRise)
        .runsOn()
        .then([this] { moveUpWheel(); })
        .runsOn()
        .waitFrames(kBrightAfterRise)
        .runsOn()
        .then([this] { ClearColorTranform(true); })
        .runsOn()
        .waitFrames(static_cast<int>((kRise + kAfterRise) * engine::kFramesPerSecond) - kBrightAfterRise)
        .runsOn()
        .then([this] { bonusActionOff(); })
        .runsOn();
    const std::int64_t started = slot::nowMs();
    m_Steps
        .until([this, started] {
            return m_WheelsDone == 3 ||
                   slot::nowMs() - started > static_cast<std::int64_t>(kLongestWheel * 1'000);
        })
        .runsOn();
    // The exit begins on the frame after the one in which the total has grown, as the title's frame step sees
    // it; should the total never come, as long after the wheels as it would have.
    auto doneAt = std::make_shared<std::int64_t>(0);
    m_Steps
        .then([this, doneAt] {
            *doneAt = slot::nowMs();
            m_IsBonusEnd = false;
        })
        .runsOn()
        .until([this, doneAt] {
            constexpr float kTotalAt = kBeforeLineBet + kBeforeTotal + kTotalGrows + 1;
            return m_IsBonusEnd || slot::nowMs() - *doneAt > static_cast<std::int64_t>(kTotalAt * 1'000);
        })
        .runsOn()
        .then([this] {
            m_IsBonusEnd = false;
            m_BonusStage = 100;
        })
        .runsOn()
        .waitFrames(1)
        .runsOn();
    ProcessEndBonusGame();
}

void CVirerozeDeviviz::playScatter() {
    for (const auto& child : m_IconLayer->children()) {
        auto* icon = dynamic_cast<CSlotIcon*>(child.get());
        if (!icon || !icon->isVisible()) continue;
        if (icon->m_Id == Scatter) {
            icon->setOpacity(kOpaque);
            icon->StartAnimationOnce();
        } else {
            icon->StopAnimation();
            icon->setOpacity(icon->m_Id >= TridentX1 ? kStackDimmed : kDimmed);
        }
    }
    for (const auto& child : m_OverlayLayer->children()) {
        if (auto* icon = dynamic_cast<CSlotIcon*>(child.get())) {
            icon->StopAnimation();
            icon->setOpacity(kStackDimmed);
        }
    }
}

void CVirerozeDeviviz::runBonusAction() {
    const Ref<CObjectSlot> opening = CObjectSlot::create(Path("bonus"), "openning");
    opening->setScale(kOpeningScale);
    m_Opening = m_MachineLayer->addAt(opening, m_Layout.box("opening").center(), slot::kOverCabinetDepth - 1);
    m_Opening->StartAnimation(false, kOpeningFrame);
    ShowControls(false);
    playSoundBubble();
}

// The trident stacks of a respin before the wheels stay in sight; the way back shows their layer again.
void CVirerozeDeviviz::ShowControls(bool show) {
    for (Node* node : std::initializer_list<Node*>{m_TotalBetText, m_LineBetText, m_JackpotText, m_IconLayer,
                                                   m_AutoButton, m_MaxBetButton, m_SpinButton}) {
        if (node) node->setVisible(show);
    }
    if (show) m_OverlayLayer->setVisible(true);
    // With its displays hidden the console shows no empty boxes either; the wheels rise over it.
    m_BgMenu->setImage(Path(show ? "bg_menu.png" : "bg_menu_bare.png"));
}

void CVirerozeDeviviz::moveUpWheel() {
    if (m_Opening) std::exchange(m_Opening, nullptr)->removeFromParent();
    TextureCache::instance().purge();
    const float h = slot::kScreen.height;
    const std::string folder = Path("bonus");
    // The middle wheel first, then the two before it, each with its rim over it.
    for (const int index : {2, 0, 1}) {
        const int type = index + 1;
        const Vec2 at = m_Layout.box(format("wheel%d", type)).center();
        const Ref<CVirerozeDevivizWheel> wheel = CVirerozeDevivizWheel::create(m_Folder);
        wheel->setType_(type);
        m_Wheels[index] = m_MachineLayer->addAt(wheel, at - Vec2{0, h}, slot::kReelsDepth + 2);
        const Vec2 frameAt = m_Layout.box("wheelFrame").center();
        m_WheelFrames[index] =
            m_MachineLayer->addAt(Sprite::create(format("%s/wheel%d_mold.png", folder.c_str(), type)),
                                  frameAt - Vec2{0, h}, slot::kReelsDepth + 2);
        m_Wheels[index]->runAction(moveBy(kRise, {0, h}));
        m_WheelFrames[index]->runAction(moveBy(kRise, {0, h}));
    }
    // The rock stands in front of the wheels and their rims, under the line bets that they show.
    m_Rock = m_MachineLayer->addAt(Sprite::create(folder + "/bg_rock.png"), m_Layout.box("rock").center(),
                                   slot::kOverCabinetDepth - 1);
}

void CVirerozeDeviviz::bonusActionOff() {
    runWheel();
    m_BonusStage = 11;
}

void CVirerozeDeviviz::runWheel() {
    m_WheelsDone = 0;
    for (int index = 0; index < 3; ++index) {
        m_Wheels[index]->m_PresetIndex = m_WheelSegments[index];
        m_WheelResults[index] = m_Wheels[index]->runWheel();
    }
}

void CVirerozeDeviviz::OnWheelResult(int type) {
    if (m_BonusStage == 0) return;
    ++m_WheelsDone;
    const auto next = std::array{&CVirerozeDeviviz::playWheelLineBet1, &CVirerozeDeviviz::playWheelLineBet2,
                                 &CVirerozeDeviviz::playWheelLineBet3};
    // Notices come before the frame's schedules run, which would count this frame as the wait's first: the
    // wait is set from within them, so that it counts from the next.
    after(0, [this, line = next[type - 1]](float) { scheduleOnce(line, kBeforeLineBet); });
}

void CVirerozeDeviviz::playWheelLineBet(int type) {
    static constexpr std::array<const char*, 3> kPictures{"wheeL1_Linebet_%d.png", "wheeL2_Linebet_%d.png",
                                                          "wheel3_Linebet_%d.png"};
    const int index = type - 1;
    if (!m_Wheels[index]) return;
    const std::string name = format(kPictures[index], m_WheelResults[index]);
    m_WheelLineBets[index] = m_MachineLayer->addAt(Sprite::create(Path("bonus/" + name)),
                                                   m_Wheels[index]->position() - Vec2{0, kLineBetDrop},
                                                   slot::kOverCabinetDepth - 1);
    playSoundBubble();
    if (type != 3 || m_WheelsDone != 3) return;
    scheduleOnce(&CVirerozeDeviviz::moveWheelLineBet, kBeforeGather);
    scheduleOnce(&CVirerozeDeviviz::DisplayBonusWinCoin, kBeforeTotal);
}

void CVirerozeDeviviz::moveWheelLineBet() {
    const Vec2 middle = m_Layout.box("lineBetsGather").center();
    for (Sprite* picture : m_WheelLineBets) {
        if (picture) picture->runAction(spawn(moveTo(kGather, middle), fadeOut(kGather)));
    }
}

void CVirerozeDeviviz::DisplayBonusWinCoin() {
    if (m_BonusWin < 0) return;
    m_WheelTotal = AddNumber(*m_MachineLayer, "bonus_linebet_num", m_Layout.box("wheelTotal").center(),
                             slot::kOverCabinetDepth);
    m_WheelTotal->setNormalGap(kTotalDigitGap);
    m_WheelTotal->setCommaGap(kTotalCommaGap);
    m_WheelTotal->MakeMoneySprite(m_BonusWin / std::max<Money>(m_LineBet, 1));
    m_WheelTotal->setScale(kTotalStartScale);
    m_WheelTotal->runAction(sequence(scaleTo(kTotalGrows, kTotalScale), call([this] { bonusEnd(); }),
                                     moveTo(kTotalMoves, m_Layout.box("wheelTotalEnd").center())));
}

void CVirerozeDeviviz::bonusEnd() { m_IsBonusEnd = true; }

// The exit: the congratulation, the count of the prize, its payment, and the reels again.
void CVirerozeDeviviz::ProcessEndBonusGame() {
    m_Steps.until([this] { return slot::nowMs() - m_LastStopTime > kBeforeExit; })
        .runsOn()
        .then([this] {
            m_LastStopTime = slot::nowMs();
            ClearBettingLine();
            ClearColorTranform(true);
            hideWinCoin();
            m_BonusStage = 102;
        })
        .runsOn();
    // The congratulation comes on the frame after the reels were cleared.
    m_Steps.waitFrames(1)
        .runsOn()
        .then([this] {
            StopReel();
            core::sound().StopBackGroundMusic();
            m_Congratulations =
                m_MachineLayer->addAt(Sprite::create(Path("bonus/congratulations.png")),
                                      m_Layout.box("congratulations").center(), slot::kOverCabinetDepth - 1);
            PlayInstanceSound("bonus_ending.mp3");
            moveDownWheel();
            m_BonusStage = 104;
        })
        .runsOn();
    // A big win's count leaves the congratulation standing longer.
    auto afterCount = std::make_shared<int>(kAfterPayment);
    m_Steps.waitFrames(kBeforePayment)
        .runsOn()
        .then([this, afterCount] {
            m_CountedWin = 0;
            m_CountUp = {.shown = 0, .pending = m_BonusWin};
            calCoinDesc(false);
            m_IsBigHitMission = CheckBigHitMission(m_BonusWin);
            if (m_IsBigHitMission) {
                SoundBigWin();
                playBigwinEffect();
                *afterCount = kAfterBigWinPayment;
            }
            ReportWin();
            m_IsBonusPaid = m_BonusWin > 0;
            m_LastStopTime = slot::nowMs();
        })
        .runsOn();
    // A frame's count comes before the step that starts it: the first chips move a frame later.
    m_Steps.waitFrames(1)
        .runsOn()
        .until([this] { return IncreaseMultiMoney(); })
        .runsOn()
        .then([this, afterCount] {
            FinishCount();
            m_Steps.waitFrames(*afterCount - 1).runsOn();
        })
        .runsOn();
    m_Steps
        .then([this] {
            core::sound().StopAndUnloadBackGroundMusic();
            if (m_Congratulations) std::exchange(m_Congratulations, nullptr)->removeFromParent();
            hideWinCoin();
            disappearWheelAndStone();
            m_MusicIndex = 0;
            m_LastStopTime = slot::nowMs();
            m_BonusPayout->setVisible(false);
            for (Node* node : std::initializer_list<Node*>{
                     m_WheelTotal, m_WheelLineBets[0], m_WheelLineBets[1], m_WheelLineBets[2],
                     m_WheelFrames[0], m_WheelFrames[1], m_WheelFrames[2]}) {
                if (node) node->removeFromParent();
            }
            m_WheelTotal = nullptr;
            m_WheelLineBets = {};
            m_WheelFrames = {};
            m_BonusTime = slot::nowMs();
            m_IsBonusMode = false;
            logInfo("%s bonusend", "ProcessEndBonusGame");
            ShowEventBadge();
            RestoreAutoPlay();
            // The buttons are back in sight: the auto button shows at once whether auto-play goes on.
            CheckButtonStatus();
            StopReel();
        })
        .runsOn();
    m_Steps.waitFrames(1)
        .runsOn()
        .then([this] {
            ClearColorTranform(true);
            m_BonusWin = 0;
            m_LastStopTime = slot::nowMs();
        })
        .runsOn();
    m_Steps.waitFrames(kCleanUpFrames - 1)
        .runsOn()
        .then([this] {
            core::sound().StopAndUnloadBackGroundMusic();
            EndFreeSpins(AutoPlay::AsItWas);
            m_IsFeatureTrigger = false;
            m_BonusStage = 0;
            m_HitList.clear();
            StopReel();
            CMiscFunc::PurgeMemoryLite();
            LockControls(false);
            SettleWin();
        })
        .runsOn();
}

void CVirerozeDeviviz::moveDownWheel() {
    if (m_Rock) std::exchange(m_Rock, nullptr)->removeFromParent();
    const float h = slot::kScreen.height;
    for (int index = 0; index < 3; ++index) {
        if (m_Wheels[index]) m_Wheels[index]->runAction(moveBy(kRise, {0, -h}));
        if (m_WheelFrames[index]) m_WheelFrames[index]->runAction(moveBy(kRise, {0, -h}));
    }
    scheduleOnce(&CVirerozeDeviviz::removeWheel, kRise + kAfterRise);
}

void CVirerozeDeviviz::removeWheel() {
    for (CVirerozeDevivizWheel*& wheel : m_Wheels) {
        if (wheel) std::exchange(wheel, nullptr)->removeFromParent();
    }
    TextureCache::instance().purge();
}

void CVirerozeDeviviz::disappearWheelAndStone() {
    ShowControls(true);
    if (m_Rock) std::exchange(m_Rock, nullptr)->removeFromParent();
}

}  // namespace virerozedeviviz

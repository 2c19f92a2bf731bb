#include "titles/daruvurudivud/machine.h"

#include <cinttypes>

#include "engine/director.h"

namespace daruvurudivud {

using namespace engine;

namespace {

constexpr int kBannerDepth = 5;
constexpr int kBonusDepth = 6;
constexpr int kPauseAfterBonusMs = 1000;
// Played from code, the smallest prizes are doubled once.
constexpr int kWorthDoubling = 3;

}  // namespace

void CWheel::StartFreeSpins() {
    PlayAlone(kTriggerSound);
    AwardFreeSpins(kFreeSpins);
    CalculateFreeSpin(m_FreeSpinLeft);
}

void CWheel::DisplayEnterBonusMode() {
    logInfo("%s Start", "DisplayEnterBonusMode");
    // The trigger's win is still counting up: it reaches the balance as the count ends.
    ShowBonusMode();
    addAt(Sprite::create(Path("bonus/yougot.png")), slot::kScreen.center(), kBannerDepth)
        ->runAction(sequence(delay(2), moveBy(1, {slot::kScreen.width, 0}), removeSelf()));
    KeepWinUnderBanner();
    m_FreeSpinTotal->SetText("0");
    m_FreeSpinTotal->setVisible(true);
}

void CWheel::ScoreFreeSpin(Money lineWin) {
    // A loss is scored as well as evaluated, and reported with nothing won; a win goes into the total.
    if (lineWin == 0) {
        logInfo("CalculateScore");
        CaptureWin(m_LastWin = 0);
        SendScore();
    }
    BankWin(lineWin);
    m_FreeSpinTotal->SetText(CMiscFunc::MakePriceString(BankedWin()));
    if (m_IsJackpotWin) DisplayJackpotWin();
    CalculateFreeSpin(--m_FreeSpinLeft);
    if (m_FreeSpinLeft > 0) return EndSpinEarly(lineWin == 0 ? kHasteAfterLoss : 0);
    AnimateFreeSpinReel(false);
    // The bonus starts in the frame after the score, or in the first frame that a jackpot's popup has gone
    // from (whose own frame work has already passed by the time this step runs); the spin goes on into it.
    const std::uint64_t scored = Director::instance().frameCount();
    m_Steps
        .then([this, scored] {
            if (Director::instance().frameCount() > scored) return EnterBonusGame();
            m_IsBonusDue = true;
        })
        .until([this] { return m_BonusGame != nullptr; });
}

void CWheel::OnEnterFrame() {
    if (!m_IsBonusDue || CheckPopupList() || !m_IsLogin) return CSlotBaseFruit::OnEnterFrame();
    m_IsBonusDue = false;
    EnterBonusGame();
}

// The last free spin lasts until the bonus is over.
void CWheel::EnterBonusGame() {
    checkSoundResources(format("num %d : EnterBonusGame %" PRId64 "/%" PRId64 "/%d", m_GameSubType,
                               BankedWin(), m_LineBet, m_LineCount));
    PlayBackgroundMusic("bg.mp3");
    m_BonusGame = addChild(CWheelBonusGame::create(m_Folder, m_Layout, BankedWin()), kBonusDepth);
    DisableButton(false);
}

void CWheel::CaptureBonusWin() {
    TakeBankedWin();
    // Only a bonus that won something is reported.
    if ((m_LastWin = m_BonusGame->PostResult()) > 0) CaptureWin(m_LastWin);
    const auto log = [this](const char* what) {
        checkSoundResources(format("num %d : %s %" PRId64 "/win:%" PRId64 "/%d", m_GameSubType, what,
                                   TotalBet(), m_LastWin, static_cast<bool>(m_FreeSpinMode)));
    };
    log("BonusWinmoneyReturn");
    if (m_LastWin > 0) log("ExitBonusGame");
}

void CWheel::ExitBonusGame() {
    if (!m_BonusGame) return;
    core::sound().StopAndUnloadBackGroundMusic();
    CaptureBonusWin();
    removeChild(std::exchange(m_BonusGame, nullptr));
    EndFreeSpins();
    m_FreeSpinTotal->setVisible(false);
    DisableButton(true);
    DisplayBonusEnd();
    DisplayWinMoney(m_LastWin);
    // At once, beneath a popup as without one; only a lost connection holds the report until it is back.
    const auto settle = [this] {
        SettleWin();
        EndSpin();
        m_LastStopTime += kPauseAfterBonusMs;
    };
    if (m_IsLogin) return settle();
    m_Steps.then(settle);
}

// Leaving neither forfeits a prize nor escapes a loss that the wheel is turning to.
void CWheel::prepareExit() {
    if (m_BonusGame && !m_IsLeaving) CaptureBonusWin();
    CSlotBaseFruit::prepareExit();
}

std::string CWheel::CurrentFeature() const {
    if (!m_BonusGame) return CSlotBaseFruit::CurrentFeature();
    return m_BonusGame->m_IsFirstSpin ? "wheel_bonus" : "double_or_nothing";
}

std::optional<Vec2> CWheel::FeatureTap() const {
    if (!m_BonusGame || !m_BonusGame->IsAsking()) return std::nullopt;
    const bool doubles = m_BonusGame->m_IsFirstSpin && m_BonusGame->m_Spin.value <= kWorthDoubling;
    return (doubles ? m_BonusGame->m_DoubleButton : m_BonusGame->m_CollectButton)
        ->worldBoundingBox()
        .center();
}

}  // namespace daruvurudivud

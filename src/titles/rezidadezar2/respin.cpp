// The respin: once the won spin has counted, four timed stages put four multiplier wilds on the centre
// reel, and the other reels spin again around them.
#include "titles/rezidadezar2/machine.h"

namespace rezidadezar2 {

using namespace engine;

namespace {

// Each stage counts the frame it starts in as its first, so it acts a frame short of its count after it: the
// first stage 100 frames on from the frame of the won spin's credit, the banner 60 after it, the wilds 200
// and the respin 70.
constexpr int kPrepareFrames = 99;
constexpr int kSceneFrames = 59;
constexpr int kCentreFrames = 199;
constexpr int kRunFrames = 69;
constexpr float kMusicAfter = 0.5f;
constexpr int kBannerDepth = 7;
constexpr Vec2 kBannerCorner{110, 220};  // its lower left corner, on the screen

}  // namespace

// The stages, from the spin that won the respin; the last lets the respin start by itself. Like every stage
// of the title they count the machine's own frames: a popup holds them until it closes.
void CRezidaDezar2::StartRespin(int counted) {
    m_Steps.waitFrames(std::max(kPrepareFrames - counted, 0)).then([this] { RespinProcess_prepare(); });
    m_Steps.waitFrames(kSceneFrames).then([this] { RespinProcess_scene(); });
    m_Steps.waitFrames(kCentreFrames).then([this] { RespinProcess_CenterReelscene(); });
    m_Steps.waitFrames(kRunFrames);
}

// The marked value shows its respin picture, the others dimmed.
void CRezidaDezar2::RespinProcess_prepare() {
    hideWinCoin();
    hideAllWinLines();
    LastDisplayReelMultiply(m_MultiplyResult, m_MultiplyHitRows, true, false);
    m_MultiplyWindow = m_MultiplyResult;
    m_SavedMultiplyPos = m_MultiplyPos;
}

void CRezidaDezar2::RespinProcess_scene() {
    ClearBettingLine();
    StopReel();
    m_LineMovers->removeAllChildren();
    playRespinPopupSound();
    scheduleOnce(&CRezidaDezar2::RespinProcess_DelaySound, kMusicAfter);
    if (m_RespinBanner) return;
    m_RespinBanner = PlayOnEffectLayer(kRespinBannerId, {}, kBannerDepth);
    if (m_RespinBanner) m_RespinBanner->setPosition(kBannerCorner - m_Layout.window.origin());
}

void CRezidaDezar2::RespinProcess_DelaySound() { playRespinSound(); }

// The last result again on the outer reels, and the centre reel held as four wilds from the respin strip.
void CRezidaDezar2::RespinProcess_CenterReelscene() {
    m_EffectLayer->removeAllChildren();
    m_RespinBanner = m_ReelWaitEffect = nullptr;
    m_RespinWildPos = slot::wrap(m_RespinWildPos + CMiscFunc::GetRandomIntUnder(kStripLength), kStripLength);
    const std::array<int, kRows> wilds = respinWildsAt(m_RespinWildPos);
    // The wilds are the effect layer's: the centre reel draws nothing beneath them until the respin's result.
    for (int row = 0; row < kRows; ++row) m_Held.holdOverlaid({kCentreReel, row}, wilds[row]);
    // The won spin is not over yet, so the strips would leave its window out: it is put back on them.
    UpdateReelArray();
    cpFakeReel();
    RedisplayReel();
    // Our wilds' pictures are drawn centred, so each stands on its cell's middle with no nudge of its own.
    for (int row = 0; row < kRows; ++row)
        PlayOnEffectLayer(wilds[row], m_Layout.cellInWindow({kCentreReel, row}));
    playRespinReelDelaySound();
    if (!m_ReelWaitEffect) m_ReelWaitEffect = AddReelWaitEffect(m_Layout.cellInWindow({kCentreReel, 0}));
}

// Ends the won spin and starts the respin, free, in the same frame; should the machine refuse it now, it
// starts by itself in the next one, as an automatic spin whose delay is over.
void CRezidaDezar2::RespinProcess_Run() {
    EndSpinEarly(m_AutoDelay);
    m_IsRespinDue = true;
    RunReel();
}

// The respin's result is shown: back to the mode it was won in.
void CRezidaDezar2::EndRespin() {
    m_IsSpecialMode = false;
    m_Mode = std::exchange(m_IsRespinInBonus, false) ? Mode::Bonus : Mode::Normal;
    m_Mode == Mode::Bonus ? ResumeFreeSpins() : PauseFreeSpins();
    if (m_LineWin + m_MultiplyBonusWin <= 0) return LazyPlayBackGroundMusic();
    scheduleOnce(&CRezidaDezar2::LazyPlayBackGroundMusic, kMusicAfterRespin);
}

}  // namespace rezidadezar2

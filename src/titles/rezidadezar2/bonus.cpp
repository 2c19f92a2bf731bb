// Bonus spins: three, four or five scatters award 7, 10 or 20, entered and left in four timed stages each.
// Scatters in bonus spins add more, twice at most; from the third entry on the reels have no scatters.
#include "titles/rezidadezar2/machine.h"

namespace rezidadezar2 {

using namespace engine;

namespace {

// Each stage counts the frame it starts in as its first, so it acts a frame short of its count after it: the
// scatters 100 frames on from the frame in which the spin's result is over (its credit, or its rest when it
// won nothing on lines), the opening 100 after them, the award 150, the bonus spins 10; the way out's first
// stage 50 from the last spin's result, the closing 50 and the base game 200. The total's one frame is the
// closing's own.
constexpr int kScatterFrames = 99;
constexpr int kOpeningFrames = 99;
constexpr int kPrepareFrames = 149;
constexpr int kRunFrames = 9;
constexpr int kOutPrepareFrames = 49;
constexpr int kClosingFrames = 49;
constexpr int kNormalFrames = 199;
constexpr float kAwardAfter = 1;
constexpr int kBonusIn = 2000;
constexpr int kBonusPlusSpin = 2001;
constexpr int kBonusOut = 3000;
constexpr Vec2 kAwardBelow{0, -130};   // of the banner
constexpr Vec2 kAwardShift{-40, 0};    // of a retrigger's award
constexpr Vec2 kOneDigitShift{20, 0};  // of a count below 10, from where two digits stand

int awardFor(int scatters) {
    switch (scatters) {
        case 3: return 7;
        case 4: return 10;
        case 5: return 20;
        default: return 0;
    }
}

}  // namespace

void CRezidaDezar2::StartBonusEntry(int counted) {
    m_Steps.waitFrames(std::max(kScatterFrames - counted, 0)).then([this] { BonusInProcess_PlayScatter(); });
    m_Steps.waitFrames(kOpeningFrames).then([this] { BonusInProcess_PlayOpening(); });
    m_Steps.waitFrames(kPrepareFrames).then([this] { BonusInProcess_PrepareBonusRun(); });
    m_Steps.waitFrames(kRunFrames).then([this] { BonusInProcess_RunBonusMode(); });
}

// The scatters light up over their own bright symbols; the rest of the window is dimmed, a line win's lit
// hits standing still over it.
void CRezidaDezar2::BonusInProcess_PlayScatter() {
    m_HitList.clear();
    if (++m_BonusEntryCount > 1) CountFeature("bonus_retrigger");
    hideWinCoin();
    ClearBettingLine();
    StopReel();
    m_LineMovers->removeAllChildren();
    LastDisplayReelMultiply(m_MultiplyWindow, m_MultiplyHitRows, false, true);
    for (const auto& child : m_IconLayer->children()) {
        const auto* icon = dynamic_cast<const CSlotIcon*>(child.get());
        child->setOpacity(icon && icon->m_Id == Scatter ? kOpaque : kDimmed);
    }
    for (const slot::Cell cell : m_Window.find(Scatter))
        PlayOnEffectLayer(Scatter, m_Layout.cellInWindow(cell));
    playScatterHitSound();
    playBonusSound();
}

void CRezidaDezar2::BonusInProcess_PlayOpening() {
    DisplayEnterBonusMode();
    if (m_BonusEntryCount == 1) setUIbyType();
    const bool retrigger = m_BonusEntryCount > 1;
    PlayOnEffectLayer(retrigger ? kBonusPlusSpin : kBonusIn, m_Layout.window.size().center(), kOverIcons);
    if (const int award = awardFor(m_ScatterCount); award > 0) {
        // Beside the stages, which go on at their own pace.
        void (CRezidaDezar2::*show)() = award == 7    ? &CRezidaDezar2::showBonusSpin7
                                        : award == 10 ? &CRezidaDezar2::showBonusSpin10
                                                      : &CRezidaDezar2::showBonusSpin20;
        runAction(sequence(delay(kAwardAfter), call([this, show](Node*) { (this->*show)(); })));
        displayBonusSpinLeft(m_FreeSpinLeft + award);
    }
    playEnterBonusPopupSound();
}

void CRezidaDezar2::showBonusSpin7() { showBonusSpin(7); }
void CRezidaDezar2::showBonusSpin10() { showBonusSpin(10); }
void CRezidaDezar2::showBonusSpin20() { showBonusSpin(20); }

// "bonus_in_7", "bonus_in_10" or "bonus_in_20", further left on a retrigger.
void CRezidaDezar2::showBonusSpin(int award) {
    const Vec2 at =
        m_Layout.window.size().center() + kAwardBelow + (m_BonusEntryCount > 1 ? kAwardShift : Vec2{});
    PlayOnEffectLayer(kBonusIn + award, at, kOverIcons);
}

void CRezidaDezar2::BonusInProcess_PrepareBonusRun() {
    m_EffectLayer->removeAllChildren();
    m_ReelWaitEffect = m_RespinBanner = nullptr;
    RedisplayReel();
    AwardFreeSpins(awardFor(m_ScatterCount), AutoPlay::AsItWas);
    displayBonusSpinLeft(m_FreeSpinLeft);
}

void CRezidaDezar2::BonusInProcess_RunBonusMode() {
    m_Mode = Mode::Bonus;
    ResumeFreeSpins();
    m_IsAuto = true;
}

// From the end of the last bonus spin's result, which has set the mode.
void CRezidaDezar2::StartBonusExit(int counted) {
    EndFreeSpins(AutoPlay::AsItWas);  // auto-play comes back with the base game
    m_BonusEntryCount = 0;
    m_Steps.waitFrames(std::max(kOutPrepareFrames - counted, 0)).then([this] { BonusOutProcess_Prepare(); });
    m_Steps.waitFrames(std::max(kClosingFrames - std::max(counted - kOutPrepareFrames, 0), 0)).then([this] {
        BonusOutProcess_PlayClosing();
    });
}

void CRezidaDezar2::BonusOutProcess_Prepare() {}  // the closing's wait only

// Straight back to normal play when the bonus won nothing; otherwise its total first.
void CRezidaDezar2::BonusOutProcess_PlayClosing() {
    StopReel();
    ClearBettingLine();
    m_LineMovers->removeAllChildren();
    LastDisplayReelMultiply(m_MultiplyWindow, m_MultiplyHitRows, false, true);
    if (m_FreeSpinWin > 0) BonusOutProcess_DisplayLastWinMoney();
    m_Steps.waitFrames(kNormalFrames).then([this] { BonusOutProcess_RunNormalMode(); });
}

void CRezidaDezar2::BonusOutProcess_DisplayLastWinMoney() {
    PlayOnEffectLayer(kBonusOut, m_Layout.window.size().center(), kOverIcons);
    playBonusEndSound();
    m_WinCounter->setScaleWithAlign(1);
    DisplayWinMoney(m_FreeSpinWin);
}

void CRezidaDezar2::BonusOutProcess_RunNormalMode() {
    m_EffectLayer->removeAllChildren();
    hideWinCoin();
    m_HitList.clear();
    DisplayBonusEnd();
    m_Mode = Mode::Normal;
    RestoreAutoPlay();
    setUIbyType();
    ShowStrips();
    LazyPlayBackGroundMusic();
}

void CRezidaDezar2::setUIbyType() {
    m_FreeSpinWin = 0;
    if (m_Mode != Mode::Normal) displayBonusSpinLeft(awardFor(m_ScatterCount));
}

void CRezidaDezar2::displayBonusSpinLeft(int count) {
    if (!m_FreeSpinPanel) return;
    if (m_Mode == Mode::Normal) return m_FreeSpinPanel->setVisible(false);
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, count != 1);
    const Vec2 well = m_Layout.box("freeSpinNumber").center();
    m_FreeSpinPanel->SetLeftSpin(count < 10 ? well + kOneDigitShift : well);
    m_FreeSpinPanel->SetFreeSpin(count);
}

void CRezidaDezar2::LazyPlayBackGroundMusic() {
    switch (m_Mode) {
        case Mode::Bonus:
        case Mode::BonusEntry: return playBonusSound();
        case Mode::Normal: return playNormalSound();
        default: return;
    }
}

void CRezidaDezar2::playBonusEndSound() {
    core::sound().StopBackGroundMusic();
    PlayInstanceSound("BGM_bonus_result.mp3");
}

}  // namespace rezidadezar2

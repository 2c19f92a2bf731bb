// Five free spins, and the intro and the result that the wheel bonus has too.
#include "popups/counter.h"
#include "titles/rivazaduzuda/machine.h"

namespace rivazaduzuda {

using namespace engine;

namespace {

constexpr int kIntroFrames = 260;

// The outro's parts, in frames. A bonus that won nothing only waits.
constexpr int kFramesToCongratulations = 150;
constexpr int kFramesToTotal = 70;
constexpr int kTotalFrames = 331;
constexpr int kUnpaidFrames = 201;
constexpr int kClosingFrames = 45;

}  // namespace

// The free-spin symbols and the firecrackers stand still as the bonus takes over.
void CRivaZaduzuda::GoToBonusGame() {
    CSlotBaseStaged::GoToBonusGame();
    ClearScatterEffect();
    ClearJackpotSymbolEffect();
}

// The free spins' music comes with auto-play, before their first spin.
void CRivaZaduzuda::OnBonusSpinsReady() {
    CSlotBaseStaged::OnBonusSpinsReady();
    ResumeMusic();
}

void CRivaZaduzuda::OnScatterShow() {
    m_IsBonusDue = false;
    m_SpinButton->setEnabled(false);
}

// What plays of the symbols stops as their show ends, a frame before the intro; their flash goes on under it.
void CRivaZaduzuda::OnScatterShowOver() {
    ClearScatterEffect();
    ClearJackpotSymbolEffect();
}

int CRivaZaduzuda::runBonusAction() {
    PlayIntro(CRivaZaduzudaBonusIn::create(), &CRivaZaduzuda::playStartFreeSpinSound);
    return kIntroFrames;
}

void CRivaZaduzuda::modeChange_Setting(bool bonus) {
    m_BgFront->setFrame(SpriteFrame::create(Path(bonus ? "bg_front_bonus.png" : "bg_front.png")));
    RedisplayReel();
    if (!bonus) return;
    m_Board->showBonus(true);
    displaySpinNum(m_FreeSpinLeft);
    displayBonusPot(m_FreeSpinWin);
}

// Frame by frame, as the rest of the show, also under a popup.
void CRivaZaduzuda::QueueOutro() {
    const Money pot = m_FreeSpinWin;
    ClearColorTranform(true);
    // Its counters go in the frame after the last result has been cleared, and its times count from there.
    m_Steps.waitFrames(1).runsOn().then([this] { m_Board->showBonus(false); }).runsOn();
    if (pot > 0) {
        m_Steps.waitFrames(kFramesToCongratulations)
            .runsOn()
            .then([this] {
                AddCongratulation("congratulations.png");
                playBonusResultSound();
            })
            .runsOn();
        m_Steps.waitFrames(kFramesToTotal)
            .runsOn()
            .then([this] {
                displayEndBonusMoney(m_FreeSpinWin);
                m_LastStopTime = slot::nowMs();
                modeChange_Setting(false);
            })
            .runsOn();
    }
    m_Steps.waitFrames(pot > 0 ? kTotalFrames : kUnpaidFrames)
        .runsOn()
        .then([this] {
            ClearResultPictures();
            modeChange_Setting(false);
            m_LastStopTime = slot::nowMs();
            m_IsOutroOver = true;
            ShowBonusEnd();
            // Both take touches again with the base game on show, through the closing frames too.
            m_AutoButton->setEnabled(true);
            m_SpinButton->setEnabled(true);
        })
        .runsOn();
    // A bonus that won something rests from the frame after its end.
    if (pot > 0) m_Steps.waitFrames(1).runsOn().then([this] { m_LastStopTime = slot::nowMs(); }).runsOn();
    m_Steps.waitFrames(pot > 0 ? kClosingFrames - 1 : kClosingFrames).runsOn();
}

void CRivaZaduzuda::PlayIntro(const Ref<CAniFileObserver>& intro, Jingle jingle, Callback<> ended) {
    playAnimationOnce(*m_MachineLayer, intro, m_Layout.box("result").center(), kIntro, std::move(ended));
    PlayIntroJingle(jingle);
}

void CRivaZaduzuda::PlayIntroJingle(Jingle jingle) {
    playBGM(Music::None);
    (this->*jingle)();
}

void CRivaZaduzuda::playBonusResultSound() {
    playBGM(Music::None);
    PlayInstanceSound("BGM_bonus_result.mp3");
}

// From the front's corner, which stands 2 below the screen's foot.
void CRivaZaduzuda::AddCongratulation(const std::string& file) {
    m_Congratulation->addChild(Sprite::create(Path(file)))->setAnchorPoint(kAnchorBottomLeft);
}

void CRivaZaduzuda::ClearResultPictures() {
    m_Congratulation->removeAllChildren();
    m_Result->removeAllChildren();
}

Sprite* CRivaZaduzuda::AddResultPicture(const std::string& file, const char* box) {
    return m_Result->addAt(Sprite::create(Path(file)), m_Layout.box(box).center());
}

void CRivaZaduzuda::displayEndBonusMoney(Money amount) {
    popups::addCounter(m_Result, Path("Num_bonusend"), m_Layout.box("resultAmount").center(),
                       CVMMoneyObject::kPlain)
        ->MakeMoneySprite(amount);
}

}  // namespace rivazaduzuda

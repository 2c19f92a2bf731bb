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

int CRivaZaduzuda::runBonusAction() {
    PlayIntro(make<CRivaZaduzudaBonusIn>(), "BGM_start_free_spin.mp3");
    return kIntroFrames;
}

void CRivaZaduzuda::modeChange_Setting(bool bonus) {
    m_BgFront->setFrame(SpriteFrame::create(Path(bonus ? "bg_front_bonus.png" : "bg_front.png")));
    RedisplayReel();
    if (!bonus) return;
    m_Board->showBonus(true);
    m_Board->displaySpinNum(m_FreeSpinLeft);
    displayBonusPot(m_FreeSpinWin);
}

void CRivaZaduzuda::QueueOutro() {
    m_Board->showBonus(false);
    if (m_FreeSpinWin > 0) {
        m_Steps.waitFrames(kFramesToCongratulations).then([this] {
            AddResultPicture("congratulations.png", "result");
            playBonusResultSound();
        });
        m_Steps.waitFrames(kFramesToTotal).then([this] {
            displayEndBonusMoney(m_FreeSpinWin);
            modeChange_Setting(false);
        });
    }
    m_Steps.waitFrames(m_FreeSpinWin > 0 ? kTotalFrames : kUnpaidFrames).then([this] {
        m_Result->removeAllChildren();
        modeChange_Setting(false);
        m_LastStopTime = slot::nowMs();
        m_IsOutroOver = true;
        ShowBonusEnd();
    });
    m_Steps.waitFrames(kClosingFrames);
}

void CRivaZaduzuda::PlayIntro(const Ref<CAniFileObserver>& intro, const char* jingle, Callback<> ended) {
    playAnimationOnce(*m_MachineLayer, intro, m_Layout.box("result").center(), kIntro, std::move(ended));
    playBGM(Music::None);
    m_IntroSound = PlayInstanceSound(jingle);
}

void CRivaZaduzuda::playBonusResultSound() {
    playBGM(Music::None);
    PlayInstanceSound("BGM_bonus_result.mp3");
}

void CRivaZaduzuda::AddResultPicture(const std::string& file, const char* box) {
    m_Result->addAt(Sprite::create(Path(file)), m_Layout.box(box).center());
}

void CRivaZaduzuda::displayEndBonusMoney(Money amount) {
    popups::addCounter(m_Result, Path("Num_bonusend"), m_Layout.box("resultAmount").center())
        ->MakeMoneySprite(amount);
}

}  // namespace rivazaduzuda

// Ten free spins between a banner and the sign's congratulations.
#include "titles/zorudezudadi2/machine.h"

#include "hud/super_free_spin.h"

namespace zorudezudadi2 {

namespace {

constexpr int kBannerDepth = 13;
constexpr float kFrameStepAgain = 7;

}  // namespace

// The greeting and the farewell are timed, and go on under a popup; only the next spin waits for it.
void CZorudEzudadi2::playScatter() {
    Highlight(m_Window.find(Scatter));
    PlayBackgroundMusic("bonus_bg.mp3");
    m_Steps.timed(2, [this] { StartBonusMode(); });
}

void CZorudEzudadi2::StartBonusMode() {
    m_HitList.clear();
    EnterFreeSpins(kFreeSpinsAwarded);
    initBonusComponent();
    // It arrives, stands 2.5 s, sinks and is gone half a second before the first free spin.
    m_Steps.timed(0.8f, [this] { initBonusMode(); }).timed(3.8f, [this] { setAutoSpin(); });
}

void CZorudEzudadi2::initBonusComponent() {
    m_MachineLayer->addChild(makeFreeSpinBanner(m_Folder, m_Layout), kBannerDepth);
}

// The congratulation comes with what the free spins won in all, rather than the last one's win, and without
// that spin's lines under it.
void CZorudEzudadi2::endBonusMode() {
    hideAllLinesAndNumber();
    ShowFeatureTotal(m_FreeSpinWin);
    m_Sign->Show("bonus/congratulation.png", 4.4f, 10);
    PlayBackgroundMusic("end_freespin.mp3");
    // A granted event's badge is back with the congratulation, while the free spins' panel still stands, if
    // the event has spins left; a spent one ends at the next spin.
    ShowEventBadge();
    CMiscFunc::PurgeMemoryLite();
    m_Steps.timed(6, [this] {
        setSchedulerOn();
        playBackgroundMusic();
        setButtonEnabled();
    });
    // And once more a second after the controls, on its own timer: the next spin does not wait for it.
    after(kFrameStepAgain, [this](float) { setSchedulerOn(); });
}

}  // namespace zorudezudadi2

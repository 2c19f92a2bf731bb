// Ten free spins between a banner and the sign's congratulations.
#include "titles/zorudezudadi2/machine.h"

namespace zorudezudadi2 {

namespace {

constexpr int kBannerDepth = 13;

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
    m_MachineLayer->addChild(makeFreeSpinBanner(m_Folder, m_Layout), kBannerDepth);
    m_Steps.wait(4.6f).runsOn();
}

// The congratulation comes with what the free spins won in all, rather than the last one's win, and without
// that spin's lines under it.
void CZorudEzudadi2::endBonusMode() {
    hideAllLinesAndNumber();
    ShowFeatureTotal(m_FreeSpinWin);
    m_Sign->Show("bonus/congratulation.png", 4.4f, 10);
    PlayBackgroundMusic("end_freespin.mp3");
    CMiscFunc::PurgeMemoryLite();
    m_Steps.timed(6, [this] {
        playBackgroundMusic();
        setButtonEnabled();
    });
}

}  // namespace zorudezudadi2

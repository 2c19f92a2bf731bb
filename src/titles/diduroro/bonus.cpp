#include "titles/diduroro/machine.h"

#include <algorithm>

namespace diduroro {

using namespace engine;

void CDiduRoro::BuildBonus() {
    constexpr Vec2 kRailOffset{-3, -5};  // from the reel's lower left corner
    for (int reel = 0; reel < m_ReelCount; ++reel) {
        CDiduRoroRail* rail =
            m_ReelClip->addAt(CDiduRoroRail::create(m_Folder, m_Layout.pitch().y),
                              m_Layout.reelBox(reel).origin() - m_Layout.window.origin() + kRailOffset);
        rail->SetIconSprite(*m_CartEffectLayer);
        m_Rails.push_back(rail);
    }
    constexpr Vec2 kBonusInPlace{slot::kScreen.width / 2 + 2, 43};
    m_BonusInSprite =
        m_MachineLayer->addAt(CDiduRoroBonusIn::create(Path("bonus/")), kBonusInPlace, kBannerDepth);
    Observe(CDiduRoroRail::kShownNotice, [this] { OnStartRail(); });
    Observe(CDiduRoroRail::kStoppedNotice, [this] { OnStartRun(); });
    Observe(CDiduRoroBonusIn::kDoneNotice, [this] { m_BonusInEnded = true; });
}

void CDiduRoro::OnStartRail() { ++m_RailStartCount; }

// The carts have stopped, and so may the reels.
void CDiduRoro::OnStartRun() { m_RailsRunning = false; }

void CDiduRoro::ProcessStartBonusGame() {
    m_Patterns = {};
    AnnounceBonus(freeSpinsFor(m_Window.count(Scatter)));
    PlayScattersOnce();
    // The bonus's steps keep their times beneath a popup; only its spins wait for it to close.
    m_Steps.wait(2.5f).runsOn().then([this] { ShowBonusInAnimation(); }).runsOn();
    m_Steps.wait(1).runsOn().then([this] { setBonusUi(true); }).runsOn();
    // The rails' wait counts the frame that brings the intro's notice as its first.
    m_Steps.untilTold([this] { return m_BonusInEnded; }).runsOn().then([this] { OnBonusInDone(); }).runsOn();
    m_Steps.wait(0.7f).runsOn().then([this] { goMineCartGame(); }).runsOn();
}

// The scatters that won the bonus play through once, more slowly than a win's symbols.
void CDiduRoro::PlayScattersOnce() {
    constexpr float kScatterFrame = 0.1f;
    for (const Cell cell : m_HitList) {
        if (CSlotIcon* icon = IconAt(cell)) {
            icon->StopAnimation();
            icon->StartAnimationOnce(kScatterFrame);
        }
    }
}

// In place of the reels.
void CDiduRoro::ShowBonusInAnimation() {
    m_BonusInEnded = false;
    m_BonusInSprite->play(m_FreeSpinLeft);
    m_IconLayer->setVisible(false);
}

void CDiduRoro::OnBonusInDone() { m_IconLayer->setVisible(true); }

void CDiduRoro::setBonusUi(bool bonus) {
    m_BgFront->setImage(Path(bonus ? "bg_front_bonus.png" : "bg_front.png"));
    m_BgMenu->setImage(Path(bonus ? "bg_menu_bonus.png" : "bg_menu.png"));
    ShowDisplayStrips(bonus ? kBonusShowcase : kShowcase);
}

// The window stands empty until the next free spin draws its reels.
void CDiduRoro::NextStage() {
    cleanRail();
    ClearHitStatus(false);
    ClearReel();
    m_Steps.wait(0.5f).runsOn().then([this] { goMineCartGame(); }).runsOn();
}

// The free spin starts once both rails are laid.
void CDiduRoro::goMineCartGame() {
    CMiscFunc::PurgeMemoryLite();
    const ReelPair reels = m_Patterns.next(CMiscFunc::GetRandomIntUnder);
    for (const int reel : reels) {
        CDiduRoroRail::CartIds carts{};
        for (int& cart : carts) cart = railCartFor(CMiscFunc::GetRandomIntUnder(100));
        runStartAni(reel, carts);
    }
    PlayInstanceSound("appearRail.mp3");
    m_RailsRunning = true;
    m_RailStartCount = 0;
    m_Steps.until([this, reels] { return m_RailStartCount == std::ssize(reels); });
}

void CDiduRoro::runStartAni(int reel, const CDiduRoroRail::CartIds& carts) { m_Rails[reel]->PlayRail(carts); }

std::vector<slot::Cell> CDiduRoro::RailCells() const {
    std::vector<Cell> cells;
    for (int reel = 0; reel < m_ReelCount; ++reel) {
        for (int row = 0; m_Rails[reel]->isLaid() && row < kRows; ++row) cells.push_back({reel, row});
    }
    return cells;
}

void CDiduRoro::ChangeValue() {
    for (const Cell cell : RailCells()) m_Window[cell] = m_Rails[cell.reel]->m_CartIds[cell.row];
}

void CDiduRoro::checkBonusIcon() {
    bool anyHit = false;
    for (const Cell cell : RailCells()) {
        const bool hit = IsHit(cell);
        if (hit || m_MultiplierBonus > 0) m_Rails[cell.reel]->PlayHit(cell.row, hit);
        anyHit |= hit;
    }
    if (anyHit) scheduleOnce(&CDiduRoro::PlaySoundMulti, 0.9f);
}

void CDiduRoro::PlaySoundMulti() { PlayInstanceSound("runMulti.mp3"); }

void CDiduRoro::cleanRail() {
    for (CDiduRoroRail* rail : m_Rails) rail->RunStop();
}

// The last free spin's result is over.
void CDiduRoro::showBonusOutro() {
    m_Steps.wait(0.1f).runsOn().then([this] { ProcessEndBonusGame(); }).runsOn();
}

// The end sound, and the banner 0.1 s later. The last spin's lines stay until the normal look is back.
void CDiduRoro::ProcessEndBonusGame() {
    PlayBonusEndSound();
    hideWinCoin();
    StopReel();
    m_Steps.wait(0.1f).runsOn().then([this] { PlayBonusOut(); }).runsOn();
}

void CDiduRoro::PlayBonusOut() {
    constexpr float kBannerStands = 4;
    constexpr float kBeforeChange = 0.6f;
    constexpr Vec2 kBannerCentre{480, 280};
    ShowBonusOutAnimation("game/slot/diduroro/congratulations.png", kBannerCentre, kBannerStands, true);
    // What they won stands with the banner from its first frame, not only once the normal look is back.
    ShowFeatureTotal(m_FreeSpinWin);
    m_Steps.wait(kBeforeChange).runsOn().then([this] { setNormalUi(); }).runsOn();
    m_Steps.wait(kBannerStands - kBeforeChange + kBannerFade + 1.5f)
        .runsOn()
        .then([this] { OnBonusOutDone(); })
        .runsOn();
}

// Behind the banner, the normal look comes back.
void CDiduRoro::setNormalUi() {
    cleanRail();
    ClearBettingLine();
    m_HitList.clear();
    setBonusUi(false);
    LeaveFreeSpins();
}

void CDiduRoro::OnBonusOutDone() {
    CMiscFunc::PurgeMemoryLite();
    PlayBackgroundMusic("bg.mp3");
}

// The singular caption reads with the last spin to come, and on as it runs, with none left. A lone 1 stands
// a little further in than the other counts.
void CDiduRoro::displaySpinNum(int n) {
    constexpr Vec2 kLoneOneShift{7, 0};
    n = std::max(n, 0);
    const Vec2 well = m_Layout.box("freeSpinNumber").center();
    m_FreeSpinPanel->SetLeftSpin(n == 1 ? well + kLoneOneShift : well);
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, n <= 1);
    m_FreeSpinPanel->SetFreeSpin(n);
}

}  // namespace diduroro

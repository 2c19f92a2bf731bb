// The free spins: three, on their own strips, with a zombie fixed over rows 1 and 2 of the middle reel that
// lands, draws its multiplier and infects its ring in every one of them.
#include "titles/davududuvaz/machine.h"

#include <utility>

namespace davududuvaz {

namespace {

constexpr int kFixedRows[]{1, 2};
constexpr int kEndRestFrames = 201;

}  // namespace

// The fixed zombie counts as held cells, which the lines and the steering read; its icon stands over them.
void CDavuduDuvaz::ShowBonusEntry() {
    CopyReelArray(kFreeSpinStrips);
    m_ReelPos = {};
    for (const int row : kFixedRows) m_Held.hold({kZombieReel, row}, Zombie);
    ClearReel3();
    ClearHitStatus(true);
}

// The fixed zombie, its multiplier and the last free spin's wilds stand over its reels until the base game's
// reels come back, and go with them.
void CDavuduDuvaz::clearWinMoneySprite() {
    m_Held.clear();
    ClearReel3();
    ClearReel4();
    CSlotBaseHero::clearWinMoneySprite();
}

// The effect layer is emptied; while the zombie is held it gets its icon anew.
void CDavuduDuvaz::ClearReel3() {
    m_EffectLayer->removeAllChildren();
    m_BonusWild = m_MultiIcon = m_Grave = m_ScatterHighlight1 = m_ScatterHighlight3 = nullptr;
    m_GreenReel = nullptr;
    m_InfectionArea = nullptr;
    m_ZombieFlash = nullptr;
    if (!m_Held.isHeld({kZombieReel, kFixedRows[0]})) return;
    const engine::Ref<CSlotIcon> made = CreateNewIconById(BonusZombie);
    if (!made) return;
    const engine::Vec2 at = (m_Layout.cellInWindow({kZombieReel, kFixedRows[0]}) +
                             m_Layout.cellInWindow({kZombieReel, kFixedRows[1]})) *
                            0.5f;
    m_BonusWild = m_EffectLayer->addAt(made, at, 6);
    m_BonusWild->setAnchorPoint({0.5f, 0.5f});
    m_EffectLayer->setVisible(true);
}

std::string CDavuduDuvaz::Sound(std::string_view name) const {
    if (name == "madeScatter") return "bounus_start.mp3";
    if (name == "end_freespin") return "bonus_end.mp3";
    return CSlotBaseHero::Sound(name);
}

// The way in goes on beneath a popup, but the scatters' show waits for one to close.
bool CDavuduDuvaz::IsBonusDue(std::int64_t since) const {
    return !CheckPopupList() && CSlotBaseHero::IsBonusDue(since);
}

void CDavuduDuvaz::ProcessStartBonusGame() {
    PlayInstanceSound("snd_symbol_scatter_melt.mp3");
    CSlotBaseHero::ProcessStartBonusGame();
}

// Unless the last free spin's big win has started the closing already.
void CDavuduDuvaz::showBonusOutro() {
    if (std::exchange(m_ClosingUnderWay, false)) return;
    m_FreeSpinsOver = true;
    goBonus();
}

// The last free spin's big win opens its popup over the rest before the closing, which counts on beneath it
// and closes beneath it; the spin's own end waits for the popup as it does.
void CDavuduDuvaz::StartClosingBeneathABigWin() {
    if (!m_FreeSpinMode || m_FreeSpinLeft > 0 || m_IsJackpotWin || !CheckBigHitMission(m_LastWin)) return;
    m_ClosingUnderWay = true;
    m_FreeSpinsOver = true;
    goBonus();
}

void CDavuduDuvaz::goBonus() {
    if (!m_FreeSpinMode) return CSlotBaseHero::goBonus();
    if (!std::exchange(m_FreeSpinsOver, false)) return;
    const auto since = static_cast<double>(slot::nowMs() - m_LineDisplayTime);
    const int idle = static_cast<int>(std::lround(since * engine::kFramesPerSecond / 1000)) - m_PumpSteps;
    // The rest is counted every frame, beneath a popup too.
    m_Steps.waitFrames(std::max(kEndRestFrames - idle, 0))
        .runsOn()
        .then([this] { ProcessEndBonusGame(); })
        .runsOn();
}

}  // namespace davududuvaz

// The zombie on the middle reel: its landing and infection before the lines are read, the hit test that the
// steering asks, and what the reels do as they stop: stop sounds, scatter highlights, the green glow with
// the last reel's extra turn, and the zombie's flash.
#include "titles/davududuvaz/machine.h"

namespace davududuvaz {

namespace {

constexpr float kFlashShows = 0.4f;
constexpr float kFlashStays = 0.2f;
constexpr int kLastReel = kReels - 1;
constexpr int kBehindSymbols = -1;
constexpr int kFlashDepth = 10;
constexpr int kBonusFlashDepth = 8;  // the free spins' fixed zombie flashes lower on the effect layer

}  // namespace

void CDavuduDuvaz::CheckCalcPayoutBefore() {
    if (m_FreeSpinMode) {
        for (const int row : {1, 2}) m_Window[kZombieReel][row] = Zombie;
    }
    if (CheckZombieReel()) m_Logic.SetSymbolToWildStatus(true);
}

// True when the zombie changed a cell of its ring.
bool CDavuduDuvaz::CheckZombieReel() {
    if (zombiePairRow(m_Window) < 0) return false;
    m_Landing = landZombie(m_Window, CMiscFunc::GetRandomIntUnder(static_cast<int>(kMultiplierDraw.size())));
    m_Window = m_Landing.window;
    m_Logic.SetExistZombieWild(true);
    m_Logic.SetMutiCount(m_Landing.multiplier);
    CountFeature("zombie_x" + std::to_string(m_Landing.multiplier));
    if (m_Landing.changed()) CountFeature("zombie_infection");
    return m_Landing.changed();
}

bool CDavuduDuvaz::CheckScatterPrediction(const Stops& targets) {
    if (!predictsScatters(WindowAt(targets))) return false;
    // Only the outcome being fixed moves; the reel is aimed along with it.
    if (m_PredictionArmed && &targets == &m_Targets) {
        m_PredictionArmed = false;
        m_ReelPos[kLastReel] = slot::wrap(m_ReelPos[kLastReel] + kPredictionShift, m_StripLength);
        m_Targets[kLastReel] = slot::wrap(m_Targets[kLastReel] + kPredictionShift, m_StripLength);
    }
    return true;
}

// A line win, a zombie pair on the middle reel, or, with two scatters ahead, a scatter in or beside the last
// reel's window.
bool CDavuduDuvaz::CheckIfHitReel(const Stops& targets) {
    if (CheckScatterPrediction(targets) &&
        scatterNear(m_ReelArray[kLastReel], targets[kLastReel], m_RowCount))
        return true;
    if (CSlotBaseHero::CheckIfHitReel(targets)) return true;
    return zombiePairRow(WindowAt(targets)) >= 0;
}

// Free spins have no scatters to count.
int CDavuduDuvaz::Scatter_CountFunc(int reels) {
    if (m_FreeSpinMode) return 0;
    const int scatters = m_Window.count(Scatter, reels);
    if (reels == kLastReel && scatters >= 2) {
        AppearGreenEffect();
        const int stop = RestingStop(kLastReel);
        m_HoldSteps += kHoldSteps;
        AimReel(kLastReel, stop);
    }
    EnableScatterEffect(reels - 1, scatters);
    return scatters;
}

// The first reel's scatter lights up, the middle reel's when it makes two; the last reel's only sounds.
void CDavuduDuvaz::EnableScatterEffect(int reel, int scatters) {
    if (m_Window.countOnReel(Scatter, reel) == 0) return;
    if (reel == kLastReel && scatters >= 3) PlayInstanceSound("snd_symbol_scatter.mp3");
    if (reel != 0 && !(reel == kZombieReel && scatters >= 2)) return;
    for (int row = 0; row < m_RowCount; ++row) {
        if (m_Window[reel][row] != Scatter) continue;
        CSlotIcon* highlight = PlayAt(*m_EffectLayer, ScatterHighlight, {reel, row}, {-3, 0});
        (reel == 0 ? m_ScatterHighlight1 : m_ScatterHighlight3) = highlight;
        PlayInstanceSound("snd_symbol_scatter.mp3");
    }
}

// A zombie pair that has landed whole flashes; in free spins the fixed one does.
void CDavuduDuvaz::ZombieCheckFunc() {
    engine::Vec2 at;
    if (m_FreeSpinMode && m_BonusWild) {
        at = m_BonusWild->position();
    } else if (!m_FreeSpinMode && zombiePairRow(m_Window) >= 0) {
        at = ZombieCentre();
    } else {
        return;
    }
    PlayInstanceSound("snd_symbol_wild_2stack.mp3");
    if (m_ZombieFlash) m_ZombieFlash->removeFromParent();
    m_ZombieFlash = m_EffectLayer->addAt(engine::Sprite::create(Path("icon_zombie_wild_stack.png")), at,
                                         m_FreeSpinMode ? kBonusFlashDepth : kFlashDepth);
    m_ZombieFlash->setVisible(false);
    m_ZombieFlash->runAction(
        engine::sequence(engine::delay(kFlashShows), engine::call([this] { OnZombieAppearOnOff(); }),
                         engine::delay(kFlashStays), engine::call([this] { OnZombieAppearRemove(); })));
}

void CDavuduDuvaz::OnZombieAppearOnOff() {
    if (m_ZombieFlash) m_ZombieFlash->setVisible(!m_ZombieFlash->isVisible());
}

void CDavuduDuvaz::OnZombieAppearRemove() {
    if (m_ZombieFlash) m_ZombieFlash->removeFromParent();
    m_ZombieFlash = nullptr;
}

void CDavuduDuvaz::AppearGreenEffect() {
    if (m_GreenReel) return;
    m_ReelFastSoundId = PlayInstanceSound("snd_reel_fast.mp3");
    // Behind the last reel's symbols, which turn on through it.
    const engine::Vec2 column{m_Layout.cellInWindow({kLastReel, 0}).x, m_Layout.window.height / 2};
    m_GreenReel = m_ReelClip->addAt(engine::make<CZombieGreenReel>(), column, kBehindSymbols);
    m_GreenReel->play();
}

void CDavuduDuvaz::HideGreenEffect() {
    if (!m_GreenReel) return;
    if (m_ReelFastSoundId >= 0) core::sound().StopInstanceSound(m_ReelFastSoundId);
    m_ReelFastSoundId = CSoundBase::kNoSound;
    PlayInstanceSound("snd_reel_fast_stop.mp3");
    m_GreenReel->stop();
    m_GreenReel->removeFromParent();
    m_GreenReel = nullptr;
}

}  // namespace davududuvaz

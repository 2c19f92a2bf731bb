// Moons and the two bonus games: moon money, the roulette that chooses a game, four bonus spins with a fixed
// moon on each of the first three reels or a stacked multiplying wild on a middle reel, and the way back.
#include "titles/ridazavor/machine.h"

namespace ridazavor {

using namespace engine;

namespace {

constexpr int kPlayerDepth = 9;
// The roulette and the closing banner share this spot; both mode intros stand at kMoonIntroAt,
// five units higher.
constexpr Vec2 kRouletteAt{480, 320 - 42};
constexpr Vec2 kMoonIntroAt{480, 320 - 37};
constexpr float kBeforeSampleReels = 2.0f;
constexpr float kBeforeRouletteSound = 3.0f;
constexpr float kBeforeIntro = 0.6f;
constexpr float kBeforeBonusSpins = 2.5f;
constexpr float kBeforeClearing = 0.5f;
// Counted from showBonusOutro, as kBonusTotalShown is, so the total stays on screen from 1.5 s to
// 6 s, which is 4.5 s.
constexpr float kBeforeBonusTotal = 1.5f;
constexpr float kBonusTotalShown = 6.0f;
constexpr float kBetweenScreens = 0.5f;
constexpr int kPauseAfterTotalMs = 300;
constexpr float kMoonBadgeScale = 1.25f;

}  // namespace

// Moons

void CRidazAvor::moonBonusAction() {
    CountFeature("moon_money");
    StopReel();
    allIconDim();
    ClearBettingLine();
    playMoon(false);
    // Added to what is still pending rather than set, so an amount already waiting to be counted
    // in is not lost.
    m_MultiMoney.pending += m_MoonMoney;
    m_Pulse.target = 1;
}

// Marks the moons with their factor. It starts by emptying the fixed layer, so a repeated call
// replaces the badges instead of stacking them.
void CRidazAvor::playMoon(bool keepBright) {
    allIconBright();
    m_FixedLayer->removeAllChildren();
    if (!keepBright) allIconDim();
    // The rank starts at 1: exactly kMoonMinimum moons give 1 and the x3 badge, one more gives 2
    // and x28, two more give 3 and x130. A rank beyond kMoonFactors gets no badge.
    const int rank = m_MoonCount - kMoonMinimum + 1;
    if (m_MoonCount >= kMoonMinimum && rank <= std::ssize(kMoonFactors)) {
        for (const Cell cell : m_Window.find({Moon, FixedMoon})) {
            Ref<CSlotIcon> badge = GetIconObjectByID2(MoonBadge + rank);
            reelIconSetting(*badge, *m_FixedLayer, cell);
            ScaleAboutMiddle(*badge, kMoonBadgeScale);
            badge->StartIncreaseAnimation();
        }
    }
    // RunReel clears this flag, so the sounds play once a spin however often the moons are shown.
    if (m_IsMoonSound) return;
    playMoonHitSound();
    playMoonMultipleEffectSound();
    m_IsMoonSound = true;
}

// The bonus trigger and the roulette

void CRidazAvor::PlayScatter() {
    // Shows the scatters that won the bonus, then hands over to the roulette. The layers are
    // emptied first because the scatter copies go into the fixed layer, which allIconDim does not
    // shade: they stay bright over the dimmed reels.
    hideWinCoin();
    EmptyLayers();
    StopReel();
    ClearBettingLine();
    playScatterSound();
    playBonusIntroSound();
    m_HitList.clear();
    for (const Cell cell : m_Window.find(Scatter)) {
        m_HitList.push_back(cell);
        Ref<CSlotIcon> scatter = CreateNewIconById(Scatter);
        reelIconSetting(*scatter, *m_FixedLayer, cell);
        scatter->StartAnimationOnce();
    }
    setBonusUI();
}

void CRidazAvor::setBonusUI() {
    allIconBright();
    allIconDim();
    SetMode(RouletteMode);
    m_FreeSpinWin = 0;
    m_AutoButton->setVisible(false);
    m_SpinButton->setVisible(false);
    createBonusOpening();
    // Kept in a member because OnBonusInDone takes the roulette away. Without a roulette the
    // result is 0, which hideNormalUI turns into the unicorn bonus.
    m_RouletteResult = m_Roulette ? m_Roulette->getResult() : 0;
    scheduleOnce(&CRidazAvor::displaySampleReel, kBeforeSampleReels);
    // The sample reels were laid out a second earlier, at 2 s, so the symbols now on the reels are
    // dimmed here.
    after(kBeforeRouletteSound, [this] {
        allIconDim();
        playRouletteSound();
    });
}

void CRidazAvor::createBonusOpening() {
    if (!m_Roulette) m_Roulette = addAt(CRidazAvorBonusIntro::create(), kRouletteAt, kPlayerDepth);
    m_Roulette->play();
    m_Roulette->setVisible(true);
}

void CRidazAvor::removeBonusOpening() {
    // The member is nulled as the node goes, so the next bonus builds a new roulette instead of
    // playing a removed one.
    if (m_Roulette) std::exchange(m_Roulette, nullptr)->removeFromParent();
    TextureCache::instance().purge();
}

void CRidazAvor::OnBonusInDone() {
    // hideNormalUI changes the mode, so a second notice from the same roulette ends here.
    if (m_Mode != RouletteMode) return;
    hideNormalUI();
    removeBonusOpening();
    RequestOnce(&CRidazAvor::OnDelayMemoryClear, kBeforeClearing);
}

void CRidazAvor::hideNormalUI() {
    // Only a result of 1 leads to the moon bonus; every other value means unicorn. The mode must
    // be set before bonus_Spinleft below, which does nothing outside the two bonus modes.
    SetMode(m_RouletteResult == 1 ? MoonBonus : UnicornBonus);
    arrFixedReelListInit();
    m_LastStopTime = slot::nowMs();
    if (m_Mode == MoonBonus) {
        RequestOnce(&CRidazAvor::showMoonBonusModeIntro, kBeforeIntro);
    } else {
        RequestOnce(&CRidazAvor::showUnicornBonusModeIntro, kBeforeIntro);
    }
    DisplayEnterBonusMode();
    m_FreeSpinLeft = kBonusSpins;
    bonus_Spinleft();
}

// Called once with the full count on entry, then by RunReel after it takes a spin off, so the
// panel shows the spins left after the one now running.
void CRidazAvor::bonus_Spinleft() {
    if (m_Mode != MoonBonus && m_Mode != UnicornBonus) return;
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, true);  // "BONUS SPINS", whatever the count
    m_FreeSpinPanel->SetFreeSpin(m_FreeSpinLeft);
}

void CRidazAvor::showMoonBonusModeIntro() {
    createMoonBonusOpening();
    playMoonBonusSound();
}

void CRidazAvor::showUnicornBonusModeIntro() {
    createUnicornBonusOpening();
    playUnicornBonusSound();
}

void CRidazAvor::createMoonBonusOpening() {
    if (!m_MoonIntro) m_MoonIntro = addAt(CRidazAvorMoonBonusIntro::create(), kMoonIntroAt, kPlayerDepth);
    m_MoonIntro->play();
    m_MoonIntro->setVisible(true);
}

void CRidazAvor::createUnicornBonusOpening() {
    if (!m_UnicornIntro)
        m_UnicornIntro = addAt(CRidazAvorUnicornBonusIntro::create(), kMoonIntroAt, kPlayerDepth);
    m_UnicornIntro->play();
    m_UnicornIntro->setVisible(true);
}

// Either intro's end starts the bonus spins; the mode tells which intro to take away.
void CRidazAvor::showBonusUI() {
    if (m_Mode == MoonBonus && m_MoonIntro) std::exchange(m_MoonIntro, nullptr)->removeFromParent();
    if (m_Mode == UnicornBonus && m_UnicornIntro) std::exchange(m_UnicornIntro, nullptr)->removeFromParent();
    TextureCache::instance().purge();
    bonusMode_Process();
    RequestOnce(&CRidazAvor::OnDelayMemoryClear, kBeforeClearing);
}

void CRidazAvor::bonusMode_Process() {
    StopReel();
    m_IsBonusRunning = true;
    // Started from the intro's notice, which arrives before the frame's count: the step's frames count from
    // the next frame, as the waits that the notices start do.
    LockReel(kBonusStep);
    after(0, [this] { StartBonusStep(); });
    // This wait ends only the kBonusEntry lock. The kBonusStep lock taken above is a separate slot
    // and has to be released on its own.
    RequestOnce(&CRidazAvor::bonusModeStart, kBeforeBonusSpins);
}

// The bonus spins start by themselves, and leave the player's auto-play setting as it was.
void CRidazAvor::bonusModeStart() { UnLockReel(kBonusEntry); }

// Before every bonus spin: a stacked multiplying wild on reel 2, 3 or 4, or a moon on each of reels 1 to 3.
void CRidazAvor::addFixWild() {
    StopReel();
    allIconBright();
    allIconDim();
    // RunReel empties this layer only in the normal game, so the previous bonus spin's wild
    // picture has to be removed here.
    m_FixedLayer->removeAllChildren();
    if (m_Mode == UnicornBonus) {
        playMultipleWildAppearSound();
        // Draws an index into the table, so a multiplier's chance follows from how many entries
        // hold it.
        m_UnicornMultiplier = kMultiplierDraws[CMiscFunc::SafeRandom() % kMultiplierDraws.size()];
        m_UnicornReel = kWildReelDraws[CMiscFunc::SafeRandom() % kWildReelDraws.size()];
        // The wild's arrival is a picture of its whole reel: centred on the middle row, it covers the reel.
        Ref<CSlotIcon> start = GetIconObjectByID2(WildStart);
        reelIconSetting(*start, *m_FixedLayer, {m_UnicornReel, 1});
        start->StartAnimationOnce();
        // One picture covers the reel, but each row gets its own piece, since m_FixedCells is read
        // cell by cell.
        for (int row = 0; row < kRows; ++row)
            m_FixedCells[m_UnicornReel][row] = wildPiece(m_UnicornMultiplier, row);
    } else if (m_Mode == MoonBonus) {
        playMoonAppearSound();
        for (int reel = 0; reel < 3; ++reel) {
            const int row = CMiscFunc::GetRandomIntUnder(kRows);
            CSlotIcon* icon = m_BonusStartIcons[reel];
            // Icons are placed by their lower left corner, so half the picture's size is taken
            // off: a 200 by 200 picture for the point (300, 250) is placed at (200, 150).
            icon->setPosition(m_Layout.cellInWindow({reel, row}) - icon->contentSize().center());
            icon->setVisible(true);
            icon->StartAnimationOnce();
            // getSpecificSymbolCount counts this cell as a moon whatever symbol the strip brings
            // there, and playBonusEffect does not greet it again.
            m_FixedCells[reel][row] = FixedMoon;
        }
    }
}

// The end of the bonus

void CRidazAvor::showBonusOutro() {
    scheduleOnce(&CRidazAvor::OnDelayMemoryClear, kBeforeClearing);
    core::sound().StopBackGroundMusic();
    playBonusResultSound();
    createBonusClosing();
    ClearBettingLine();
    displaySampleReel();
    ClearColorTranform(true);
    m_LastStopTime = slot::nowMs();
    scheduleOnce(&CRidazAvor::DisplayBonusCongratulationMoney, kBeforeBonusTotal);
    scheduleOnce(&CRidazAvor::clearBonusAmount, kBonusTotalShown);
}

void CRidazAvor::createBonusClosing() {
    if (!m_Outro) m_Outro = addAt(CRidazAvorBonusOutro::create(), kRouletteAt, kPlayerDepth);
    m_Outro->play();
    m_Outro->setVisible(true);
}

void CRidazAvor::DisplayBonusCongratulationMoney() {
    // A bonus that won nothing shows no number, but the closing sequence runs on as usual.
    if (m_FreeSpinWin <= 0) return;
    m_BonusTotalCounter->MakeMoneySprite(m_FreeSpinWin);
    m_BonusTotalCounter->setVisible(true);
}

void CRidazAvor::clearBonusAmount() {
    m_BonusTotalCounter->setVisible(false);
    // From here ShownFeature reports the base game, although the mode changes only in
    // showNormalUI.
    m_BonusTotalShown = true;
    playNormalSound();
    // The time lies 300 ms ahead: auto-play waits those 300 ms, and a click, which needs over a
    // second since the last stop, about 1300 ms.
    m_LastStopTime = slot::nowMs() + kPauseAfterTotalMs;
}

void CRidazAvor::OnBonusOutDone() {
    // The outro is nulled below, so a repeated notice does not start the return twice.
    if (!m_Outro) return;
    playNormalSound();
    hideBonusUI();
    std::exchange(m_Outro, nullptr)->removeFromParent();
    TextureCache::instance().purge();
    RequestOnce(&CRidazAvor::OnDelayMemoryClear, kBeforeClearing);
}

void CRidazAvor::hideBonusUI() {
    hideWinCoin();
    StopReel();
    ClearBettingLine();
    m_FreeSpinPanel->setVisible(false);
    m_AutoButton->setVisible(true);
    m_SpinButton->setVisible(true);
    // Two waits of half a second follow, one before the sample reels and one before showNormalUI,
    // so the normal mode returns about a second after the outro's notice.
    RequestOnce(&CRidazAvor::returnNormalUI, kBetweenScreens);
}

void CRidazAvor::returnNormalUI() {
    displaySampleReel();
    scheduleOnce(&CRidazAvor::showNormalUI, kBetweenScreens);
}

void CRidazAvor::showNormalUI() {
    m_BonusTotalShown = false;
    // The mode goes back before the kBonusEnd lock is lifted, because RunReel would treat a spin
    // in a bonus mode as a bonus spin.
    SetMode(NormalMode);
    DisplayBonusEnd();
    UnLockReel(kBonusEnd);
    scheduleOnce(&CRidazAvor::OnDelayMemoryClear, kBeforeClearing);
}

}  // namespace ridazavor

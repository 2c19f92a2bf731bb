// Two or more reels covered by one animal turn wild before the spin is scored, and a fairy's win is shown
// and counted on from the line pay a few seconds after it.
#include "titles/pinocchio/machine.h"

namespace pinocchio {

using namespace engine;

namespace {

constexpr int kOverlayDepth = slot::kReelsDepth + 1;
constexpr int kMultiplierDepth = 10;
// A row's multiplier stands over the fairy that won, a little below its centre.
constexpr Vec2 kOverTheFairy{0, -3};
// An animal wild stands as far below the cell it covers.
constexpr int kAnimalWildDrop = 3;
// Frames of the wild reels' show: the animals turn at the first, and the spin is scored at the second.
constexpr int kTurnFrame = 60;
constexpr int kScoreFrame = 131;

// Each animal's wild: its animation file, over the animal's own still frame.
constexpr std::pair<const char*, const char*> kAnimalWilds[]{
    {"icon_middle_cricket_wild.ccbi", "CIcon_cricket.png"},
    {"icon_middle_fox_wild.ccbi", "CIcon_fox.png"},
    {"icon_middle_cat_wild.ccbi", "CIcon_cat.png"},
    {"icon_middle_donkey_wild.ccbi", "CIcon_donkey.png"},
};

}  // namespace

void CPinocchio::BuildOverlays() {
    m_effectLayer = AddWindowLayer(kOverlayDepth);
    m_wildColumnLayer = AddWindowLayer(kOverlayDepth);
}

// Frame 60 turns the marked reels' cells into wilds under the animals' own; frame 131 ends the show.
bool CPinocchio::PlayWildIcon() {
    if (m_fixWildFrame <= 0) return false;
    ++m_fixWildFrame;
    if (m_fixWildFrame == kTurnFrame) {
        PlayInstanceSound("fixWild.mp3");
        for (int reel = 0; reel < kReels; ++reel) {
            if (!m_fixedWildReel[reel]) continue;
            for (int row = 0; row < kRows; ++row) {
                const Cell cell{reel, row};
                const int symbol = m_Window[cell];
                if (isAnimal(symbol)) {
                    Ref<CSlotIcon>& wild = m_animalWilds[reel][row][symbol - Cricket];
                    if (!wild) {
                        const auto& [scene, still] = kAnimalWilds[symbol - Cricket];
                        wild = MakeIcon(scene, still, PinocchioWild);
                    }
                    if (wild->parent() != m_effectLayer) {
                        reelIconSetting(*wild, *m_effectLayer, cell, kAnimalWildDrop);
                    }
                    wild->setVisible(true);
                    wild->StartIncreaseAnimation();
                }
                m_Held.holdOverlaid(cell, PinocchioWild);
            }
        }
        m_Window = m_Held.over(m_Window);
        RedisplayReel();
    }
    if (m_fixWildFrame < kScoreFrame) return true;
    m_fixWildBusy = false;
    m_fixWildFrame = 0;
    return false;
}

// The fairies that won play, and their rows' multipliers spin in over them.
void CPinocchio::ShowMultiplied() {
    PlayInstanceSound("fairyMulti.mp3");
    for (int row = 0; row < kRows; ++row) {
        bool shown = false;
        for (int reel = 0; reel < kReels; ++reel) {
            const Cell cell{reel, row};
            if (m_Window[cell] != Fairy || !IsHit(cell)) continue;
            if (CSlotIcon* icon = IconAt(cell)) {
                icon->setOpacity(kOpaque);
                icon->StartAnimationOnce();
            }
            if (shown) continue;
            shown = true;
            // On the effects layer, under the texts and the win, until the next spin clears it.
            Sprite* image =
                m_effectLayer->addAt(Sprite::create(Path(format("extra/x%d.png", m_rowMultiplier[row]))),
                                     m_Layout.cellInWindow(cell) + kOverTheFairy, kMultiplierDepth);
            image->setScale(0.2f);
            image->setVisible(false);
            image->runAction(sequence(delay(1), spawn(show(), rotateBy(0.3f, 1800), scaleTo(0.3f, 1)),
                                      delay(0.3f), scaleTo(0.1f, 0.5f)));
        }
    }
}

void CPinocchio::ShowMultipliedMoneyIncreasing() {
    m_WinCounter->setVisible(true);
    CountUpExtra(m_lineWin, m_fairyExtraWin);
}

// The multipliers stay on show until the effects are cleared.
void CPinocchio::afterMultiplyAnimation() {
    m_multiplyBusy = false;
    EndSettlement(m_LastWin);
}

void CPinocchio::ClearEffects() { m_effectLayer->removeAllChildren(); }

}  // namespace pinocchio

// Reels full of fruit: three or four are held for a respin, and five pay a prize of their own.
#include "titles/zorudezudadi/machine.h"

namespace zorudezudadi {

using namespace engine;

namespace {

enum Depth { kFruitFrame = 4, kSuperFruit, kAllFruits = 12 };
constexpr int kSuperFruitFrames = 18;

}  // namespace

void CZorudEzudadi::BuildFruitEffects() {
    const auto hidden = [this](const char* picture, Vec2 position, int z) {
        Sprite* sprite = m_MachineLayer->addAt(Sprite::create(Path(picture)), position, z);
        sprite->setVisible(false);
        return sprite;
    };
    for (int reel = 0; reel < kReels; ++reel) {
        const Vec2 centre = m_Layout.reelBox(reel).center();
        m_Reels[reel].frame = hidden("icon_sf_back.png", centre, kFruitFrame);
        m_Reels[reel].superFruit = hidden("superfruits/icon_sf_01.png", centre, kSuperFruit);
    }
    m_AllFruits = hidden("callf_effect.png", m_Layout.window.center(), kAllFruits);
}

void CZorudEzudadi::SetRespin(bool on) {
    if (on == std::exchange(m_IsRespin, on)) return;
    // Free spins and events go on by themselves.
    if (IsPaidSpin() && on) HoldAutoPlay(AutoPlay::On);
    if (IsPaidSpin() && !on) RestoreAutoPlay(Restore::UnlessTurnedOff);
    CheckButtonStatus();
    if (on) PlayInstanceSound("fruitsLine.mp3");
    for (int reel = 0; reel < kReels; ++reel)
        on&& IsFruit(reel) != FruitReel::None ? OnFruit(reel) : OffFruit(reel);
}

void CZorudEzudadi::RespinDisplayReel(Stops stops, Offsets offsets) {
    for (int reel = 0; reel < kReels; ++reel) {
        if (!m_Reels[reel].heldStop) continue;
        stops[reel] = *m_Reels[reel].heldStop;
        offsets[reel] = 0;
    }
    CSlotBase::DisplayReel(stops, offsets);
}

void CZorudEzudadi::OnFruit(int reel) {
    m_Reels[reel].heldStop = m_ReelPos[reel];
    Sprite* frame = m_Reels[reel].frame;
    frame->setScale(1, 0);
    frame->runAction(sequence(show(), scaleTo(0.5f, 1)));
}

void CZorudEzudadi::OffFruit(int reel) {
    m_Reels[reel].heldStop.reset();
    for (Sprite* sprite : {m_Reels[reel].frame, m_Reels[reel].superFruit}) {
        sprite->stopAllActions();
        sprite->setVisible(false);
    }
}

void CZorudEzudadi::RunSuperFruit(int reel) {
    SpriteFrames frames;
    for (int i = 1; i <= kSuperFruitFrames; ++i)
        frames.push_back(SpriteFrame::create(Path(format("superfruits/icon_sf_%02d.png", i))));
    m_Reels[reel].superFruit->runAction(sequence(delay(0.3f), show(), animate(frames, 0.1f)));
}

// A respin that they end has let its reels go; the one they would have started holds its super fruits'
// reels in their frames too.
void CZorudEzudadi::ShowAllFruits(bool holdsEveryReel) {
    CountFeature("all_fruits");
    // No line is drawn, but what won along one stays lit with the fruit.
    m_WinLines.clear();
    std::ranges::copy(m_Window.find(kFruits), std::back_inserter(m_HitList));
    std::ranges::copy(m_Window.find(SuperFruit), std::back_inserter(m_HitList));
    PlayInstanceSound("allFruits.mp3");
    m_AllFruits->runAction(sequence(show(), delay(2), scaleTo(0.7f, 1.2f), scaleTo(0.2f, 1)));
    for (int reel = 0; reel < kReels; ++reel) {
        const bool super = IsFruit(reel) == FruitReel::Super;
        if (!super || holdsEveryReel) OnFruit(reel);
        if (super) RunSuperFruit(reel);
    }
}

}  // namespace zorudezudadi

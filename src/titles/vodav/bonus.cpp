// Free spins: a card and a flower open them, and before each of the three two roses drop onto different
// cells of the reels as multi-wilds of x1 to x4 that lie there until the next drop.
#include "titles/vodav/machine.h"

namespace vodav {

using namespace engine;

namespace {

constexpr int kDimDepth = slot::kOverCabinetDepth;
constexpr int kCardDepth = slot::kOverCabinetDepth + 1;
constexpr int kMarkerDepth =
    3;  // in the walk's layer: over its roses, wilds and flower, beneath the superwilds
constexpr float kFrame = 0.05f;
constexpr float kFlowerFrame = 0.15f;
constexpr int kFlowerFrames = 24;
constexpr int kRoseFrames = 10;
constexpr float kRoseLift = 30;
constexpr int kDropFrames = 18;      // 0.3 s between the two roses, and from each to its sound
constexpr float kBaseGameAfter = 3;  // s, before the base game takes a spin again
constexpr float kTotalBelowCard = 36;

SpriteFrames framesOf(const CVodav& machine, const char* pattern, int first, int last) {
    SpriteFrames frames;
    for (int n = first; n <= last; ++n)
        frames.push_back(SpriteFrame::create(machine.Path(format(pattern, n))));
    return frames;
}

}  // namespace

void CVodav::BuildBonus() {
    // The way in and out of the free spins stands in the middle of the whole screen, whose black hides the
    // frame and the console as they change.
    const Rect screen{{}, slot::kScreen};
    const Vec2 centre = screen.center();
    m_RoseLayer = m_WalkLayer->addChild(Node::create(), kMarkerDepth);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            Sprite* marker = m_RoseMarker[reel][row] = m_RoseLayer->addAt(
                Sprite::create(Path("rose_scatter_fix_06.png")), m_Layout.cellInWindow({reel, row}));
            marker->setVisible(false);
        }
    }
    // The flower opens beneath the black that comes over the screen, at the card's back.
    m_BonusFlower =
        m_MachineLayer->addAt(Sprite::create(Path("bonus/bonus_flower_01.png")), centre, kDimDepth);
    m_BonusFlower->setScale(1.9f);
    m_BonusFlower->setVisible(false);
    m_DimLayer =
        m_MachineLayer->addAt(ColorLayer::create({0, 0, 0, 255}, screen.size()), screen.origin(), kDimDepth);
    m_DimLayer->setOpacity(0);
    m_BonusCard = m_MachineLayer->addAt(Sprite::create(Path("bonus/bonus_card.png")), {}, kCardDepth);
    const Size card = m_BonusCard->contentSize();
    m_CardHome = {screen.maxX() + card.width / 2, screen.maxY() + card.height / 2};
    m_BonusCard->setPosition(m_CardHome);
    m_BonusCard->setVisible(false);
    m_BonusResult = m_MachineLayer->addAt(Sprite::create(Path("bonus/bonus_result.png")), centre, kCardDepth);
    m_BonusResult->setVisible(false);
    m_RoseFall = framesOf(*this, "rose_%02d.png", 1, kRoseFrames / 2);
    m_RoseOpen = framesOf(*this, "rose_%02d.png", kRoseFrames / 2 + 1, kRoseFrames);
    m_FlowerOpen = framesOf(*this, "bonus/bonus_flower_%02d.png", 1, kFlowerFrames);
    m_FlowerOpen.push_back(m_FlowerOpen.front());
}

// Before a free spin: the roses of the last one go, two new ones drop, and the spin follows.
void CVodav::MakeBonusWild() {
    m_IsBonusWildStep = true;
    CountFeature("random_wild");
    ClearRandomWild();
    ClearWild();
    ClearBettingLine();
    DarkenReelColor();
    hideWinCoin();
    m_SpinState = slot::SpinState::Spinning;
    // The drops are timed, and go on under a popup; the free spin waits only for its close. Each rose falls
    // in a sequence of its own from this frame: the first on the next frame, the second 0.3 s in, and each
    // sounds 0.3 s after its fall was due.
    m_Steps.waitFrames(1).runsOn().then([this] { Randomwild(); }).runsOn();
    m_Steps.waitFrames(kDropFrames - 1).runsOn();
    m_Steps
        .then([this] {
            PlayWildRoseSound();
            Randomwild();
        })
        .runsOn();
    m_Steps.waitFrames(kDropFrames).runsOn().then([this] { PlayWildRoseSound(); }).runsOn();
    // The reels stay grey until the spin takes them away.
    m_Steps.timed(2 - 0.3f * kRandomWilds, [this] { ModifyReelStatus(); });
}

// A cell other than the payout cursor's takes one of x1 to x4, never x8; it counts as that multi-wild over
// whatever the reel brings there.
void CVodav::Randomwild() {
    Cell cell;
    do {
        const int reel = static_cast<int>(core::random().next() % kReels);
        cell = {reel, static_cast<int>(core::random().next() % kRows)};
    } while (cell == m_PayoutCursor);
    m_PayoutCursor = cell;
    const int value = randomWildValue(DrawRoseValue());
    m_RandomWildValue[cell.reel][cell.row] = value;
    m_Window[cell] = value;
    m_Held.hold(cell, value, multiplierOf(value));

    // It comes in from a screen's width to the right and a screen's height above its cell, off the screen.
    const Vec2 centre = m_Layout.cellInWindow(cell);
    Sprite* rose = m_RandomWild[cell.reel][cell.row] = m_RandomWildLayer->addAt(
        Sprite::create(Path("rose_01.png")), centre + Vec2{slot::kScreen.width, slot::kScreen.height});
    const SpriteFrames wild{SpriteFrame::create(Path(GetWildIcon(value)))};
    rose->runAction(sequence(spawn(moveTo(0.3f, centre + Vec2{0, kRoseLift}), animate(m_RoseFall, kFrame)),
                             animate(m_RoseOpen, kFrame), spawn(animate(wild, 0.1f), moveTo(0.1f, centre))));
    Sprite* marker = m_RoseMarker[cell.reel][cell.row];
    marker->setScale(1);
    marker->runAction(sequence(delay(1), show(), scaleTo(0.2f, 1.2f), scaleTo(0.2f, 1)));
}

void CVodav::ClearRandomWild() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            if (Sprite* rose = std::exchange(m_RandomWild[reel][row], nullptr)) rose->removeFromParent();
            m_RoseMarker[reel][row]->stopAllActions();
            m_RoseMarker[reel][row]->setVisible(false);
            if (m_RandomWildValue[reel][row] != 0) m_Held.release({reel, row});
            m_RandomWildValue[reel][row] = 0;
        }
    }
}

void CVodav::PlayWildRoseSound() { PlayInstanceSound("RoseRam.mp3"); }

// The card drops into the middle of the screen and a flower opens behind it while all goes black; then the
// bonus screen.
void CVodav::DisplayEnterBonusMode() {
    LockControls(true);
    PlayBackgroundMusic("Bgm_bonus.mp3");
    m_BonusCard->stopAllActions();
    m_BonusCard->setOpacity(kOpaque);
    m_BonusCard->setVisible(true);
    m_BonusCard->runAction(ease(Ease::BounceOut, moveTo(0.3f, Rect{{}, slot::kScreen}.center())));
    m_BonusFlower->setVisible(true);
    m_BonusFlower->runAction(sequence(delay(0.3f), animate(m_FlowerOpen, kFlowerFrame)));
    m_DimLayer->runAction(sequence(delay(0.3f), fadeIn(2.4f)));
    // Timed, under a popup too; the first drop waits for its close.
    m_Steps.timed(4, [this] { ChangeBackGround(); }).timed(3, [this] { BonusDisplayEnd(); });
}

void CVodav::ChangeBackGround() {
    ClearWild();
    UpdateReelArrayFake();
    m_BonusFlower->setVisible(false);
    CSlotBase::DisplayEnterBonusMode();
    m_BgFront->setImage(Path("bonus/bg_front_bonus.png"));
    m_BgMenu->setImage(Path("bonus/bg_menu_bonus.png"));
    m_DimLayer->runAction(fadeTo(2, 0));
    m_BonusCard->runAction(sequence(fadeOut(2), moveTo(0.1f, m_CardHome), hide()));
    CMiscFunc::PurgeMemoryLite();
}

// The drop before the first free spin comes next.
void CVodav::BonusDisplayEnd() {
    LockControls(false);
    m_BaseAward = 0;
    ModifyReelStatus();
}

// After the last free spin's result, with what it won already credited.
void CVodav::DisplayBonusEnd() {
    SettleWin();
    core::sound().StopBackGroundMusic();
    PlayInstanceSound("Sound_bonus_end.mp3");
    EndFreeSpins(AutoPlay::AsItWas);  // auto-play comes back with the base game
    m_BonusResult->stopAllActions();
    m_BonusResult->setOpacity(kOpaque);
    m_BonusResult->setVisible(true);
    hideWinCoin();  // the card's total holds the last spin's win
    const Rect card = m_BonusResult->boundingBox();
    ShowCardTotal(std::exchange(m_FreeSpinWin, 0), {card.center().x, card.y - kTotalBelowCard}, 3, 1);
    m_DimLayer->runAction(fadeIn(2));
    m_Steps.timed(2, [this] { ChangeBackBonus(); }).timed(1, [this] { BonusEnd(); });
}

void CVodav::ChangeBackBonus() {
    m_KeepsSubSprites = false;
    UpdateReelArrayFake();
    m_BgFront->setImage(Path("bg_front.png"));
    m_BgMenu->setImage(Path("bg_menu.png"));
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, false);
    CSlotBase::DisplayBonusEnd();
    m_DimLayer->runAction(fadeTo(2, 0));
    m_BonusResult->runAction(sequence(fadeOut(2), hide()));
}

// The last drop's roses and the last walk's multipliers go, and auto-play is as the player had it before the
// free spins. The spin ends here, a second early as one without an award does, but the machine takes no
// spin, tapped or automatic, for three seconds; then auto-play's comes in that same frame.
void CVodav::BonusEnd() {
    PlayBackgroundMusic("Bgm.mp3");
    CMiscFunc::PurgeMemoryLite();
    ClearRandomWild();
    ClearWild();
    RestoreAutoPlay();
    CheckButtonStatus();
    m_BaseAward = m_MultiExtra = 0;
    const std::int64_t ended = std::max<std::int64_t>(slot::nowMs() - kHasteAfterMultipliers, 1);
    after(kBaseGameAfter, [this, ended] {
        EndSpin();
        m_LastStopTime = ended;
        // The frame's driver has looked already, and found the machine busy: its automatic start is now.
        if (m_IsAuto && TakesNextSpin()) RunReel();
    });
}

}  // namespace vodav

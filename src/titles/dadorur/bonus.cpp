// Free spins: two doors close over the reels, fifteen sevens drop in, and each winning free spin lights one
// of six fires, which raise an all-wins bonus of one, two and then three times the spin's win.
#include "hud/game_top.h"
#include "hud/super_free_spin.h"
#include "slot/win_plate.h"
#include "titles/dadorur/machine.h"

namespace dadorur {

using namespace engine;

namespace {

constexpr int kBonusDepth = 1;
constexpr int kDoorDepth = slot::kOverCabinetDepth;
constexpr int kBarDepth = kDoorDepth;  // made after the doors, the bars and the count rise over them shut
constexpr float kDoorSeconds = 2;
constexpr float kDropSeconds = 0.3f;
constexpr float kFirstSpinAfter = 5;
constexpr int kFlarePictures = 4;
constexpr int kFirePictures = 9;
constexpr float kFireFrameSeconds = 0.1f;
constexpr float kBarSlideSeconds = 0.4f;
constexpr float kPayoutEffectY = 170;
constexpr float kPayoutBelowCentre = 88;
// A seven's dust rises at its foot, a little to its right.
constexpr engine::Vec2 kDustOffset{2, -17};

}  // namespace

void CDadorur::BuildBonus() {
    const Size screen = slot::kScreen;
    m_BonusBg =
        m_MachineLayer->addAt(Sprite::create(Path("bonus/bg_bonus.png")), screen.center(), kBonusDepth);
    m_BonusBg->setVisible(false);
    for (int side = 0; side < 2; ++side) {
        Sprite* door = m_Doors[side] = m_MachineLayer->addAt(
            Sprite::create(Path(format("bonus/bonus_door_0%d.png", side + 1))), {}, kDoorDepth);
        const float half = door->contentSize().width / 2;
        door->setPosition({side == 0 ? -half : screen.width + half, screen.height / 2});
    }
    // The title reads over the light between the doors.
    m_DoorLight = m_MachineLayer->addAt(Sprite::create(Path("bonus/bonus_door_light.png")), screen.center(),
                                        kDoorDepth + 1);
    m_DoorLight->setVisible(false);
    m_BonusText =
        m_MachineLayer->addAt(Sprite::create(Path("bonus/bonus_text.png")), screen.center(), kDoorDepth + 1);
    m_BonusText->setVisible(false);
    m_FireBar = m_MachineLayer->addAt(Sprite::create(Path("bonus/bonus_bg.png")),
                                      m_Layout.box("fireBar").center(), kBarDepth);
    m_FireBar->setVisible(false);
    const Size bar = m_FireBar->contentSize();
    // Two fires for each level, and the level's number beside them once they are lit.
    constexpr float kSubNumberX[kAllWinsLevels]{87, 181, 277};
    constexpr float kFireX[2]{-67, -37};
    for (int fire = 0; fire < kFires; ++fire) {
        Sprite* flame = m_Fires[fire] =
            m_FireBar->addAt(Sprite::create(Path("bonus/bonus_eff_fire_01.png")),
                             {kSubNumberX[fire / 2] + kFireX[fire % 2], bar.height / 2});
        flame->setVisible(false);
    }
    for (int level = 0; level < kAllWinsLevels; ++level) {
        m_BonusSubNumbers[level] =
            m_FireBar->addAt(Sprite::create(Path(format("bonus/bonus_sub_num_0%d.png", level + 1))),
                             {kSubNumberX[level], bar.height / 2}, 1);
        m_BonusSubNumbers[level]->setVisible(false);
        m_BonusNumbers[level] = m_MachineLayer->addAt(
            Sprite::create(Path(format("bonus/bonus_num_0%d.png", level + 1))), screen.center(), kDoorDepth);
        m_BonusNumbers[level]->setVisible(false);
    }
    m_PayoutEffect = m_MachineLayer->addAt(Sprite::create(Path("bonus/bonus_eff_payout.png")),
                                           {screen.width / 2, kPayoutEffectY}, kDoorDepth + 1);
    m_PayoutEffect->setVisible(false);
    m_CounterBg = m_MachineLayer->addAt(Sprite::create(Path("bonus/bonus_freespin_bg.png")), {}, kBarDepth);
    m_CounterBg->setVisible(false);
    // The count's digits and label stand in screen points.
    m_CountLayer = m_MachineLayer->addAt(Node::create(), {}, kBarDepth + 1);
    m_CountLayer->setVisible(false);
    // Clipped to the window as they drop in.
    const Rect window = m_Layout.window;
    m_DropLayer = m_MachineLayer->addAt(ClipRectNode::create({0, 0, window.width, window.height}),
                                        window.origin(), slot::kReelsDepth + 1);
    // At the screen's centre; the free spins' total stands over its lower part.
    m_Congratulation =
        m_MachineLayer->addAt(Sprite::create(Path("bonus/bonus_cong.png")), screen.center(), kDoorDepth);
    m_Congratulation->setVisible(false);
    m_PayoutCounter = AddNumber(*m_MachineLayer, "payout_num",
                                {screen.width / 2, screen.height / 2 - kPayoutBelowCentre}, kDoorDepth + 1);
    m_PayoutCounter->setVisible(false);
    CWinPlate::placeUnder(*m_PayoutCounter);  // the total reads over the reels as the win counter's does
}

void CDadorur::AwardBonus(int scatters) {
    m_FreeSpinAwarded = true;
    m_FireCount = 0;
    m_FreeSpinWin = m_LastWin;  // the total at the end counts the spin that won them
    AwardFreeSpins(scatters == kScattersToTrigger ? kFreeSpinsForThree : kFreeSpinsForMore);
}

// The doors close in two seconds, stand a second and open again; behind them the bonus takes the screen.
void CDadorur::DisplayEnterBonusMode() {
    // What the spin won is credited by its own steps, a multipliers' count after the doors have begun to
    // close.
    ShowBonusMode();
    // The buttons stand, locked, until the doors have closed over them.
    m_SpinButton->setVisible(true);
    m_AutoButton->setVisible(true);
    LockControls(true);
    PlayBackgroundMusic("bonus_bg.mp3");
    PlayInstanceSound("opendoor.mp3");
    hideWinCoin();
    ClearBettingLine();
    const float width = slot::kScreen.width;
    for (int side = 0; side < 2; ++side) {
        Sprite* door = m_Doors[side];
        const float half = door->contentSize().width / 2;
        const Vec2 out = door->position();
        const Vec2 closed{side == 0 ? width / 2 - half : width / 2 + half, out.y};
        door->runAction(sequence(ease(Ease::SineIn, moveTo(kDoorSeconds, closed)), delay(1),
                                 ease(Ease::SineIn, moveTo(kDoorSeconds, out))));
    }
    m_BonusText->setScale(0.1f);
    m_BonusText->runAction(
        sequence(delay(kDoorSeconds), show(), spawn(scaleTo(kDoorSeconds, 1), fadeIn(kDoorSeconds))));
    // Light shows through the closed doors as they part.
    constexpr float kLightAfter = 3;
    constexpr float kLightStretch = 24;
    m_DoorLight->setScale(1);
    m_DoorLight->runAction(sequence(delay(kLightAfter), show(), scaleTo(1, kLightStretch, 1), hide()));
    // Timed with the doors, under a popup too; only the first free spin waits for its close.
    m_Steps.timed(kDoorSeconds, [this] { EnterbonusGame(); }).timed(kDoorSeconds, [this] {
        DisplayBonusReel();
    });
    m_Steps.timed(kFirstSpinAfter, [this] { LockControls(false); });
}

// The fires and the count stand in the place of the bet texts and the buttons.
void CDadorur::EnterbonusGame() {
    m_LineBetText->setVisible(false);
    m_TotalBetText->setVisible(false);
    m_SpinButton->setVisible(false);
    m_AutoButton->setVisible(false);
    m_BonusBg->setVisible(true);
    m_CountLayer->setVisible(true);
    SlideBar(*m_FireBar, true);
    SlideBar(*m_CounterBg, true);
    DisplayBonusCount(m_FreeSpinLeft, false);
    ClearReel();
    ClearBonusReel();
}

// Fifteen sevens drop into the window, row by row, each raising dust where it lands.
void CDadorur::DisplayBonusReel() {
    DisplayBonusCount(m_FreeSpinLeft, false);
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const Vec2 cell = m_Layout.cellInWindow({reel, row});
            const Ref<CSlotIcon> seven = CreateNewIconById(Sevens);
            seven->setPosition(cell - seven->contentSize().center() + Vec2{0, slot::kScreen.height * 2});
            const float after = 0.05f * reel + 0.2f * (row + 1);
            seven->runAction(
                sequence(delay(after), moveTo(kDropSeconds, cell - seven->contentSize().center())));
            m_DropLayer->addChild(seven);
            Sprite* dust =
                m_DropLayer->addAt(Sprite::create(Path("bonus/bonus_eff_dust.png")), cell + kDustOffset);
            dust->setScale(0.4f);
            dust->setVisible(false);
            dust->runAction(
                sequence(delay(after + kDropSeconds), show(), spawn(scaleTo(0.5f, 1), fadeOut(0.5f))));
        }
    }
    CMiscFunc::PurgeMemoryLite();
}

void CDadorur::ClearBonusReel() { m_DropLayer->removeAllChildren(); }

// The bars rise from below the screen to their places, and sink back at the end: the fire bar against the
// screen's left edge, the counter 9 in from the right edge and 3 up. The fire bar stands at its layout box's
// height, not 15 below its half height: our picture has no margin beneath its rim for the screen to cut.
void CDadorur::SlideBar(Sprite& bar, bool in) {
    const Size size = bar.contentSize();
    constexpr float kCounterIn = 9;
    constexpr float kCounterUp = 3;
    const Vec2 place = &bar == m_FireBar ? Vec2{size.width / 2, m_Layout.box("fireBar").center().y}
                                         : Vec2{slot::kScreen.width - size.width / 2 - kCounterIn,
                                                size.height / 2 + kCounterUp};
    const Vec2 below{place.x, -size.height / 2};
    bar.stopAllActions();
    if (in) {
        bar.setPosition(below);
        bar.setVisible(true);
        bar.runAction(moveTo(kBarSlideSeconds, place));
    } else {
        bar.runAction(sequence(moveTo(kBarSlideSeconds, below), hide()));
    }
}

// One digit or two, and the label for one spin or several.
void CDadorur::DisplayBonusCount(int count, bool) {
    m_CountLayer->removeAllChildren();
    if (!m_FreeSpinMode || count < 0) return;
    const std::string digits = std::to_string(count);
    // The digits' places from the screen's right edge: one digit beside the label for one spin or none,
    // or beside that for several; two digits further left, a digit's width apart.
    constexpr float kDigitY = 40;
    const float right = slot::kScreen.width;
    const float firstX = digits.size() > 1 ? right - 264 : count <= 1 ? right - 244 : right - 260;
    constexpr float kDigitStep = 24;
    // A second digit, and the first as the free spins are won, come up after the doors have closed.
    constexpr float kDigitAfter = 2;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        Sprite* digit =
            m_CountLayer->addAt(Sprite::create(Path(format("bonus/num_freespin_%c.png", digits[i]))),
                                {firstX + static_cast<float>(i) * kDigitStep, kDigitY}, i == 0 ? 0 : 1);
        if (i > 0 || m_FreeSpinAwarded) {
            digit->setVisible(false);
            digit->runAction(sequence(delay(kDigitAfter), show()));
        }
    }
    // The label stands 15 from the right edge, its foot 5 up. It names one spin or several for any count, ten
    // too: kept from the last spins of the bonus before, it would read FREE SPIN beside 10.
    Sprite* label = m_CountLayer->addChild(
        Sprite::create(Path(count <= 1 ? "bonus/bonus_freespin_01.png" : "bonus/bonus_freespin_02.png")), 1);
    const Size size = label->contentSize();
    constexpr float kLabelIn = 15;
    constexpr float kLabelUp = 5;
    label->setPosition({right - kLabelIn - size.width / 2, size.height / 2 + kLabelUp});
}

void CDadorur::DisplayBonusFire(int n) {
    if (n < 0 || n >= kFires) return;
    PlayInstanceSound("fireOn.mp3");
    Sprite* fire = m_Fires[n];
    fire->setVisible(true);
    // It flares up through its first pictures once, and burns on in the others.
    SpriteFrames flare, burn;
    for (int picture = 1; picture <= kFirePictures; ++picture) {
        (picture <= kFlarePictures ? flare : burn)
            .push_back(SpriteFrame::create(Path(format("bonus/bonus_eff_fire_%02d.png", picture))));
    }
    fire->stopAllActions();
    fire->runAction(sequence(animate(std::move(flare), kFireFrameSeconds),
                             repeatForever(animate(std::move(burn), kFireFrameSeconds))));
}

// The free spin's win step, on its time under a popup too: its win goes into the balance, and from the second
// winning free spin the all-wins bonus shows, the spin's win once more, twice from the fourth, three times
// from the sixth.
void CDadorur::DisplayBonusWinMoney() {
    const Money win = m_LastWin - m_BonusWin;
    m_Steps
        .then([this, win] {
            SettleWin();
            if (m_BonusWin <= 0) return;
            if (m_AllWins) std::exchange(m_AllWins, nullptr)->removeFromParent();
            // From the eighth winning spin on the bonus stays at its top, and its banner is not shown again.
            constexpr int kLastBanner = 7;
            if (m_FireCount <= kLastBanner) {
                const int factor = allWinsFactor(m_FireCount);
                m_AllWins =
                    m_MachineLayer->addAt(Sprite::create(Path(format("bonus/allwins_0%d.png", factor + 1))),
                                          slot::kScreen.center(), kDoorDepth);
            }
            DisplayAllWinsLevel(std::min(m_FireCount / 2 - 1, kAllWinsLevels - 1));
            PlayInstanceSound("fireOn.mp3");
            m_WinCounter->setVisible(true);
            m_WinCounter->StartIncreaseAnimation(win, m_BonusWin, false, 0.02f);
        })
        .runsOn();
}

// The payout flashes, and the level's number pops at the centre and flies to its place on the bar.
void CDadorur::DisplayAllWinsLevel(int level) {
    m_PayoutEffect->stopAllActions();
    m_PayoutEffect->setScale(1);
    m_PayoutEffect->setOpacity(255);
    m_PayoutEffect->runAction(
        sequence(show(), spawn(scaleTo(0.8f, 1.9f, 1), fadeOut(0.8f)), scaleTo(0.4f, 1)));
    constexpr float kSubNumberAfter = 1.5f;
    m_BonusSubNumbers[level]->runAction(sequence(delay(kSubNumberAfter), show()));
    Sprite* number = m_BonusNumbers[level];
    const Vec2 place = m_MachineLayer->convertToNodeSpace(
        m_FireBar->convertToWorldSpace(m_BonusSubNumbers[level]->position()));
    number->stopAllActions();
    number->setPosition(slot::kScreen.center());
    number->setScale(1);
    number->setVisible(true);
    number->runAction(sequence(scaleTo(0.1f, 0.3f), scaleTo(0.4f, 1),
                               spawn(scaleTo(0.5f, 0.25f), moveTo(0.5f, place)), hide()));
}

void CDadorur::DisplayBonusEnd() {
    PlayInstanceSound("bonusResult.mp3");
    PlayBackgroundMusic("bg.mp3");
    hideWinCoin();
    if (m_AllWins) m_AllWins->setVisible(false);
    EndFreeSpins();
    m_CountLayer->removeAllChildren();
    m_CountLayer->setVisible(false);
    m_DoorLight->runAction(scaleTo(kBarSlideSeconds, 1));
    SlideBar(*m_CounterBg, false);
    SlideBar(*m_FireBar, false);
    for (Sprite* fire : m_Fires) {
        fire->stopAllActions();
        fire->setVisible(false);
    }
    for (int level = 0; level < kAllWinsLevels; ++level) {
        for (Sprite* number : {m_BonusNumbers[level], m_BonusSubNumbers[level]}) {
            number->stopAllActions();
            number->setVisible(false);
        }
    }
    m_BonusBg->setVisible(false);
    m_SpinButton->setVisible(true);  // in the counter's place while the total shows
    m_AutoButton->setVisible(true);
    ShowEventBadge();  // a granted event's, with them
    m_LineBetText->setVisible(true);
    m_TotalBetText->setVisible(true);
    m_FireCount = 0;
    // The buttons come back live at once, auto-play as it was before the free spins; the spin button too,
    // though a tap on it is refused until the game goes on.
    CheckButtonStatus();
    if (!IsSuperFreeSpin() && !m_IsAuto && !m_TopBar->getOptionButtonState()) m_SpinButton->setEnabled(true);
    // The total stands for three seconds, under the big win's popup if it is one; the game goes on two
    // seconds in, once the popup has closed.
    constexpr float kTotalSeconds = 3;
    constexpr float kGoesOnAfter = 2;
    m_PayoutCounter->MakeMoneySprite(m_FreeSpinWin);
    for (Node* total : std::initializer_list<Node*>{m_Congratulation, m_PayoutCounter}) {
        total->setVisible(true);
        total->runAction(sequence(delay(kTotalSeconds), hide()));
    }
    const Money total = std::exchange(m_FreeSpinWin, 0);
    if (CheckBigHitMission(total) && !m_IsJackpotWin) ShareBigHit(total / m_LineBet);
    // The bonus's pictures that no longer show are let go.
    CMiscFunc::PurgeMemoryLite();
    const std::int64_t due = slot::nowMs() + static_cast<std::int64_t>(kGoesOnAfter * 1000);
    m_Steps.until([due] { return slot::nowMs() >= due; }).then([this] {
        CSlotBase::DisplayBonusEnd();
        // Auto-play goes on in that frame, not the next.
        if (m_IsAuto && TakesNextSpin()) RunReel();
    });
}

}  // namespace dadorur

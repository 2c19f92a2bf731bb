// Seven free spins on their own strips. Each spin's win goes into the pot, each full vampire reel adds its
// multiplier to the entire multiplier, and at the end the pot is multiplied by that once it is 2 or more. The
// bonus is reported and paid once, then.
#include "titles/davuvoridor/machine.h"

#include "core/resource_manager.h"
#include "engine/director.h"
#include "engine/sprite_frame.h"
#include "slot/popup_wait.h"
#include "slot/utils.h"

namespace davuvoridor {

namespace {

constexpr float kDigitsInset = 6;  // from either side of their box

constexpr int kScatterShow = 2000;  // ms, asked once a frame: the intro comes on the first frame past it
constexpr engine::Vec2 kIntroAt{slot::kScreen.width / 2, 315};
constexpr float kAfterIntro = 1;
// The intro's end is told by its notice, whose frame the second after it counts as its first.
constexpr float kNoticeFrame = engine::kFrameSeconds;
constexpr int kRestBeforeEnd = 2000;  // ms after the last free spin's stop
// ms more when the last free spin adds to the entire multiplier, and more again after a line win
constexpr int kEndHeldByEntire = 1000;
constexpr int kEndHeldByEntireWin = 500;
constexpr int kEndHeldByEntireWilds = 800;  // more again after the multiplier wilds' extra
constexpr int kBigWinRest = 1000;
constexpr float kBeforeEndScreen = 0.3f;
constexpr float kBeforeBaseReels = 1.2f;
constexpr float kBeforeTotal = 1;
constexpr float kBeforeMultiplier = 2;
constexpr float kMultiplierSound = 0.2f;
constexpr float kPictureStands = 2;
constexpr float kPictureFades = 0.9f;
constexpr float kAfterPicture = 0.5f;
constexpr float kBeforeClearing = 2;
// The pot's count, in frames from the spin's end.
constexpr int kPayoutShows = 10;
constexpr int kPotCounts = 71;
// The entire multiplier's show, in frames; it starts later after a spin without a line win.
constexpr int kEntireStartWithWin = 1;
constexpr int kEntireStartWithoutWin = 100;
constexpr int kEntireStacks = 130;
constexpr int kEntireEffects = 170;
constexpr int kEntireShown = 290;
constexpr int kEntireEnds = 301;
constexpr float kEntireSound = 0.4f;

}  // namespace

void CDavuvorIdorBonusIn::onDelayExit() {
    stop();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    for (const char* picture :
         {"CIcon_Scatter_01.png", "CIcon_Scatter_02.png", "CIcon_Scatter_font.png", "CIcon_Scatter_font2.png",
          "Main_01.png", "Main_02.png", "Main_03.png", "Main_05.png", "Main_06.png", "Main_07.png",
          "Main_08.png", "Main_13.png", "Main_14.png"})
        frames.removeFrame(ResourceManager::applyResourcePath(std::string("davuvoridor/bonus/") + picture));
}

void CDavuvorIdor::GoToBonusGame() {
    // The bonus opens beneath a popup, its wait before the scatters' show too. It is looked for in the
    // frame's own work, where a count ends: a payout that came last, after that work, is seen on the next
    // frame, and the wait counts from there.
    const bool payoutLast = m_LineDisplayTime == slot::nowMs();
    m_Steps.waitFrames(payoutLast ? 1 : 0).runsOn().then([this] { m_StageClock = slot::nowMs(); }).runsOn();
    m_Steps.until([this] { return IsBonusDue(m_StageClock); })
        .runsOn()
        .then([this] { ProcessStartBonusGame(); })
        .runsOn();
    m_Steps.until([this] { return slot::nowMs() - m_StageClock > kScatterShow; })
        .runsOn()
        .then([this] { createBonusOpening(); })
        .runsOn();
    m_Steps.until([this] { return m_BonusIntro->hasEnded(); })
        .runsOn()
        .then([this] { OnBonusInDone(); })
        .runsOn();
    m_Steps.wait(kAfterIntro - kNoticeFrame).runsOn().then([this] { ProcessStartBonusGame_3(); }).runsOn();
}

// The scatters play alone, to the bonus music, and auto-play is kept aside till the bonus is over; the pot
// starts empty.
void CDavuvorIdor::ProcessStartBonusGame() {
    m_StageClock = slot::nowMs();
    HoldAutoPlay(AutoPlay::Off);
    DisplayEnterBonusMode();
    displaySpinNum(
        kFreeSpins);  // the panel that this brings out tells the spins won, not the none still counted
    CleanVampireHitEffect();
    removeVampireHitEffect();
    removeAllWinEffect();
    m_EffectLow->removeAllChildren();
    m_EffectHigh->removeAllChildren();
    CSlotUtils::ChangeBackGroundMusic(Path("sound/" + Sound("bonus_bg")));
    hideWinCoin();
    StopReel();
    ClearBettingLine();
    playSpecificIcon(Scatter);
    m_BaseWin = 0;
    m_BonusPot = 0;
    m_EntireWin = 0;
    m_EntireMultiplier = 0;
    displayBonusPot(0);
}

// The symbols of one kind play on at full strength; the rest stand still and fade, the low ones almost away.
void CDavuvorIdor::playSpecificIcon(int id) {
    FadeAllBut(id, {Garlic, Stake, Bat, Coffin});
    for (const Cell cell : m_HitList) {
        if (CSlotIcon* lit = IconAt(cell)) lit->StartIncreaseAnimation(CSlotIcon::kLoopFrame);
    }
}

// The intro plays over the reels, which show vampires, wilds and jackpot symbols: across the middle of the
// screen, 315 up, a little left of and beneath the reels' own middle.
void CDavuvorIdor::createBonusOpening() {
    ShowDisplayStrips(kIntroStrips);
    m_BonusIntro->setPosition(m_BonusIntro->parent()->convertToNodeSpace(kIntroAt));
    m_IntroPlaying = true;
    m_BonusIntro->setVisible(true);
    m_BonusIntro->play();
}

// The intro has gone as it told of its end; the free spins come a second later, on the reels it played over.
void CDavuvorIdor::OnBonusInDone() {
    m_IntroPlaying = false;
    m_BonusIntro->stop();
    m_BonusIntro->setVisible(false);
    StopReel();
}

void CDavuvorIdor::ProcessStartBonusGame_3() {
    SoundBonusMulti();
    m_EntireMultiText->MakeMoneySprite(1);
    m_EntireMultiText->setVisible(true);
    // The pot was set to 0 as the scatters' show began, but shows only now, with the bonus console whose well
    // it stands in: on the base game's it would cover the total bet.
    m_BonusPotText->setVisible(true);
    modeChange_Setting(true);
    EnterFreeSpins(kFreeSpins);
    displaySpinNum(kFreeSpins);
}

void CDavuvorIdor::modeChange_Setting(bool bonus) {
    m_AutoButton->setVisible(!bonus);
    m_SpinButton->setVisible(!bonus);
    m_BgMenu->setImage(Path(bonus ? "bg_bonus_menu.png" : "bg_menu.png"));
    for (engine::Node* node :
         {static_cast<engine::Node*>(m_BetTouchArea), static_cast<engine::Node*>(m_LineBetText),
          static_cast<engine::Node*>(m_TotalBetText)}) {
        if (node) node->setVisible(!bonus);
    }
    if (!bonus) m_FreeSpinPanel->setVisible(false);
}

// Once a free spin's win is on the counter it moves into the pot, while the entire multiplier shows what
// the spin's full vampire reels have added; both go on under a big win's popup, which adds no rest of its
// own.
void CDavuvorIdor::AtCountEnd() {
    if (!m_FreeSpinMode) return;
    // The rest before the next free spin runs from the payout. A count of the multipliers' extra that ends
    // after the payout starts that time again as it ends; one that ends before it leaves it to the payout.
    if (m_Handovers.empty()) HoldEndByEntire();
    // The pot's count keeps frames of its own, which hold neither the next free spin nor a popup's rest.
    // The end of a multiplier's count comes in the frame's own work, which counts the pot on in the same
    // frame; the payout of a plain win comes after it, and the pot counts from the next.
    StartPotCount(!m_Handovers.empty());
    if (m_EntireMultiStep == 0) return;
    // A payout still to come keeps its time meanwhile.
    m_Steps
        .until([this] {
            PayoutWhenDue();
            return m_EntireMultiStep == 0;
        })
        .runsOn();
}

// A free spin whose multipliers' extra was all counted in before its payout rests from the payout, and the
// pot's count of what is left of its win starts again there.
void CDavuvorIdor::ShowPayoutResult2() {
    CSlotBaseHero::ShowPayoutResult2();
    if (!m_FreeSpinMode || !m_CountedBeforePayout) return;
    HoldEndByEntire();
    StartPotCount(false);
}

void CDavuvorIdor::StartPotCount(bool thisFrame) {
    unschedule("potStep");
    m_PotStep = m_BonusSpinWin > 0 ? 1 : 0;
    if (m_PotStep == 0) return;
    if (thisFrame) decreaseBonusWinMoney();
    schedule("potStep", 0, [this](float) {
        decreaseBonusWinMoney();
        if (m_PotStep == 0) unschedule("potStep");
    });
}

// The last free spin's entire multiplier holds the end a while from the payout, longer after a line win, the
// multiplier wilds' extra and a big win.
void CDavuvorIdor::HoldEndByEntire() {
    if (m_FreeSpinLeft > 0 || m_EntireMultiStep == 0) return;
    m_LastStopTime += kEndHeldByEntire;
    if (m_BaseWin > 0) {
        m_LastStopTime += kEndHeldByEntireWin + (m_MultiWin > 0 ? kEndHeldByEntireWilds : 0) +
                          (CheckBigHitMission(m_BaseWin + m_MultiWin) ? kBigWinRest : 0);
    }
}

// A count still under way as the next free spin scores ends at once, so that the pot shows its whole sum.
void CDavuvorIdor::FinishPotCount() {
    if (m_PotStep == 0) return;
    unschedule("potStep");
    m_PotStep = 0;
    m_BonusPayoutText->setVisible(false);
    displayBonusPot(m_BonusPot);
}

// The entire multiplier's show runs from the score, beside the spin's own.
void CDavuvorIdor::StartEntireMultiplier() {
    m_EntireMultiStep = m_BaseWin > 0 ? kEntireStartWithWin : kEntireStartWithoutWin;
    ProcessEntireMultiplier();  // its first frame is the score's
    schedule("entireMultiplier", 0, [this](float) {
        ProcessEntireMultiplier();
        if (m_EntireMultiStep == 0) unschedule("entireMultiplier");
    });
}

void CDavuvorIdor::decreaseBonusWinMoney() {
    if (m_PotStep < 1) return;
    ++m_PotStep;
    if (m_PotStep == kPayoutShows) DisplayBonusWinCoin(m_BonusSpinWin);
    if (m_PotStep < kPotCounts) return;
    const Money step = slot::leadingDigitStep(m_BonusSpinWin);
    m_BonusSpinWin -= step;
    m_PotShown += step;
    DisplayBonusWinCoin(m_BonusSpinWin);
    displayBonusPot(m_PotShown);
    if (m_BonusSpinWin > 0) return;
    m_BonusPayoutText->setVisible(false);
    m_PotStep = 0;
    displayBonusPot(m_BonusPot);
}

void CDavuvorIdor::ProcessEntireMultiplier() {
    if (m_EntireMultiStep < 1) return;
    const int frame = ++m_EntireMultiStep;
    if (frame == kEntireStacks) {
        RunFullReelEffects();
    } else if (frame == kEntireEffects) {
        after(kEntireSound, [this] { SoundBonusMulti(); });
        for (int reel = 0; reel < kReels; ++reel) {
            if (!m_FullVampireReel[reel]) continue;
            createEntireWinEffect(reel);
            RunEntireWinEffect(reel);
        }
    } else if (frame == kEntireShown) {
        SoundBonusMulti();
        m_EntireMultiText->MakeMoneySprite(m_EntireMultiplier);
    } else if (frame >= kEntireEnds) {
        m_EntireMultiStep = 0;
    }
}

void CDavuvorIdor::displayBonusPot(Money amount) {
    if (amount < 0) return;
    m_BonusPotText->MakeMoneySprite(amount);
    fitInto(*m_BonusPotText, "bonusPot");
}

void CDavuvorIdor::DisplayBonusWinCoin(Money amount) {
    if (amount <= 0) return;
    m_BonusPayoutText->MakeMoneySprite(amount);
    fitInto(*m_BonusPayoutText, "bonusPayout");
    m_BonusPayoutText->setVisible(true);
}

void CDavuvorIdor::fitInto(CVMMoneyObject& number, const char* box) const {
    const engine::Rect place = m_Layout.box(box);
    const auto width = static_cast<float>(number.rowWidth());
    const float centre = number.position().x + width * number.scale() / 2;  // where the digits are centred
    const float room = 2 * (std::min(centre - place.x, place.maxX() - centre) - kDigitsInset);
    number.setScaleWithAlign(width > room ? room / width : 1.0f);
}

void CDavuvorIdor::showBonusOutro() {
    // The rest after the last free spin is watched for beneath a popup too.
    m_Steps.until([this] { return slot::nowMs() - m_LastStopTime > kRestBeforeEnd && m_PotStep == 0; })
        .runsOn()
        .then([this] { GoToBonusGameEnd(); })
        .runsOn();
}

// The end's sound as the free spins end, and again with the closing screen.
void CDavuvorIdor::GoToBonusGameEnd() {
    CSlotUtils::StopBackGroundMusic();
    PlayInstanceSound(Sound("end_freespin"));
    CleanVampireHitEffect();
    removeVampireHitEffect();
    removeAllWinEffect();
    m_EffectLow->removeAllChildren();
    m_EffectHigh->removeAllChildren();
    ClearColorTranform(true, StackedWild, StackedWild, StackedWild);
    ClearBettingLine();
    m_HitList.clear();
    hideWinCoin();
    // Beneath a popup too, so that the end screen comes before the base game's reels.
    after(kBeforeBaseReels, [this] { ProcessEndBonusGame_2(); });
    m_Steps.wait(kBeforeEndScreen).runsOn().then([this] { ProcessEndBonusGame(); }).runsOn();
}

// The free spins are over: their displays go.
void CDavuvorIdor::ProcessEndBonusGame() {
    PlayInstanceSound(Sound("end_freespin"));
    hideWinCoin();
    m_BonusPotText->setVisible(false);
    m_EntireMultiText->setVisible(false);
    StopReel();
    // The closing screen on the next frame, as the end's state comes round.
    m_Steps.waitFrames(1).runsOn().then([this] { PrepareEndScreen(); }).runsOn();
}

// The closing picture, and the bonus's total decided: the pot, multiplied when the vampires gathered 2 or
// more. It is captured now, shown and paid when the wait is over.
void CDavuvorIdor::PrepareEndScreen() {
    m_Congratulations = m_PictureLayer->addAt(engine::Sprite::create(Path("bonus/congratulations.png")),
                                              m_Layout.box("congratulations").center(), kBannerDepth);
    const Money pot = TakeBankedWin();
    const bool multiplied = m_EntireMultiplier >= 2;
    if (pot > 0) {
        m_EntireWin = multiplied ? pot * m_EntireMultiplier - pot : 0;
        m_BonusTotal = pot + m_EntireWin;
        CaptureWin(m_BonusTotal);
        if (multiplied) CountFeature("multiplied_pot");
        after(kBeforeTotal, [this] { playYouWon(); });
    }
    // The count takes this frame as its first and pays on the frame it has reached the wait, which is longer
    // when the last free spin won big.
    PumpFor(bonusEndFrames(pot > 0, multiplied, pot > 0 && m_BigFreeSpin) + 1);
    m_Steps.then([this] { ShowTotals(); }).runsOn();
}

void CDavuvorIdor::ProcessEndBonusGame_2() {
    ClearReel();
    LeaveFreeSpins();
    ShowDisplayStrips(kInitialStrips);
    SetReelOpacity(kOpaque);
    CMiscFunc::PurgeMemoryLite();
    modeChange_Setting(false);
}

void CDavuvorIdor::playYouWon() {
    SetEndBonusMoney(m_BonusPot);
    m_CountUp = {.shown = m_BonusPot};
    if (m_EntireMultiplier >= 2) after(kBeforeMultiplier, [this] { playYouWon2(); });
}

// The multiplier's sign beside the total, and its extra counted in on the win counter.
void CDavuvorIdor::playYouWon2() {
    after(kMultiplierSound, [this] { SoundBonusMulti(); });
    // With the bonus's displays, over the closing picture; later than them, so over them too.
    m_EntireMultiSign =
        addAt(engine::Sprite::create(Path("x.png")), m_Layout.box("entireSign").center(), kBonusTextDepth);
    m_EntireEndMultiText->MakeMoneySprite(m_EntireMultiplier);
    m_EntireEndMultiText->setVisible(true);
    m_BonusTotalText->setVisible(false);
    DisplayWinMoney(m_CountUp.shown);
    m_EndMultiPump = m_EntireWin > 0;
    m_CountUp.add(m_EntireWin);
}

void CDavuvorIdor::clearWinMoneySprite() { hideWinCoin(); }

void CDavuvorIdor::SetEndBonusMoney(Money amount) {
    if (amount < 0) return;
    m_BonusTotalText->MakeMoneySprite(amount);
    m_BonusTotalText->setVisible(true);
}

// The total on the counter and in the chips, then the picture goes, and the base game is back.
void CDavuvorIdor::ShowTotals() {
    m_EndMultiPump = false;
    if (m_EntireMultiSign) m_EntireMultiSign->removeFromParent();
    m_EntireMultiSign = nullptr;
    m_EntireEndMultiText->setVisible(false);
    m_BonusTotalText->setVisible(false);
    if (m_BonusTotal > 0) {
        DisplayWinMoney(m_BonusTotal);
        SettleWin();
    }
    m_Congratulations->setOpacity(kOpaque);
    m_Congratulations->runAction(
        engine::sequence(engine::delay(kPictureStands),
                         engine::spawn(engine::scaleTo(kPictureFades, 1.5f), engine::fadeOut(kPictureFades)),
                         engine::removeSelf()));
    m_Congratulations = nullptr;
    after(kBeforeClearing, [this] { clearWinMoneySprite(); });
    // The picture's own time: a big win's popup over it takes that time up rather than adding to it.
    m_Steps
        .until(slot::dueFrom(engine::Director::instance().frameCount(),
                             kPictureStands + kPictureFades + kAfterPicture))
        .runsOn()
        .then([this] {
            m_BonusTotal = 0;
            m_EntireWin = 0;
            m_EntireMultiplier = 0;
            OnBonusOutDone();
        })
        .runsOn();
}

}  // namespace davuvoridor

// Three scatters: an intro in which Pinocchio turns wild on every reel, five free spins on strips of their
// own, and an outro back to the showcase.
#include "popups/counter.h"
#include "slot/free_spin_panel.h"
#include "slot/win_plate.h"
#include "titles/pinocchio/machine.h"

namespace pinocchio {

using namespace engine;

namespace {

constexpr engine::Vec2 kBonusTotalFoot{480, 185};  // under the banner's ribbon
// The intro and the closing banner, over the win and the cabinet's lines.
constexpr int kBonusDepth = slot::kPanelDepth;
constexpr float kIntroTimeOut = 8;
constexpr float kColumnSeconds = 1.2f;
constexpr float kFreeSpinsAfterIntro = 8;
constexpr int kDimmedBonus = 50;
// The intro's wild Pinocchios stand a point below the cells they cover.
constexpr int kWildColumnDrop = 1;

// The reel on which the intro places its next column of wilds; it runs on for as long as the program does.
int s_wildColumn = 0;

class CPinocchioBonusIn : public CAniFileObserver {
public:
    static constexpr const char* kDoneNotice = "USER_SLOT_PINOCCHIO_BONUS_IN_DONE";

    CPinocchioBonusIn() : CAniFileObserver("pinocchio/", "bonus_in.ccbi", kDoneNotice) {
        setTimeline("bonus_in");
        setEndDelay(0);
        setTimeOut(kIntroTimeOut);
    }
};

}  // namespace

void CPinocchio::BuildBonus() {
    // The free-spin panel shows frames of its own sheet, its count too.
    CSlotFreeSpin& panel = *m_FreeSpinPanel;
    SpriteFrameCache::instance().addSheet(Path("bonus/freespin.plist"));
    panel.m_Background->setFrame("bonus_freespin_bg.png");
    panel.m_Background->removeChild(panel.m_Number);
    panel.m_Number = popups::addCounter(panel.m_Background, Path("bonus/freespin"),
                                        m_Layout.box("freeSpinNumber").center(), CVMMoneyObject::kPlain,
                                        CVMMoneyObject::kCenter, "num_freespin");
    panel.SetFreeSpin(panel.m_FreeSpinCount);
    m_bonusBackground = m_BgBack->addAt(Sprite::create(Path("bg_bonus.png")), {}, 0);
    m_bonusBackground->setAnchorPoint(kAnchorBottomLeft);
    m_bonusBackground->setVisible(false);
    // Centred on the screen: by its corner at the screen's, the banner would stand over the controls.
    m_bonusEndBanner =
        addAt(Sprite::create(Path("bonus/bonus_over.png")), slot::kScreen.center(), kBonusDepth);
    m_bonusEndBanner->setVisible(false);
    m_bonusEndTotal = AddNumber(*this, "payout_num", kBonusTotalFoot, kBonusDepth);
    m_bonusEndTotal->setVisible(false);
    m_bonusEndPlate = CWinPlate::placeUnder(*m_bonusEndTotal);
    m_bonusIntro = addAt(make<CPinocchioBonusIn>(), slot::kScreen.center(), kBonusDepth);
    m_bonusIntro->setVisible(false);
    // The wild columns count from the frame in which the intro's timeline ends.
    m_bonusIntro->setEndPlay([this] {
        m_bonusIntroEnded = true;
        m_bonusIntro->onEndPlay();
    });
}

// The opening or the bonus showcase, at stop 0 until the next spin.
void CPinocchio::ShowShowcase(bool bonus) {
    m_showStartStrips = !bonus;
    m_showBonusStartStrips = bonus;
    ClearBettingLine();
    hideWinCoin();
    ClearIconAnimations();
    m_Held.clear();
    m_HitList.clear();
    m_WinLines.clear();
    UpdateReelArray();
    m_ReelPos = {};
    RedisplayReel();
}

// The scatters play while the rest dims; the intro follows. The buttons stand until the bonus screen.
void CPinocchio::DisplayEnterBonusMode() {
    CSlotBase::DisplayEnterBonusMode();
    ShowSpinButtons(true);
    m_bonusTransition = true;
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            CSlotIcon* icon = IconAt({reel, row});
            if (!icon) continue;
            if (icon->m_Id == Scatter) {
                icon->setOpacity(kOpaque);
                icon->StartAnimationOnce();
            } else {
                icon->StopAnimation();
                icon->setOpacity(kDimmedBonus);
            }
        }
    }
    m_HitList.clear();
    // From here on the intro's steps are timed actions of the machine, which go on under a popup.
    m_Steps.wait(1.5f).runsOn().then([this] { StartBonusInAnimation(); }).runsOn();
    m_Steps.wait(1).runsOn().then([this] { ChangeToBonusMode(); }).runsOn();
    m_Steps.until([this] { return m_bonusIntroEnded || m_bonusIntro->hasEnded(); })
        .runsOn()
        .then([this] { EnterBonusEnded(); })
        .runsOn();
}

void CPinocchio::StartBonusInAnimation() {
    ClearEffects();
    PlayBackgroundMusic("bonus_bg.mp3");
    m_bonusIntroEnded = false;
    m_bonusIntro->setVisible(true);
    m_bonusIntro->play();
}

// The panel takes the buttons' place, reading "5 FREE SPINS" rather than the last bonus's caption.
void CPinocchio::ChangeToBonusMode() {
    m_bonusBackground->setVisible(true);
    ShowFreeSpinCount();
    ShowSpinButtons(false);
    ShowShowcase(true);
}

// A column of wild Pinocchios on each reel in turn, then the free spins.
void CPinocchio::EnterBonusEnded() {
    for (int column = 0; column < kReels; ++column) {
        m_Steps.wait(kColumnSeconds).runsOn().then([this] { ChangePinocchioToWild(); }).runsOn();
    }
    m_Steps.wait(kFreeSpinsAfterIntro - kReels * kColumnSeconds)
        .runsOn()
        .then([this] { AfterBonusEnded(); })
        .runsOn();
}

void CPinocchio::ChangePinocchioToWild() {
    const int reel = s_wildColumn;
    for (int row = 0; row < kRows; ++row) {
        Ref<CSlotIcon>& wild = m_wildColumns[reel][row];
        if (!wild) {
            wild = MakeIcon("icon_pinocchio_human.ccbi", "CIcon_pinocchio_wild.png", PinocchioWild);
            reelIconSetting(*wild, *m_wildColumnLayer, {reel, row}, kWildColumnDrop);
        }
        wild->setVisible(true);
        static_cast<CPinocchioIcon&>(*wild).StartAnimationForPinocchioWild();
    }
    s_wildColumn = (reel + 1) % kReels;
}

void CPinocchio::AfterBonusEnded() {
    ClearEffects();
    for (const auto& reel : m_wildColumns) {
        for (const Ref<CSlotIcon>& wild : reel) {
            if (!wild) continue;
            wild->StopAnimation();
            wild->setVisible(false);
        }
    }
    m_bonusIntro->stop();
    m_bonusIntro->setVisible(false);
    m_freeSpinsWon = false;
    m_bonusTransition = false;
}

// After the last free spin's settlement: the outro, then the showcase and play as before. Its times run on
// under a popup, the last spin's big win's or jackpot's too.
void CPinocchio::DisplayBonusEnd() {
    m_bonusTransition = true;
    m_Steps.wait(static_cast<float>(SpinDelay()) / 1000 + 1)
        .runsOn()
        .then([this] { StartBonusOutAnimation(); })
        .runsOn();
    m_Steps.wait(4).runsOn().then([this] { ExitBonusEnded(); }).runsOn();
}

void CPinocchio::StartBonusOutAnimation() {
    PlayBackgroundMusic("end_freespin.mp3");
    m_bonusEndBanner->setVisible(true);
    m_bonusEndBanner->runAction(sequence(delay(2), fadeOut(2)));
    if (m_FreeSpinWin > 0) {
        m_bonusEndTotal->MakeMoneySprite(m_FreeSpinWin);
        m_bonusEndTotal->setVisible(true);
        m_bonusEndTotal->runAction(sequence(delay(2), fadeOut(2)));
        m_bonusEndPlate->runAction(sequence(delay(2), fadeOut(2)));
    }
    m_FreeSpinWin = 0;
    m_bonusBackground->setVisible(false);
    EndFreeSpins();
    CSlotBase::DisplayBonusEnd();
    ShowShowcase(false);
}

void CPinocchio::ExitBonusEnded() {
    PlayBackgroundMusic("bg.mp3");
    m_bonusEndBanner->stopAllActions();
    m_bonusEndBanner->setVisible(false);
    m_bonusEndBanner->setOpacity(kOpaque);
    m_bonusEndTotal->stopAllActions();
    m_bonusEndTotal->setVisible(false);
    m_bonusEndTotal->setOpacity(kOpaque);
    m_bonusEndPlate->stopAllActions();
    m_bonusEndPlate->setOpacity(kOpaque);
    m_bonusTransition = false;
    CMiscFunc::PurgeMemoryLite();
}

}  // namespace pinocchio

// The SevenPot: losing spins' sevens fill it, and the mini slot or the cash-out button pays it.
#include "popups/counter.h"
#include "slot/win_plate.h"
#include "titles/zorudezudadi/machine.h"
#include "ui/notice_popup.h"
#include "ui/popup_manager.h"

namespace zorudezudadi {

using namespace engine;

namespace {

enum Depth { kPotFrame = 4, kOutlines = 7, kPot, kFlyingSevens = 12 };
constexpr int kBonusDepth = 1;
constexpr float kPotScale = 0.5f;
// The flying counter starts at the pot's size, and at full size once it has landed a first time.
constexpr float kLandedFlyerScale = 1;
constexpr float kWindowStepPerSpin = 0.46f;
constexpr Vec2 kAboveScreen{0, slot::kScreen.height};

}  // namespace

void CZorudEzudadi::BuildSevenPot() {
    const auto centre = [this](const char* box) { return m_Layout.box(box).center(); };
    m_MachineLayer->addAt(Sprite::create(Path("bg_front_up.png")), centre("potFrame"), kPotFrame);
    m_Outlines = AddWindowLayer(kOutlines);
    Node* pot = m_MachineLayer->addAt(Node::create(), centre("pot"), kPot);
    pot->setScale(kPotScale);
    m_PotCounter = popups::addCounter(pot, Path("sevenpot_num"), {}, CVMMoneyObject::kPlain);
    m_PotWindow = m_MachineLayer->addAt(Sprite::create(Path("7pot_window.png")), centre("potWindow"), kPot);
    m_SpinsText = m_MachineLayer->addAt(CVMText::create("font/Arial Rounded MT Bold.ttf", 18, {290, 24},
                                                        HAlign::Center, VAlign::Center, kWhite),
                                        centre("spinsLeft"), kPot);

    const std::string picture = Path("cashout_02.png");
    Menu* menu = m_MachineLayer->addChild(Menu::create(), kPot);
    // One picture, pressed or not, and also while a spin holds it off.
    m_CashOutButton =
        menu->addAt(CVMButton::createWithImage(picture, picture), m_Layout.box("cashOut").origin());
    m_CashOutButton->setHandler([this] { SevenPopup(); });
    m_CashOutButton->setName(kLeavingButton);

    Observe(CZorudEzudadiBonusGame::kFinished, [this] { m_IsBonusOver = true; });
    ResetSevenPot();
}

void CZorudEzudadi::ResetSevenPot() {
    m_SevenPot = TotalBet();
    m_SpinsToCashOut = kSpinsToCashOut;
    m_PotCounter->stopAllActions();
    m_PotCounter->MakeMoneySprite(m_SevenPot);
    ShowSpinsToCashOut();
}

void CZorudEzudadi::ShowSpinsToCashOut() {
    m_SpinsText->SetText(m_SpinsToCashOut > 0 ? format("%d LEFT", m_SpinsToCashOut) : "MAX");
    m_PotWindow->setPositionX(m_Layout.box("potWindow").center().x - kWindowStepPerSpin * m_SpinsToCashOut);
    m_CashOutButton->setVisible(m_SpinsToCashOut == 0);
}

Money CZorudEzudadi::CalculateSevenPayOutWithAnimation(bool animate) {
    if (animate) {
        for (const Cell cell : m_Window.find({Seven, TripleSeven})) {
            m_Outlines->addAt(Sprite::create(Path("7pot_outline.png")), m_Layout.cellInWindow(cell))
                ->runAction(repeatForever(blink(1.5f, 2)));
        }
    }
    return sevensWorth(m_Window) * m_LineBet;
}

// The pot has them at once, since the next spin may start before they land.
void CZorudEzudadi::CollectSevens() {
    const Money worth = CalculateSevenPayOutWithAnimation(true);
    m_SevenPot += worth;
    PlayInstanceSound("lose7.mp3");
    Node* flyer = m_MachineLayer->addAt(Node::create(), m_Layout.window.center(), kFlyingSevens);
    flyer->setScale(m_HaveSevensLanded ? kLandedFlyerScale : kPotScale);
    m_SevenFlyer = flyer;
    CVMMoneyObject* counter = popups::addCounter(flyer, Path("sevenpot_num"), {}, CVMMoneyObject::kPlain);
    counter->MakeMoneySprite(worth);
    CWinPlate::placeUnder(*counter);  // readable over the symbols it leaves from
    flyer->runAction(sequence(delay(0.5f),
                              spawn(moveTo(0.5f, m_Layout.box("pot").center()), scaleTo(0.5f, 0.25f)),
                              call([this] { IncreaseSevenMoney(); }), removeSelf()));
}

void CZorudEzudadi::IncreaseSevenMoney() {
    m_HaveSevensLanded = true;
    const Money shown = m_PotCounter->value();
    m_PotCounter->stopAllActions();
    m_PotCounter->StartIncreaseAnimation(shown, m_SevenPot - shown, false, 0.2f);
}

void CZorudEzudadi::SevenPopup() {
    const auto popup =
        CNoticePopup::create("common/popup/duplicate/title_oops.png",
                             "You will go back to the lobby\n after collecting your SevenPot.",
                             "common/popup/common/cm_pop_s_btn_ok.png", "common/popup/common/btn_no.png");
    popup->SetResultDelegate(this);
    ui::popupManager().ShowPopup(popup, PopupKind::TitleNotice);
}

void CZorudEzudadi::OnReceivePopupResult(CPopupBase*, int result) {
    if (result != CNoticePopup::kResultOk) return;
    CaptureWin(std::exchange(m_SevenPot, 0));
    prepareExit();
}

void CZorudEzudadi::EnterBonusGame() {
    m_BonusGame = CZorudEzudadiBonusGame::create(*this, m_LineBet, m_SevenPot);
    BankWin(m_BonusGame->GetBetBonus());
    // The count starts again, and the cash-out button goes with it, also where this spin ran the count out:
    // the pot is the mini slot's now.
    m_SpinsToCashOut = kSpinsToCashOut;
    m_IsBonusOver = false;
    LockControls(true);
    // It comes in at the score, beneath a big win's popup too.
    m_Steps.then([this] {
        PlayBackgroundMusic("bonus_bg.mp3");
        // A win beside the scatters stays in view until the mini slot covers the reels.
        addAt(m_BonusGame, kAboveScreen, kBonusDepth)->runAction(sequence(moveTo(3, {}), call([this] {
                                                                              hideWinCoin();
                                                                          })));
    });
    m_Steps.runsOn();
    // The mini slot runs on its own under a popup, and leaves as it says it is done.
    m_Steps
        .until([this] {
            if (m_IsBonusOver) ExitBonusGame();
            return m_IsBonusOver;
        })
        .runsOn();
}

void CZorudEzudadi::ExitBonusGame() {
    constexpr float kSeconds = 4;
    m_BonusGame->runAction(moveTo(kSeconds, kAboveScreen));
    PlayBackgroundMusic("bonusResult.mp3", false);
    m_Steps.timed(kSeconds, [this] { OnBonusResult(); });
}

void CZorudEzudadi::OnBonusResult() {
    const Ref<CZorudEzudadiBonusGame> game = std::exchange(m_BonusGame, nullptr);
    game->removeFromParent();
    CaptureWin(TakeBankedWin());
    SettleWin();
    ResetSevenPot();
    runSideAction(false);
    LockControls(false);
    PlayBackgroundMusic("bg.mp3", false);
    // The free spins that it found start at once, with no auto-play delay before the first: in this frame,
    // once the spin that won the mini slot has ended.
    if (game->IsFruitAvailable()) {
        StartFreeSpins();
        m_LastStopTime = 1;
        m_IsFreeSpinDue = true;
    }
    CMiscFunc::PurgeMemoryLite();
}

}  // namespace zorudezudadi

/*
 * Runs a chain in which the end of one step starts the next: the pressed card turns over, the
 * chips count up, and collecting them swaps the panel for the page of machines. A machine chosen
 * there goes into the player record before the lobby callback runs; the close button calls the
 * delegate instead. Both the collect button and OnClose call credit(), so leaving early still
 * reaches it.
 */
#include "popups/shop/gaming_voucher.h"

#include "core/slot_info_manager.h"
#include "ui/shell.h"
#include "ui/ui.h"

using namespace engine;

namespace {

const std::string kFolder = "common/popup/SpecialBonusChip/";
constexpr float kHalfTurnSeconds = 0.1f;
constexpr int kCountSteps = 60;
constexpr float kCountStepSeconds = 0.01f;

}  // namespace

CGamingVoucherPopup::CGamingVoucherPopup(Callback<> goToLobby) : m_goToLobby(std::move(goToLobby)) {
    m_reward.confirm();
    addPoppingPanel(kFolder + "bg_1.png");
    m_card = ui::addImage(m_panel, kFolder + "voucher_1.png", ui::centerOf(m_panel, {0, -50}));
    ui::addButton(m_card, kFolder + "btn_check_now.png", ui::bottomOf(m_card, 40),
                  ui::once({this, &CGamingVoucherPopup::OnCheckNowClick}));
    addMachinePage();
}

// Hidden until the chips are collected, while its counters already climb.
void CGamingVoucherPopup::addMachinePage() {
    // A child of the popup, not of the panel: OnCollectClick hides the panel with everything on
    // it, just when this page has to appear.
    m_machinePage = ui::addImage(this, kFolder + "bg_03.png", winSize().center());
    m_machinePage->setVisible(false);
    const auto& machines = CUserInfo::sharedInstance()->m_HotSlotType;
    // A voucher that names fewer machines leaves their boxes out: a box without one would offer to play a
    // machine that does not exist.
    for (int box = 0; box < std::ssize(machines); ++box) {
        // The box number sets the place, x 154, 394 or 634, so a machine left out leaves a gap. It
        // also indexes m_bigWins, whose at() throws beyond the third.
        if (machines[box] != 0) addMachine(box, machines[box], {154 + 240.0f * box, 215});
    }
    ui::addButton(m_machinePage, kFolder + "cm_btn_top_close.png", ui::topRightOf(m_machinePage, {30, 20}),
                  {this, &CGamingVoucherPopup::OnCloseClick}, {.zoom = false});
}

// A press comes before the frame's actions, which would count its frame as the turn's first: the turn is
// started among them, and so runs from the next frame.
void CGamingVoucherPopup::OnCheckNowClick() {
    m_card->runAction(call([this] {
        // Narrowing to zero width hides the change of face: OnCardChange swaps the picture there
        // and widens the card again.
        m_card->runAction(sequence(scaleTo(kHalfTurnSeconds, 0, 1), call([this] { OnCardChange(); })));
    }));
}

void CGamingVoucherPopup::OnCardChange() {
    m_card->removeAllChildren();
    m_card->setImage(kFolder + "voucher_2.png");
    m_card->runAction(sequence(scaleTo(kHalfTurnSeconds, 1, 1), call([this] { OnShowCollectBtn(); })));
}

void CGamingVoucherPopup::OnShowCollectBtn() {
    m_panel->setImage(kFolder + "bg_2.png");
    m_countValue = 1;
    m_count = ui::addText(m_panel, "1", ui::bottomOf(m_panel, 360, 45),
                          {.size = 30, .font = ui::kBoldFont, .box = {200, 40}});
    schedule(&CGamingVoucherPopup::OnStartIncreaseAnimation, kCountStepSeconds);
    ui::addText(m_card, "$" + CMiscFunc::MakePriceString(m_reward.chips()), ui::bottomOf(m_card, 30),
                {.size = 40, .font = ui::kBoldFont, .color = kBlack, .box = {300, 40}});
}

// The voucher's chips in sixty steps, and then the button that collects them. The last step may pass the
// voucher; the count never shows more than it.
void CGamingVoucherPopup::OnStartIncreaseAnimation() {
    const Money reward = m_reward.chips();
    if (m_countValue < reward) {
        // At least 1, or a reward under 60 chips would give a step of 0 and never finish. For 1000
        // chips the step is 16: the count goes 1, 17, 33 and so on, and the 63rd step reaches
        // 1009, shown as 1000.
        m_countValue += std::max<Money>(reward / kCountSteps, 1);
        m_count->setText("$" + CMiscFunc::MakePriceString(std::min(m_countValue, reward)));
        return;
    }
    // Reached on the call after the last step. Stopping the schedule keeps the collect button from
    // being added again on every later call.
    unschedule(&CGamingVoucherPopup::OnStartIncreaseAnimation);
    m_count->setText("$" + CMiscFunc::MakePriceString(reward));
    ui::addButton(m_panel, kFolder + "btn_collect.png", ui::bottomOf(m_panel, 47),
                  ui::once({this, &CGamingVoucherPopup::OnCollectClick}));
}

void CGamingVoucherPopup::OnCollectClick() {
    m_reward.credit();
    m_panel->setVisible(false);
    m_machinePage->setVisible(true);
}

void CGamingVoucherPopup::addMachine(int box, int gameType, Vec2 at) {
    ui::addImage(m_machinePage, kFolder + "img_box.png", at);
    ui::addImage(m_machinePage, CSlotInfoManager::sharedInstance()->GetSlotThumbImgPathByType(gameType),
                 at + Vec2{0, 94})
        ->setScale(0.9f);
    BigWins& wins = m_bigWins.at(box);
    wins.shown = 50'000 + CMiscFunc::GetRandomIntUnder(20'000);
    wins.target = wins.shown + 10 + CMiscFunc::GetRandomIntUnder(10);
    wins.step = 1;
    Label* label = ui::addText(m_machinePage, CMiscFunc::MakePriceString(wins.shown), at + Vec2{-25, -67},
                               {.size = 30, .font = ui::kBoldFont, .box = {180, 40}, .align = HAlign::Right});
    // The tag leads the count's callback back to this box's entry in m_bigWins.
    label->setTag(box);
    label->runAction(RestThenCount(label));
    ui::addButton(m_machinePage, kFolder + "btn_playnow.png", at - Vec2{0, 137},
                  ui::clicking([this, gameType] { OnPlayClick(gameType); }));
}

Ref<Action> CGamingVoucherPopup::RestThenCount(Label* label) {
    // The inner repeat has no end of its own; OnStartBigwinIncreaseAnimation stops it once the
    // target is reached.
    return sequence(delay(3 + 0.1f * CMiscFunc::GetRandomIntUnder(9)),
                    repeatForever(sequence(delay(kCountStepSeconds),
                                           call([this, label] { OnStartBigwinIncreaseAnimation(label); }))));
}

void CGamingVoucherPopup::OnStartBigwinIncreaseAnimation(Label* label) {
    BigWins& wins = m_bigWins.at(label->tag());
    // `shown` stays put during a burst and only `step` grows. From 50,000 with a target of 50,012
    // the label reads 50,002, 50,003 and on to 50,012; the next call then finds the target reached
    // and sets up another burst.
    if (wins.shown + wins.step < wins.target) {
        wins.step = std::min(wins.step + 1, wins.target - wins.shown);
        label->setText(CMiscFunc::MakePriceString(wins.shown + wins.step));
        return;
    }
    // Must come before the new action is run, as it clears whatever the label is running.
    label->stopAllActions();
    label->setText(CMiscFunc::MakePriceString(wins.target));
    wins.shown = wins.target;
    wins.target += 10 + CMiscFunc::GetRandomIntUnder(10);
    wins.step = 1;
    label->runAction(RestThenCount(label));
}

void CGamingVoucherPopup::OnPlayClick(int gameType) {
    CUserInfo& user = *CUserInfo::sharedInstance();
    user.m_SelectedGameKind = core::kSlotGame;
    user.m_SelectedGameType = gameType;
    user.m_HotSlotPlayPending = true;
    ui::shell().updateUserData();
    OnCloseClickToLobby();
}

void CGamingVoucherPopup::OnCloseClickToLobby() {
    m_goToLobby();
    ClosePopup();
}

void CGamingVoucherPopup::OnCloseClick() {
    m_delegate.call(&CGamingVoucherDelegate::showRecommendPopup);
    ClosePopup();
}

void CGamingVoucherPopup::OnClose() {
    m_reward.credit();
    CPopupBase::OnClose();
}

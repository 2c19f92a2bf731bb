/*
 * Runs three countdown buttons, the wheel, the stamp and the mystery box, on a base that swaps an
 * animation for a picture with a clock. A tap on a ready wheel marks the shared daily record as
 * waiting and sends a claim. The reply is booked on the player's record first, and then the
 * button's delegate is told. A tap during the wait may buy another spin instead, and
 * BuyChipStatus() receives the outcome. The stamp and the box recompute their remaining time each
 * second from shared records.
 */
#include "hud/bonus_buttons.h"

#include "core/bonus_records.h"
#include "core/misc_func.h"
#include "core/sound.h"
#include "core/user_info.h"
#include "engine/message_box.h"
#include "engine/user_defaults.h"
#include "net/bridges/ios_module.h"
#include "popups/shop/product_key.h"
#include "popups/social/fan_page_step.h"
#include "ui/ani_node.h"
#include "ui/ui.h"

using namespace engine;

namespace {

constexpr const char* kAnimations = "common/bottom/centerccbi/";
constexpr const char* kWheelWaiting = "common/bottom/wheel_cool_btn_next.png";
constexpr const char* kWheelForSale = "common/bottom/wheel_cool_btn.png";
constexpr double kDeafSeconds = 3;  // of a new wheel button
constexpr int kAlreadyCollectedError = 5;

CUserInfo& player() { return *CUserInfo::sharedInstance(); }

double now() { return CMiscFunc::GetTimer(true); }

void sayAlreadyCollected() {
    MessageBox::show("You've already collected.", "Notice");
    popups::takeFanPageStep();
}

void renewDailyReminder() {
    constexpr int kGuestReminder = 4;
    constexpr int kMemberReminder = 2;
    constexpr int kDay = 24 * 60 * 60;
    const int reminder = player().m_IsSingleLogin ? kGuestReminder : kMemberReminder;
    // Clearing the same reminder first makes the new one replace it, so the day starts again from
    // this claim.
    CIOSModule::clearLocalPush(reminder);
    CIOSModule::setLocalPush(reminder, kDay);
}

// Books what the server has paid. The chips reach the shown balance when the wheel's popup is collected.
DailyWheelClaim bookClaim(CPacketData& reply, int segment) {
    DailyWheelClaim claim{.segment = segment};
    // The reads take the packet's fields in order: the values, the bonus, then the promotion flag.
    // Moving one would shift those after it.
    for (int& value : claim.values) value = reply.ReadInt();
    claim.bonus = reply.ReadBigInt();
    if (reply.ReadTinyInt() > 0) player().m_WebPromotionPending = true;
    // Without a bonus the balance and the reminder stay as they are, though the promotion flag
    // above still counts.
    if (claim.bonus > 0) {
        player().m_ServerCoin = player().m_ServerCoin + claim.bonus;
        ui::network().UpdateRevisionCoin();
        renewDailyReminder();
    }
    return claim;
}

}  // namespace

CCountdownButton::CCountdownButton(const char* readyAnimation, const char* coolDownPicture,
                                   const char* font) {
    const Ref<Sprite> coolDown = Sprite::create(coolDownPicture);
    setContentSize(coolDown->contentSize());
    m_coolDown = addAt(coolDown, ui::centerOf(this));
    m_clock = ui::addText(m_coolDown, "--:--:--", ui::bottomOf(this, 25, 50),
                          {.size = 18, .font = font, .color = {254, 254, 255}});
    m_ready = addAt(Node::create(), ui::centerOf(this));
    // Both animations hang on one node, so a change of state shows or hides them together.
    for (const char* file : {readyAnimation, "light.ccbi"}) {
        m_ready->addChild(CCustomAniNode::create(kAnimations, file))->runAnimationForSequenceNamed();
    }
    setButtonState(kCoolDown);
}

// isReady() reads the visibility of m_ready, so this call sets the button's state as well as its
// look.
void CCountdownButton::setButtonState(State state) {
    m_ready->setVisible(state == kReady);
    m_coolDown->setVisible(state == kCoolDown);
}

void CCountdownButton::setRemainTime(std::int64_t seconds) {
    m_clock->setText(CMiscFunc::GetRemainTimeFormat(seconds));
    setButtonState(seconds > 0 ? kCoolDown : kReady);
}

// The wheel

CBonusButton::CBonusButton()
    : CCountdownButton("btn_spinnow.ccbi", kWheelWaiting, ui::kBoldFont), m_createdAt(now()) {
    ui::observe(this, "USER_DAILYBONUS_UPDATE", &CBonusButton::OnDailyBonusInfo);
}

CBonusButton::~CBonusButton() { player().SetOfferType(0); }

void CBonusButton::OnDailyBonusInfo() {
    CDailyBonusInfo& record = *CDailyBonusInfo::sharedInstance();
    record.MakeDailyBonusInfo();
    // Stops a countdown left from an earlier update, which must not run on once the wheel is
    // ready.
    unschedule(&CBonusButton::countDown);
    if (record.m_Attend == CDailyBonusInfo::kReady) return setButtonState(kReady);

    m_spinAgainAvailable = player().m_LuckyWheelSpinAgain != 0;
    m_coolDown->setImage(m_spinAgainAvailable ? kWheelForSale : kWheelWaiting);
    // A fixed due time keeps the clock independent of the tick rate: 90 seconds left at 1000 makes
    // 1090, and at 1030.5 the clock gets 59.
    m_dueAt = now() + record.m_RemainSec;
    countDown();
    schedule(&CBonusButton::countDown, 0.5f);
}

// Only the server can say that the wheel is ready.
void CBonusButton::countDown() {
    // The cast drops the fraction, so the last part of a second already counts as run out. The
    // loading text then stays until OnDailyBonusInfo() sets a state or a new wait.
    const auto left = static_cast<std::int64_t>(m_dueAt - now());
    if (left > 0) return setRemainTime(left);
    m_clock->setText("Loading...");
    unschedule(&CBonusButton::countDown);
    m_delegate.call(&CBonusButtonDelegate::callBackWheelDue);
}

void CBonusButton::OnBonusBtnClick() {
    if (now() - m_createdAt < kDeafSeconds) return;
    if (!isReady()) return buySpinAgain();
    const int segment = pickSegment();
    ui::network().UpdateDailyBonusGame(
        DailyWheelClaim::kAmounts[segment],
        claimReply(segment, {this, &CBonusButton::OnReceive_UpdateDailyBonusGameFailed}));
}

void CBonusButton::buySpinAgain() {
    CBuyChipInterface& till = *CBuyChipInterface::sharedInstance();
    // The offer must stand on this button and on the player's record, with no purchase under way.
    // Clearing the flag next makes further taps here do nothing until BuyChipStatus() restores it
    // or the daily record is read again.
    if (!m_spinAgainAvailable || player().m_LuckyWheelSpinAgain < 1 || till.getIsPurchcing()) return;
    m_spinAgainAvailable = false;
    core::sound().PlayInstanceSound("sound/Common_Popup.mp3");
    // On the scene, since the strip clips whatever belongs to the button.
    Node* cover = Director::instance().runningScene()->addChild(make<ColorLayer>(Color4{30, 30, 30, 155}),
                                                                CPopupBase::kZOrder - 1);
    ui::addSpinner(cover, ui::centerOf(cover));
    m_purchaseCover = cover;

    UserDefaults::instance().setInt("IS_SEASON_OFFER", 0);
    till.setBuyChipInterfaceDelegate(this);
    till.onBuyChipsEvent(OFFERTYPE_SPIN_AGAIN, popups::productKey("5001"), 0.99, 0);
}

// A balance change does not end the purchase, so the cover stays. Any status other than completed
// takes the cover away and puts the offer back. A completed one marks the record ready and leaves
// the button's look to the next OnDailyBonusInfo().
void CBonusButton::BuyChipStatus(PURCHASESTATUS status) {
    if (status == PURCHASE_BALANCE_CHANGED) return;
    // The scene owns the cover, and the weak reference is empty if it has already gone.
    if (m_purchaseCover) m_purchaseCover->removeFromParent();
    m_spinAgainAvailable = status != PURCHASE_COMPLETED;
    if (m_spinAgainAvailable) return;
    CDailyBonusInfo::sharedInstance()->m_Attend = CDailyBonusInfo::kReady;
    m_delegate.call(&CBonusButtonDelegate::callBackWheelDue);
}

// Unlike a tap, this checks neither the button's age nor its state, and it sends the event's index
// along with the amount.
void CBonusButton::OnBonusEvent() {
    const int segment = pickSegment();
    ui::network().UpdateEventDailyBonusGame(DailyWheelClaim::kAmounts[segment], player().m_EventIdx,
                                            claimReply(segment, {}));
}

int CBonusButton::pickSegment() {
    // The record goes to waiting before the request is sent. A failed tap claim sets it back to
    // ready unless the bonus was already collected.
    CDailyBonusInfo::sharedInstance()->m_Attend = CDailyBonusInfo::kWaiting;
    return core::Random(CMiscFunc::GetLocalTime()).below(DailyWheelClaim::kAmounts.size());
}

// Under the busy indicator. The chips are credited even if the lobby has gone meanwhile.
net::Reply CBonusButton::claimReply(int segment, net::Reply::Handler onFailure) {
    const auto wait = ui::showBusyIndicator();
    // The reply has no owner, so it still runs after the button is gone. That is why the button is
    // held by a weak reference, and why booking comes before the check for it.
    return net::Reply::ownerless(
        [wait, segment, self = WeakRef<CBonusButton>(this)](CPacketData& reply) {
            wait->end();
            const DailyWheelClaim claim = bookClaim(reply, segment);
            if (const Ref<CBonusButton> button = self.reach()) {
                button->OnReceive_UpdateDailyBonusGame(claim);
            } else if (claim.bonus > 0) {
                // No button is left to open the wheel, so the bonus is handed to the player's
                // record as a coin update.
                player().setCoinToUpdate(claim.bonus);
            }
        },
        [wait, onFailure](CPacketData& reply) {
            wait->end();
            onFailure(reply);
        });
}

void CBonusButton::OnReceive_UpdateDailyBonusGame(const DailyWheelClaim& claim) {
    // Stored before the delegate is called, because the delegate fetches it through
    // getCurrentMoney().
    m_claim = claim;
    if (claim.bonus <= 0) return sayAlreadyCollected();
    // The wheel opens in silence, and switches the effects on again.
    if (UserDefaults::instance().getBool("isEffectOn", true)) core::sound().SetInstanceSoundVolume(false);
    m_delegate.call(&CBonusButtonDelegate::callBackBonusClickevent, this);
}

void CBonusButton::OnReceive_UpdateDailyBonusGameFailed(CPacketData& reply) {
    if (reply.errorCode() == kAlreadyCollectedError) return sayAlreadyCollected();
    CDailyBonusInfo::sharedInstance()->m_Attend = CDailyBonusInfo::kReady;
}

// The stamp

CDailyStampButton::CDailyStampButton()
    : CCountdownButton("btn_checknow.ccbi", "common/bottom/stamp_cool_btn.png", ui::kRoundedFont) {
    // The base starts in cool-down, so a stamp not yet taken is shown ready here and not a second
    // later at the first tick.
    if (CCustomFreeSpinInfo::sharedInstance()->m_StampState != CCustomFreeSpinInfo::kStampTaken)
        setButtonState(kReady);
    schedule(&CDailyStampButton::countDown, 1);
}

void CDailyStampButton::countDown() {
    const CCustomFreeSpinInfo& card = *CCustomFreeSpinInfo::sharedInstance();
    const bool taken = card.m_StampState == CCustomFreeSpinInfo::kStampTaken;
    // With 3600 seconds recorded at time 1000, time 1060.7 gives 3600 - 60 = 3540. A stamp not
    // taken passes 0, which means ready.
    setRemainTime(taken ? card.m_StampRemainSec - static_cast<int>(now() - card.m_StampTime) : 0);
}

// The mystery box

CMysteryBoxButton::CMysteryBoxButton()
    : CCountdownButton("btn_opennow.ccbi", "common/bottom/box_cool_btn.png", ui::kPlainFont) {
    setButtonState(kReady);
    schedule(&CMysteryBoxButton::countDown, 1);
}

void CMysteryBoxButton::countDown() {
    // Until the record has a time, the button keeps the ready look from the constructor.
    if (player().m_MysteryBoxTimeSet) setRemainTime(player().GetMysteryBoxRemainTime());
}

void CMysteryBoxButton::OnReadyBtnClicked() {
    // Asks the record and not isReady(), since the button also looks ready before its time is set.
    if (player().m_MysteryBoxTimeSet && player().GetMysteryBoxRemainTime() <= 0) {
        m_delegate.call(&CMysteryBoxButtonDelegate::clickMysteryBoxEvent, this);
    }
}

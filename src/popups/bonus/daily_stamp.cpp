/*
 * Shows a row of seven days with their prizes, lets the player take today's and counts down to the
 * next day. The day, the stamp state and the countdown come from the shared CCustomFreeSpinInfo
 * record, which updateInfo() copies before anything is drawn. Taps go through btnClickEvent() to
 * collectChips() or requestFreeSpins(), whose replies write their result back into that record.
 * When the countdown ends, the popup asks the lobby manager for fresh data and takes its
 * listener's place until OnClose().
 */
#include "popups/bonus/daily_stamp.h"

#include "core/free_spins.h"
#include "core/resource_manager.h"
#include "core/slot_info_manager.h"
#include "engine/message_box.h"
#include "popups/bonus/parts.h"
#include "popups/lobby_delegates.h"
#include "popups/reward.h"
#include "ui/ani_node.h"

using namespace engine;
using namespace popups::bonus;

namespace {

constexpr int kCardZ = 9;  // on the popup
// On the card, over each day's box and heading.
enum DayDepth { kDayLabelZ = 1, kCheckZ, kDayNumberZ };
constexpr int kClockZ = 9;
constexpr int kButtonsZ = 100;

const ui::PopupFactory kFactory{{PopupKind::DailyStamp}, &CDailyStampPopup::create};

constexpr const char* kFolder = "common/lobby_new/DailyStamp/";
constexpr int kDays = 7;
constexpr int kChipsDay = 1;
constexpr Money kChips = 50'000;
constexpr float kDayWidth = 118;
constexpr float kCardStartBelow = 300;
constexpr int kSecondsPerDay = 24 * 60 * 60;
constexpr int kDuplicateLoginError = 44;
constexpr float kNarrowWidth = 960;
constexpr float kClockRight = 130;
constexpr float kWideClockRight = 40;

std::string picture(const std::string& name) { return kFolder + name; }
CCustomFreeSpinInfo& card() { return *CCustomFreeSpinInfo::sharedInstance(); }

struct FreeSpins {
    explicit FreeSpins(int day) { card().GetDayCustomFreeSpinInfo(day, gameType, lineBet, count); }

    int gameType;
    int lineBet;
    int count;
};

}  // namespace

// updateInfo() must come first, since the drawing reads m_CurrentDay and m_taken. initmainView()
// then makes m_panel, which the buttons, the clock and the slide need.
CDailyStampPopup::CDailyStampPopup() {
    updateInfo();
    initmainView();
    initsetControlButton();
    initwithStartAnimation();
}

void CDailyStampPopup::initwithStartAnimation() { slideIn(m_panel, winSize().center(), kCardStartBelow); }

void CDailyStampPopup::updateInfo() {
    m_CurrentDay = card().m_CurrentDay;
    m_taken = card().m_StampState == CCustomFreeSpinInfo::kStampTaken;
    // The record holds the seconds left at m_StampTime, so the time passed since then comes off:
    // 3600 left, read 100 seconds later, gives 3500. A result below 1 counts as run out in
    // updateRemainTimeLabel().
    m_secondsLeft =
        card().m_StampRemainSec - static_cast<int>(CMiscFunc::GetTimer(true) - card().m_StampTime);
}

Delegate<CDailyStampPopupDelegate> CDailyStampPopup::delegate() const {
    return popups::ownerAs<CDailyStampPopupDelegate>(*this);
}

// The card

void CDailyStampPopup::initmainView() {
    addPanel(picture("stamp_bg.png"), kCardZ, kCard);
    for (int day = 1; day <= kDays; ++day) {
        // Day 4 stands in the middle: day 1 gets (1 - 4) * 118 = -354 and day 7 gets +354.
        const float right = (day - (kDays + 1) / 2) * kDayWidth;
        addDayReward(day, ui::bottomOf(m_panel, 292, right));
        addDayHeading(day, ui::bottomOf(m_panel, 390, right));
    }
}

void CDailyStampPopup::addDayHeading(int day, Vec2 at) {
    const bool due = day == m_CurrentDay && !m_taken;
    // The word becomes part of a file name. With day 3 current and open, days 1 and 2 are "pass",
    // day 3 "today" and day 4 onwards "none"; once taken, day 3 is "pass" too.
    const char* state = due ? "today" : day > m_CurrentDay ? "none" : "pass";
    if (day == m_CurrentDay) {
        CCustomAniNode* today = m_panel->addAt(CCustomAniNode::create(kFolder, "day.ccbi"), at);
        if (due) today->runAnimationForSequenceNamed("day_today");
    }
    if (!due) ui::addImage(m_panel, picture(format("day_%s.png", state)), at);
    // Today's number stands over the heading's pictures; the others stand under day 7's crown.
    ui::addImage(m_panel, picture(format("count/day_%s_%d.png", state, day)), at, due ? kDayNumberZ : 0);
    if (day == kDays) ui::addImage(m_panel, picture("highest.png"), at, kDayLabelZ);
}

void CDailyStampPopup::addDayReward(int day, Vec2 at) {
    CCustomAniNode* box = m_panel->addAt(CCustomAniNode::create(kFolder, "day_bg.ccbi"), at);
    ui::addImage(m_panel, picture(day == kChipsDay ? "day_text1.png" : "day_text.png"), at, kDayLabelZ);
    if (day < m_CurrentDay || (day == m_CurrentDay && m_taken)) {
        ui::addImage(m_panel, picture("day_check.png"), at, kCheckZ);
    } else if (day == m_CurrentDay) {
        box->runAnimationForSequenceNamed("today");
    }
    if (day == kChipsDay) return;

    const FreeSpins spins(day);
    // requestFreeSpins() sends these three values later; a game type left at 0 makes it do
    // nothing.
    if (day == m_CurrentDay && !m_taken) {
        m_todayGameType = spins.gameType;
        m_todayLineBet = spins.lineBet;
        m_todaySpins = spins.count;
    }
    ui::addText(
        m_panel, "$ " + withCommas(totalBet(spins.gameType, spins.lineBet)), at + Vec2{0, 32},
        {.size = 20, .font = ui::kRoundedFont, .color = {255, 238, 44}, .box = {104, 28}, .z = kDayLabelZ});
    addDigits(m_panel, picture("count/spins_num"), at + Vec2{0, -12}, CVMImageText::kPlain)
        ->SetSpinsText(withCommas(spins.count));
}

void CDailyStampPopup::initsetControlButton() {
    Node* strip = m_panel->addAt(Node::create(), ui::bottomOf(m_panel, 68), kButtonsZ, kButtons);
    const auto add = [&](const std::string& path, float x, Tag tag) {
        ui::addButton(strip, path, {x, 0}, {this, &CDailyStampPopup::btnClickEvent}, {.tag = tag});
    };
    if (m_taken) {
        add(picture("btn_close.png"), 0, kClose);
    } else {
        add(picture("btn_notnow.png"), -120, kNotNow);
        // The test is for day 1 or below, so a current day of 0 also gets the chips button.
        m_CurrentDay <= kChipsDay ? add(kCollectButton, 120, kCollect)
                                  : add(picture("btn_spinnow.png"), 120, kSpinNow);
    }
    // In the card's own coordinates, though measured from the window's middle.
    const float middle = winSize().width / 2;
    // A window 1136 wide gives 568 + 40 = 608, one 960 wide gives 480 + 130 = 610, so the clock
    // keeps nearly the same place on the card.
    const float clockX = middle + (winSize().width > kNarrowWidth ? kWideClockRight : kClockRight);
    m_clock = ui::addText(m_panel, "", {clockX, 188},
                          {.size = 26, .font = ui::kRoundedFont, .color = {255, 255, 163}, .z = kClockZ});
    schedule(&CDailyStampPopup::updateRemainTimeLabel, 1);
}

// Runs once a second. The value is shown first and lowered afterwards, so the last time shown is 1
// second; the next call finds 0, hides the clock and asks for new data.
void CDailyStampPopup::updateRemainTimeLabel() {
    m_clock->setVisible(m_secondsLeft >= 1);
    // The hours run on past a day, and past two digits.
    if (m_secondsLeft >= 1) return m_clock->setText(CMiscFunc::GetRemainLongTimeFormat(m_secondsLeft--));

    // The indicator takes all input, so it must end even if the answer never comes.
    constexpr float kLongestWait = 10;
    m_refreshing = ui::showBusyIndicator();
    after(kLongestWait, [this] { m_refreshing.reset(); });
    LobbyServerManager& manager = *LobbyServerManager::sharedInstance();
    manager.updateUserData();
    // On a second refresh this popup is still the listener. Saving it here would lose the lobby's
    // own listener, and OnClose() would hand the manager back to the closing popup.
    if (manager.m_delegate.get() != this) m_lobbyListener = manager.m_delegate;
    manager.m_delegate = this;
    // A provisional full day keeps the next tick from asking again; the answer replaces it through
    // updateInfo().
    m_secondsLeft = kSecondsPerDay;
}

void CDailyStampPopup::onUpdateLobbyDataComplete() {
    updateInfo();
    m_refreshing.reset();
}

void CDailyStampPopup::OnClose() {
    m_refreshing.reset();
    // The buttons' owner may have handed the manager back already.
    LobbyServerManager& manager = *LobbyServerManager::sharedInstance();
    if (manager.m_delegate.get() == this) manager.m_delegate = m_lobbyListener;
    CPopupBase::OnClose();
}

// Claiming

void CDailyStampPopup::btnClickEvent(Node* sender) {
    if (const auto owner = delegate()) owner.get()->onCloseDailyStamp(this);
    if (sender->tag() == kClose || sender->tag() == kNotNow) return ClosePopup();
    // Stands after the closing buttons, so the player can still leave while spins are being
    // requested but cannot send a second request.
    if (m_claiming) return;
    sender->tag() == kCollect ? collectChips() : requestFreeSpins();
}

void CDailyStampPopup::collectChips() {
    // An earlier card may have been closed with its own claim under way.
    if (card().m_StampState == CCustomFreeSpinInfo::kStampTaken) return ClosePopup();
    // A claim can outlive the popup that sent it, so the network queue is asked here and not
    // m_claiming, which starts out false in a new popup.
    if (ui::network().CheckQueueRequest(net::Command::DailyStamp) ||
        ui::network().isInFlight(net::Command::DailyStamp))
        return;
    // The credit does not depend on the popup; its own part is bound separately in `shown`.
    // Crediting comes first, so that onCoinUpdate() reaches the owner after the chips have been
    // added.
    ui::network().UpdateDailyStamp(net::Reply::ownerless(
        [shown = Callback<>(this, &CDailyStampPopup::onChipsCollected)](CPacketData& reply) {
            receive_OneDay(reply);
            shown();
        },
        {this, &CDailyStampPopup::receiveResultFailed}));
}

// The amount is the fixed 50,000, not a figure from the reply.
void CDailyStampPopup::receive_OneDay(CPacketData&) {
    popups::Reward(kChips).credit();
    card().m_StampState = CCustomFreeSpinInfo::kStampTaken;
}

void CDailyStampPopup::onChipsCollected() {
    delegate().call(&CDailyStampPopupDelegate::onCoinUpdate, this);
    ClosePopup();
}

void CDailyStampPopup::requestFreeSpins() {
    if (m_todayGameType < 1) return;
    // The call's result is the flag: if it returns false, the button stays usable for another try.
    m_claiming = ui::network().GetCustomFreeSpinEvent(
        m_todayGameType, m_todayLineBet, m_todaySpins,
        ui::busy(this, &CDailyStampPopup::receivedResult, &CDailyStampPopup::receiveResultFailed));
}

void CDailyStampPopup::receivedResult(CPacketData& reply) {
    // The reads must keep this order. A reply that is too short shows up in complete() after them
    // and counts as a failure, before anything is stored in the shared record.
    const int gameType = reply.ReadInt();
    const int lineBet = reply.ReadInt();
    const int spinsLeft = reply.ReadInt();
    const int id = static_cast<int>(reply.ReadBigInt());
    if (!reply.complete()) return receiveResultFailed(reply);
    card().SetCustomFreeSpinInfo(id, gameType, lineBet, spinsLeft);
    // An answer without spins grants nothing (the server's card had its stamp already): there is no machine
    // to enter or to download, and the stamp stays as the server has it.
    card().GetCustomFreeSpinEnabled() ? OnStartCustomFreeSpin() : ClosePopup();
}

void CDailyStampPopup::receiveResultFailed(CPacketData& reply) {
    // This error brings no message here and leaves m_claiming alone; other failures show the box
    // and clear the flag, so the player can tap again.
    if (reply.errorCode() == kDuplicateLoginError) return;
    MessageBox::show("Please check your connection.", "Error");
    m_claiming = false;
}

// The card closes either way; without the machine's package the stamp is not marked on the server, so it can
// still be used once the download has ended.
void CDailyStampPopup::OnStartCustomFreeSpin() {
    const int gameType = card().m_FreeSpinGameType;
    const std::string name = CSlotInfoManager::sharedInstance()->GetSlotSystemNameByType(gameType);
    const bool playable = ResourceManager::sharedInstance()->canPlayGame(name);
    player().m_RoomNo = 0;
    if (playable) {
        ui::network().UpdateDailyStamp({});
        card().SetCustomFreeSpinPlay(true);
    }
    // The owner may act on the record within this call, so the record is set before it. Closing
    // comes last because the owner is handed a pointer to this popup.
    if (const auto owner = delegate()) owner.get()->onCloseDailyStamp(this, name, gameType, playable);
    ClosePopup();
}

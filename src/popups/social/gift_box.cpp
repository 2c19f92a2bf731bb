/*
 * Runs the gift box, where one tab offers gifts to send and the other lists waiting gifts and
 * collects them, singly or together. ChangeTabLayout rebuilds the layer of the chosen tab; for the
 * collect tab, requestGifts then fills m_giftList, which regroup sorts under headers. A collect
 * goes out with collecting(), which credits the chips as the reply comes and passes the result to
 * the box if it still exists. m_isCollecting holds off a second collect until the first is dealt
 * with, and m_pendingCoins gathers the sums that OnClose hands on.
 */
#include "popups/social/gift_box.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/message_box.h"
#include "popups/lobby_delegates.h"
#include "popups/shop/sure_reply.h"
#include "popups/social/gift_box_delegate.h"
#include "popups/social/invite_friends.h"
#include "popups/social/send_gift.h"
#include "ui/ui.h"

using namespace engine;

namespace {

const ui::PopupFactory kFactory{{PopupKind::GiftBox}, &CGiftBoxPopup::create};

struct TabLook {
    float x;
    const char* selected;
    const char* title;
};
// Indexed by the Tab values, so the entries must stay in the order of that enum.
constexpr std::array<TabLook, 2> kTabLooks{{
    {-307, "intab_01.png", "01.send_gift(tab)/title_tab_sendgift"},
    {-47, "intab_02.png", "02.collect gifts(tab)/title_tab_collectgifts"},
}};

// The kinds of gift that the send tab offers, as the send-gift popup knows them.
enum Present { kScratchGift = 1, kGoldenEggGift = 4, kSlotGift = 5 };

// The background's on the popup; the others' on the background, and the badge's on the collect tab's button.
enum Tag {
    kBackgroundTag = 10,
    kSendTabTag = 15,
    kCollectTabTag,
    kTabPanelTag,
    kSendLayerTag,
    kCollectLayerTag,
    kBadgeTag
};
// The panel's picture gets 999, between a tab at the back with 998 and the chosen one with 1000,
// so it covers the one and is covered by the other. The tab's contents, at 1001, lie over them
// all.
enum Depth { kCloseZ = 0, kDimZ = 9, kBackTabZ = 998, kTabPanelZ, kFrontTabZ, kTabLayerZ };
constexpr int kOnButtonZ = 1;  // titles and badges
// On the collect tab: the spinner over the list and the empty list's picture, under its buttons.
enum CollectDepth { kSpinnerZ = 2, kSendGiftButtonZ = 11, kInviteButtonZ = 12 };
constexpr int kReloadFrames = kFramesPerSecond;  // a second
constexpr const char* kReloadKey = "reload";

std::string art(const std::string& name) { return "common/bottom/giftbox/" + name; }
std::string sendArt(const std::string& name) { return art("01.send_gift(tab)/" + name); }
std::string collectArt(const std::string& name) { return art("02.collect gifts(tab)/" + name); }
CUserInfo& user() { return *CUserInfo::sharedInstance(); }

// The fields that a gift's texts are read into: a longer text is skipped, leaving its field empty.
constexpr int kTextField = 1024;
constexpr int kDateField = 512;

s_collectgift_data readGift(CPacketData& reply) {
    // The braces matter: they make the three reads run from left to right, in the order of the
    // packet. As arguments in round brackets they could run in any order and mix up the fields.
    s_collectgift_data gift{reply.ReadBigInt(), reply.ReadTinyInt(), reply.ReadInt()};
    reply.ReadString(gift.message, kTextField);
    reply.ReadString(gift.senderName, kTextField);
    reply.ReadString(gift.senderPhoto, kTextField);
    reply.ReadString(gift.sentDate, kDateField);
    logInfo("DATA %lld %d %d %s %s %s %s", static_cast<long long>(gift.giftIndex), gift.giftKind,
            static_cast<int>(gift.amount), gift.message.c_str(), gift.senderName.c_str(),
            gift.senderPhoto.c_str(), gift.sentDate.c_str());
    // Added after the log line, which keeps the bare date. From here on the field holds text to be
    // shown, not a date to compare or parse.
    gift.sentDate = "Sent date : " + gift.sentDate;
    return gift;
}

// Sorts the gifts, and leaves one header before those of each kind.
void regroup(CCollectGiftTableView::Rows& rows) {
    // The same list is regrouped on each refresh, so the old headers go first. Otherwise they
    // would pile up, and a kind whose last gift was collected would keep its header.
    std::erase_if(rows, [](const s_collectgift_data& row) { return row.isHeader; });
    // Stable, so gifts that the sorter holds equal keep the order they had.
    std::ranges::stable_sort(rows, CGiftBoxPopup::GiftSorter);
    for (auto row = rows.begin(); row != rows.end(); ++row) {
        // insert returns the new header, and the loop's next step lands on the gift it was put
        // before, which now follows a header of its own kind and gets no second one. Gifts of
        // kinds 2, 2, 5 become header 2, 2, 2, header 5, 5. This relies on the sorter keeping each
        // kind together.
        if (row == rows.begin() || std::prev(row)->giftKind != row->giftKind)
            row = rows.insert(row, {.giftKind = row->giftKind, .isHeader = true});
    }
}

void tellAlreadyCollected() { MessageBox::show("You've already collected.", "Notice"); }

}  // namespace

CGiftBoxPopup::CGiftBoxPopup(int tab) {
    addPoppingPanel(art("bg(tab)_904x604.png"), 0, kBackgroundTag);
    ui::addImage(m_panel, art("intab_bg.png"), ui::centerOf(m_panel, {0, -33}), kTabPanelZ, kTabPanelTag);
    m_closeButton = addCloseButton(ui::clicking({this, &CGiftBoxPopup::OnClickCloseButton}));
    m_closeButton->setZOrder(kCloseZ);   // under the dim layer of a pick, as it cannot be used then
    m_closeButton->setEasyTouch(false);  // only its picture closes the box
    for (const Tab each : {kSendTab, kCollectTab}) {
        TabItem& item = m_tabs[each];
        item.button =
            ui::addButton(m_panel, art("intab_off.png"), ui::centerOf(m_panel, {kTabLooks[each].x, 246}),
                          {this, [this, each] { ChangeTabLayout(each); }},
                          {.zoom = false, .tag = each == kSendTab ? kSendTabTag : kCollectTabTag});
        item.title = item.button->addAt(Sprite::create(), ui::centerOf(item.button), kOnButtonZ);
    }
    Node* collectItem = m_tabs[kCollectTab].button;
    m_badge = collectItem->addAt(CVMNotiImg::createWithCount(user().m_GiftCount),
                                 ui::topRightOf(collectItem, {20, 18}), kOnButtonZ, kBadgeTag);
    // The tabs stay bright over it while a pick runs.
    m_dimLayer = m_panel->addChild(make<ColorLayer>(Color4{30, 30, 30, 155}), kDimZ);
    m_dimLayer->setVisible(false);

    // A tab of 0 or less opens the send tab, and 1 or more the collect tab. Both calls come last,
    // because they use the tab buttons, titles and badge built above.
    ChangeTabLayout(tab < 1 ? kSendTab : kCollectTab);
    RefreshGiftNotiCount();
}

void CGiftBoxPopup::OnClose() {
    // The sum is set to 0 as it is handed over, so closing twice would not pass it on twice.
    if (m_pendingCoins != 0) user().setCoinToUpdate(std::exchange(m_pendingCoins, 0));
    CPopupBase::OnClose();
}

void CGiftBoxPopup::OnClickCloseButton() {
    ui::network().CancelRequest(net::Command::SendGiftList);
    popups::ownerAs<CGiftBoxPopupDelegate>(*this).call(&CGiftBoxPopupDelegate::giftBoxClose);
    ClosePopup();
}

void CGiftBoxPopup::ChangeTabLayout(Tab tab) {
    // A list still on its way was asked for by the layout that is about to go. The collect tab
    // asks afresh below, also when it was the one already shown.
    ui::network().CancelRequest(net::Command::CollectGiftInfo);
    for (const Tab each : {kSendTab, kCollectTab}) {
        const bool chosen = each == tab;
        const TabLook& look = kTabLooks[each];
        m_tabs[each].button->setBackground(ControlState::Normal,
                                           art(chosen ? look.selected : "intab_off.png"));
        m_tabs[each].button->setZOrder(chosen ? kFrontTabZ : kBackTabZ);
        m_tabs[each].title->setImage(art(look.title) + (chosen ? "_on.png" : "_off.png"));
    }
    m_panel->removeChild(m_tabLayer);
    m_tabLayer =
        m_panel->addChild(Node::create(), kTabLayerZ, tab == kSendTab ? kSendLayerTag : kCollectLayerTag);
    // These pointers lead to nodes of the layer just removed. Emptied, they leave giftTable null,
    // which is how the other methods tell that the collect tab is not shown.
    m_collect = {};
    if (tab == kSendTab) return SetSendGiftLayout();
    SetCollectGiftLayout();
    PrepareLoadCollectData();
    requestGifts();
}

void CGiftBoxPopup::SetSendGiftLayout() {
    ui::addImage(m_tabLayer, sendArt("txtimg_sendgift_only.png"), ui::centerOf(m_panel, {0, -255}));
    const auto offer = [this](const char* picture, float x, void (CGiftBoxPopup::*onTap)()) {
        ui::addButton(m_tabLayer, sendArt(picture), ui::centerOf(m_panel, {x, 0}),
                      ui::clicking({this, onTap}));
    };
    offer("img_scratchandwin.png", -265, &CGiftBoxPopup::OnClickScratch);
    offer("img_slotoffortune.png", 0, &CGiftBoxPopup::OnClickSlot);
    offer("img_goldenegg.png", 265, &CGiftBoxPopup::OnClickGoldenEgg);
}

void CGiftBoxPopup::OnClickScratch() { ShowSendGiftPopup(kScratchGift); }

void CGiftBoxPopup::OnClickSlot() { ShowSendGiftPopup(kSlotGift); }

void CGiftBoxPopup::OnClickGoldenEgg() { ShowSendGiftPopup(kGoldenEggGift); }

void CGiftBoxPopup::SetCollectGiftLayout() {
    m_collect.giftTable =
        m_tabLayer->addAt(CCollectGiftTableView::createWithData(this, m_giftList), {23, 23});
    // Everything put in here belongs to the empty list: the picture and, through offer, each
    // button with its back.
    std::vector<Node*>& empty = m_collect.whenEmpty;
    empty.push_back(
        ui::addImage(m_tabLayer, collectArt("img_collectgift_noting.png"), ui::centerOf(m_panel, {0, -60})));
    m_collect.loadingSprite = ui::addSpinner(m_tabLayer, {418, 300}, kSpinnerZ);

    const auto offer = [&](const char* picture, float x, int z, TapHandler onTap) {
        empty.push_back(ui::addImage(m_tabLayer, art("btn_back.png"), ui::bottomOf(m_panel, 70, x)));
        empty.push_back(ui::addButton(m_tabLayer, collectArt(picture), ui::bottomOf(m_panel, 70, x),
                                      std::move(onTap), {.z = z}));
    };
    // A guest gets the send button alone, in the middle at 0. Other players get two buttons, at
    // -170 and 170.
    const bool guest = user().m_IsSingleLogin;
    // It turns to the send tab, silently, as the tab itself does.
    offer("btn_send_gift.png", guest ? 0 : -170, kSendGiftButtonZ,
          {this, &CGiftBoxPopup::ChangeTabLayoutToSendGift});
    if (!guest)
        offer("btn_invite_friends.png", 170, kInviteButtonZ,
              ui::clicking({this, &CGiftBoxPopup::OnClickInviteButton}));
}

void CGiftBoxPopup::ShowSendGiftPopup(int kind) {
    ShowInnerPopup(CSendGiftPopup::create(kind), PopupKind::SendGift);
}

void CGiftBoxPopup::OnClickInviteButton() {
    ShowInnerPopup(CInviteFriendPopup::create(), PopupKind::InviteFriend);
}

void CGiftBoxPopup::PrepareLoadCollectData() {
    // The list is emptied on either tab, but the table, spinner and empty picture exist only on
    // the collect tab.
    m_giftList.clear();
    if (!m_collect.giftTable) return;
    m_collect.giftTable->ReloadData();
    m_collect.giftTable->setVisible(false);
    m_collect.showEmpty(false);
    m_collect.loadingSprite->setVisible(true);
}

void CGiftBoxPopup::requestGifts() {
    ui::network().GetCollectGiftInfo({this, &CGiftBoxPopup::OnGetCollectGiftInfoReceive});
}

// The list replaces the one shown, also when it comes after a failed collect that left the rows in place.
void CGiftBoxPopup::OnGetCollectGiftInfoReceive(CPacketData& reply) {
    m_giftList.clear();
    // The first number is the one the badge shows; the second tells how many entries follow.
    user().m_GiftCount = reply.ReadInt();
    for (int left = reply.ReadShortInt(); left > 0; --left) {
        s_collectgift_data gift = readGift(reply);
        // An entry cut short is no gift: its missing fields would make a row of nothing to collect.
        if (!reply.complete()) break;
        if (gift.giftKind < s_collectgift_data::kKindCount) {
            m_giftList.push_back(std::move(gift));
        } else {
            // A kind beyond the known ones gets no row, so it must not count on the badge either:
            // a count of 5 with one such entry becomes 4.
            --user().m_GiftCount;
        }
    }
    // Called once all entries are in, since it also groups them and reloads the table.
    RefreshGiftNotiCount();
    // ProcessCollectComplete asks for the list whichever tab is shown, so the reply may find no
    // table. The list and the badge are up to date even then.
    if (!m_collect.giftTable) return;
    m_collect.loadingSprite->setVisible(false);
    m_collect.giftTable->setVisible(!m_giftList.empty());
    m_collect.showEmpty(m_giftList.empty());
}

// The badge goes once no gift waits, and a new one comes with the next.
void CGiftBoxPopup::RefreshGiftNotiCount() {
    const int count = user().m_GiftCount;
    // The badge's number changes only with the count, but the grouping below runs on each call, as
    // the rows may have changed while the count did not.
    if (count != m_shownGiftCount) {
        // Going from 0 to 2 clears the flag and logs the new count; going from 2 to 3 takes
        // neither branch.
        if (m_isBadgeGone && count > 0) {
            engine::logInfo("New Gift Count %d", count);
            m_isBadgeGone = false;
        } else if (count < 1) {
            m_isBadgeGone = true;
        }
        m_badge->SetCount(count);
        m_shownGiftCount = count;
    }
    m_badge->setVisible(count > 0);
    regroup(m_giftList);
    if (m_collect.giftTable) m_collect.giftTable->ReloadData();
}

// The chips are the player's from the moment of the reply, whether or not the box is still there.
net::Reply CGiftBoxPopup::collecting(bool several, void (CGiftBoxPopup::*onCollected)(Money, int),
                                     void (CGiftBoxPopup::*onFailed)()) {
    // Set here for both ways of collecting, but cleared by the outcome: OnCollectGiftSuccess does
    // it directly, the other outcomes through ProcessCollectComplete about a second later.
    m_isCollecting = true;
    // Shared by both handlers, so that whichever runs can end it, even with the box gone.
    const auto busy = ui::showBusyIndicator();
    const auto collected = [=, self = WeakRef(this)](CPacketData& reply) {
        busy->end();
        // Less than nothing means the gift was collected before, and takes nothing from the balance.
        const Money chips = std::max<Money>(reply.ReadBigInt(), 0);
        // Only the reply to a collect of several gifts carries their number, after the chips, so
        // the order of the two reads matters. A single collect counts as 1, also when the gift was
        // collected before: a reply of -1 adds 0 chips and still takes 1 off the count.
        const int gifts = several ? reply.ReadInt() : 1;
        user().m_ServerCoin += chips;
        user().m_GiftCount -= gifts;
        if (const auto box = self.reach()) {
            // Added before the handler runs and held until OnClose, so several collects in one
            // visit are passed on as one sum.
            box->m_pendingCoins += chips;
            std::invoke(onCollected, *box, chips, gifts);
        } else {
            // With the box gone there is no OnClose to come, so the sum is passed on right here.
            user().setCoinToUpdate(chips);
        }
    };
    const auto failed = [=, self = WeakRef(this)] {
        busy->end();
        if (const auto box = self.reach()) std::invoke(onFailed, *box);
    };
    // The reply has no owner because its handlers must run without the box. They hold it only
    // weakly and reach for it when they need it.
    return popups::sureReply(net::Reply::ownerless(collected, failed));
}

void CGiftBoxPopup::OnClickCollectButton(std::int64_t giftIndex, popups::PickKind pickKind) {
    if (m_isCollecting) return;
    ui::playClick();
    // The reply brings only chips, so the gift and its kind of pick are kept here until then. The
    // check above keeps a second tap from overwriting them.
    m_collectGiftIndex = giftIndex;
    m_pickKind = pickKind;
    ui::network().CollectGift(giftIndex, collecting(false, &CGiftBoxPopup::OnCollectGiftSuccess,
                                                    &CGiftBoxPopup::OnCollectGiftFail));
}

void CGiftBoxPopup::OnCollectGiftSuccess(Money chips, int) {
    std::erase_if(m_giftList,
                  [this](const s_collectgift_data& row) { return row.giftIndex == m_collectGiftIndex; });
    // The row is already out of the list, so the regrouping in here also drops a header left
    // without gifts. The count was lowered in collecting().
    RefreshGiftNotiCount();
    if (chips == 0) {
        tellAlreadyCollected();
    } else if (m_pickKind == popups::PickKind::None) {
        MessageBox::show(CMiscFunc::MakePriceString(chips) + " chips!", "Completed");
    } else {
        startPick(chips);
    }
    m_isCollecting = false;
    // Headers go with their last gift, so an empty list means that no gift is left in it. Only
    // then is the list fetched again, behind the spinner; otherwise the remaining rows serve
    // without a request.
    if (!m_giftList.empty()) return;
    PrepareLoadCollectData();
    requestGifts();
}

void CGiftBoxPopup::OnClickCollectAllButton() {
    ui::playClick();
    std::vector<std::int64_t> gifts;
    for (const s_collectgift_data& row : m_giftList) {
        // Only regular gifts are collected together. With regular gifts 11 and 12 and a third of
        // another kind, 11 and 12 are sent and the third stays for a collect of its own.
        if (!row.isHeader && row.giftKind == s_collectgift_data::kRegular) gifts.push_back(row.giftIndex);
    }
    // Checked after the click has sounded, so the button answers a tap even when there is nothing
    // to send. An empty request never goes out.
    if (m_isCollecting || gifts.empty()) return;
    ui::network().CollectGiftAll(gifts, collecting(true, &CGiftBoxPopup::OnCollectAllGiftSuccess,
                                                   &CGiftBoxPopup::OnCollectAllGiftFail));
}

void CGiftBoxPopup::OnCollectAllGiftSuccess(Money chips, int gifts) {
    const std::string sum = CMiscFunc::MakePriceString(chips);
    if (chips == 0) {
        tellAlreadyCollected();
    } else {
        // The number of gifts comes from the reply, not from the rows that were sent.
        MessageBox::show(gifts == 1 ? sum + " Chips!" : format("%s Chips from %d gifts!", sum.c_str(), gifts),
                         "Completed");
    }
    // The rows go at once, so none can be tapped again while the new list is awaited. The badge
    // follows with the count that collecting() has already lowered.
    PrepareLoadCollectData();
    RefreshGiftNotiCount();
    ProcessCollectCompleteLater();
}

void CGiftBoxPopup::OnCollectGiftFail() {
    MessageBox::show("Please check your connection.", "Error");
    // The rows stay as they were, but m_isCollecting is still set, so taps on them do nothing
    // until the delayed step clears it.
    ProcessCollectCompleteLater();
}

// A reply is handled before the frame's schedules, and a failure may come from within them: the second is
// counted in frames from the one after it either way.
void CGiftBoxPopup::ProcessCollectCompleteLater() {
    // A fixed frame to wait for: at 60 frames a second, a call on frame 100 is due on frame 160.
    const std::uint64_t due = Director::instance().frameCount() + kReloadFrames;
    schedule(kReloadKey, 0, [this, due](float) {
        if (Director::instance().frameCount() < due) return;
        // Taken off before the work is done, so that the reload happens once and not on every
        // later frame.
        unschedule(kReloadKey);
        ProcessCollectComplete();
    });
}

void CGiftBoxPopup::ProcessCollectComplete() {
    // Collecting is open again as the request goes out, not when its list arrives.
    m_isCollecting = false;
    requestGifts();
}

// Each call with true needs one with false after it, or the box stays without its contents and its
// buttons. While the tab buttons are off, no tap on them can make ChangeTabLayout replace the
// hidden layer with a visible one in the middle of a pick.
void CGiftBoxPopup::setPicking(bool picking) {
    m_dimLayer->setVisible(picking);
    m_tabLayer->setVisible(!picking);
    m_closeButton->setEnabled(!picking);
    for (const TabItem& item : m_tabs) item.button->setEnabled(!picking);
}

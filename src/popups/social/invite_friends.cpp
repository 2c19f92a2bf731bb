#include "popups/social/invite_friends.h"

#include "core/field_text.h"
#include "engine/message_box.h"
#include "engine/user_defaults.h"
#include "net/bridges/social_records.h"
#include "ui/ui.h"

using namespace engine;

namespace {

const ui::PopupFactory kMethodFactory{{PopupKind::SelectInviteMethod}, &CSelectInviteMethodPopup::create};
const ui::PopupFactory kFriendsFactory{{PopupKind::InviteFriend}, &CInviteFriendPopup::create};

constexpr int kPageSize = 20;
constexpr int kMaxRecipients = 48;
constexpr float kInvitationPatience = 30;
constexpr int kSendTouch = INT_MIN + 98;
// On the panel.
enum Depth { kCloseZ = 1, kTableZ = 9, kShadowZ, kSelectAllZ, kSelectAllMarkZ, kSendZ };

std::string art(const std::string& name) { return "common/popup/invite&gift/" + name; }
bool isGuest() { return CUserInfo::sharedInstance()->m_IsSingleLogin; }
bool isInvited(std::int64_t key) {
    const auto& invited = CInviteFriendPopup::GetAlreadyInvitedFriendList();
    const auto found = invited.find(key);
    return found != invited.end() && found->second;
}
bool areButtonsFree() { return UserDefaults::instance().getBool(CBaseSelectFriendTableView::kButtonsFree); }
void setButtonsFree(bool free) {
    UserDefaults::instance().setBool(CBaseSelectFriendTableView::kButtonsFree, free);
}

}  // namespace

CSelectInviteMethodPopup::CSelectInviteMethodPopup() {
    addPoppingPanel(ui::kLargePanel);
    ui::addImage(m_panel, art("title_invite_friends.png"), ui::topOf(m_panel, 50));
    addCloseButton(ui::clicking({this, &CSelectInviteMethodPopup::OnClickCloseButton}));
    if (!isGuest()) addMethod(kFacebook, "facebook", -270);
    addMethod(kSms, "sms", isGuest() ? -175 : 0);
    addMethod(kEmail, "email", isGuest() ? 175 : 270);
}

void CSelectInviteMethodPopup::addMethod(Method method, const std::string& name, float x) {
    ui::addButton(m_panel, art(name + ".png"), ui::centerOf(m_panel, {x, -15}),
                  ui::clicking({this, &CSelectInviteMethodPopup::OnClickBtn}),
                  {.size = {236, 257}, .tag = method});
    ui::addImage(m_panel, art("img_txt_" + name + ".png"), ui::centerOf(m_panel, {x, -180}));
}

void CSelectInviteMethodPopup::OnClose() {
    m_methodDelegate = nullptr;
    CPopupBase::OnClose();
}

void CSelectInviteMethodPopup::OnClickBtn(Node* sender) {
    const int method = sender->tag();
    if (method == kSms) CIOSModule::sendSms();
    if (method == kEmail) CIOSModule::sendMail();
    // After a composer it closes as its close button does, with a click of its own.
    if (method == kSms || method == kEmail) ui::playClick();
    ClosePopup();
    if (method == kFacebook)
        ui::popupManager().ShowPopup(CInviteFriendPopup::create(), PopupKind::InviteFriend);
}

void CSelectInviteMethodPopup::OnClickCloseButton() { ClosePopup(); }

void CInviteFriendTableView::LoadData(int offset, int count) {
    m_isNoFriends = false;
    if (isGuest()) {
        const bool asked =
            ui::network().GetVmcInviteFriendList(offset, count,
                                                 {this, &CInviteFriendTableView::OnReceiveLoadCompleted,
                                                  &CInviteFriendTableView::OnReceiveLoadFailed});
        if (!asked) OnReceiveLoadFailed();
        return;
    }
    ui::observe(this, "USER_GET_INVITABLE_FRIENDS_SUCCESS",
                &CInviteFriendTableView::OnReceiveFriendInfoFromFb);
    ui::observe(this, "USER_GET_INVITABLE_FRIENDS_FAIL", &CInviteFriendTableView::OnReceiveLoadFailed);
    ui::observe(this, "USER_GET_INVITABLE_FRIENDS_NONE", &CInviteFriendTableView::OnReceiveLoadNone);
    CIOSModule::GetInvitableFriend();
}

void CInviteFriendTableView::OnReceiveFriendInfoFromFb(Object* result) {
    auto* list = dynamic_cast<net::InvitableFriends*>(result);
    // The list comes whole, so a second one is the late answer to an earlier picker.
    if (IsTerminated() || !list || GetDataCount() > 0) return;
    m_friendInfos = list;
    std::vector<s_select_data> batch;
    for (int position = 0; position < std::ssize(list->friends); ++position) {
        const CInviteFriendInfo& info = *list->friends[position];
        UserDefaults::instance().setString(tokenKey(position), info.friendId);
        if (!isInvited(position))
            batch.push_back({position, info.friendName, info.pictureUrl, info.friendId});
    }
    if (batch.empty()) return showStatus("None");
    AddData(batch);
}

void CInviteFriendTableView::OnReceiveLoadCompleted(CPacketData& reply) {
    reply.ReadInt();  // how many there are in all
    std::vector<s_select_data> batch;
    for (int left = reply.ReadInt(); left > 0 && reply.ok(); --left) {
        // The list's fields hold 64, 512 and 512 bytes; a longer text is cut to fit, between two characters.
        const std::string index(core::fitText(reply.ReadString(), 64));
        const std::string name(core::fitText(reply.ReadString(), 512));
        const std::string photo(core::fitText(reply.ReadString(), 512));
        // A guest's friend is invited by the user index, so the row needs no invitation id.
        s_select_data person{std::strtoll(index.c_str(), nullptr, 10), name, photo};
        if (!isInvited(person.userIndex)) batch.push_back(std::move(person));
    }
    // A reply cut short has failed, rather than named fewer friends.
    if (!reply.complete()) return OnReceiveLoadFailed();
    AddData(batch);
}

CInviteFriendPopup::CInviteFriendPopup() {
    addPoppingPanel(ui::kLargePanel);
    ui::addImage(m_panel, "common/popup/common/bg_pop_904_inbox.png", ui::centerOf(m_panel));
    ui::addImage(m_panel, art("title_invite.png"), ui::topOf(m_panel, 47));
    m_closeButton = addCloseButton({this, &CInviteFriendPopup::OnClickCloseBtn});
    m_closeButton->setEasyTouch(true);
    m_closeButton->setZOrder(kCloseZ);
    ui::addImage(m_panel, art("bg_in_box_shadow.png"), {451, 108}, kShadowZ);
    m_selectAllButton = ui::addButton(m_panel, art("selectall.png"), {162, 59},
                                      {this, &CInviteFriendPopup::OnClickSelectAll}, {.z = kSelectAllZ});
    m_selectAllMark = ui::addImage(m_panel, art("choice_1.png"), {85, 58}, kSelectAllMarkZ);
    m_sendButton =
        ui::addButton(m_panel, art("btn_send.png"), ui::bottomOf(m_panel, 58),
                      {this, &CInviteFriendPopup::OnClickSendBtn}, {.priority = kSendTouch, .z = kSendZ});
    addFriendTable();

    ui::observe(this, "invite_completed", &CInviteFriendPopup::OnInviteCompleted);
    ui::observe(this, "invite_failed", &CInviteFriendPopup::OnInviteFailed);
    ui::observe(this, "invite_canceled", &CInviteFriendPopup::OnInviteCanceled);
    // Made by a tap, which comes before the frame's actions and schedules: the second starts among the
    // actions, and so counts from the frame after the tap.
    runAction(call([this] { scheduleOnce(&CInviteFriendPopup::StartTimer, 1); }));
}

void CInviteFriendPopup::OnClose() {
    stopWaiting();
    CPopupBase::OnClose();
}

void CInviteFriendPopup::addFriendTable() {
    m_panel->removeChild(m_friendTable);
    m_friendTable =
        m_panel->addAt(CInviteFriendTableView::create({836, 396}, {836, 113}, kPageSize, kMaxRecipients),
                       {34, 102}, kTableZ);
    m_friendTable->SetCheckBoxAllComponent(m_selectAllMark);
    m_friendTable->SetButtonActionComponent(m_sendButton);
}

void CInviteFriendPopup::StartTimer() { schedule(&CInviteFriendPopup::OnTimer, 0.2f); }

// An empty list has nothing to drag, and frees the buttons: one left empty after a drag would otherwise
// keep the close button off for good.
void CInviteFriendPopup::OnTimer() {
    SetButtonEnable(m_friendTable->GetDataCount() == 0 || !m_friendTable->IsActionProcessing());
}

void CInviteFriendPopup::SetButtonEnable(bool enabled) {
    m_selectAllButton->setEnabled(enabled);
    m_closeButton->setEnabled(enabled);
    m_sendButton->setEnabled(enabled && m_friendTable->GetCheckedDataCount() > 0);
}

void CInviteFriendPopup::OnClickCloseBtn() {
    if (!areButtonsFree()) return;
    m_friendTable->Terminated();
    ui::playClick();
    // The press comes before the frame's schedules, so the wait counts from the next frame on.
    runAction(call([this] { scheduleOnce(&CInviteFriendPopup::close, 0.1f); }));
}

// Selecting all, or none, makes no sound of its own.
void CInviteFriendPopup::OnClickSelectAll() {
    if (!m_friendTable->IsMoveScroll()) m_friendTable->SetCheckedDataAll(!m_friendTable->IsCheckedAll());
}

void CInviteFriendPopup::OnClickSendBtn() {
    if (!areButtonsFree() || m_friendTable->IsMoveScroll()) return;
    logInfo("CInviteFriendPopup::OnClickInviteBtn()");
    ui::playClick();
    if (m_friendTable->GetCheckedDataCount() == 0)
        return logInfo("CInviteFriendPopup::OnClickInviteBtn() / friend is empty.");

    // A guest's friends are addressed by their user index; Facebook's by the invitation id that the last
    // load stored for their place in its list, whole however long it is.
    m_recipients.clear();
    std::string recipients;
    for (const auto& [key, person] : m_friendTable->GetCheckedDataMap()) {
        m_recipients.push_back(key);
        recipients +=
            "," + (isGuest() ? format("%lld", static_cast<long long>(key))
                             : UserDefaults::instance().getString(CInviteFriendTableView::tokenKey(key)));
    }
    setButtonsFree(false);
    CIOSModule::ShowActivityView();
    scheduleOnce(&CInviteFriendPopup::giveUpWaiting, kInvitationPatience);
    CIOSModule::InviteFriends(recipients,
                              "Come to enjoy Velmora Casino, the ultimate casino experience on Facebook!");
}

void CInviteFriendPopup::stopWaiting() {
    if (isScheduled(&CInviteFriendPopup::giveUpWaiting)) CIOSModule::HideActivityView();
    unschedule(&CInviteFriendPopup::giveUpWaiting);
}

// An answer that still comes counts.
void CInviteFriendPopup::giveUpWaiting() {
    CIOSModule::HideActivityView();
    setButtonsFree(true);
}

void CInviteFriendPopup::OnInviteCompleted() {
    logInfo("CInviteFriendPopup::OnInviteCompleted()");
    stopWaiting();
    // Those the invitation went to: the check buttons still answer while it is under way.
    for (const std::int64_t key : m_recipients) s_AlreadyInvitedFriendList[key] = true;
    MessageBox::show("Sent successfully.", "Completed");
    if (isGuest()) return m_friendTable->ReloadData();
    addFriendTable();
    UserDefaults::instance().setBool("isFacebookReload", true);
}

void CInviteFriendPopup::OnInviteFailed() {
    logInfo("CInviteFriendPopup::OnInviteFailed()");
    stopWaiting();
    MessageBox::show("Please check your connection.", "Error");
    setButtonsFree(true);
}

void CInviteFriendPopup::OnInviteCanceled() {
    logInfo("CInviteFriendPopup::OnInviteCanceled()");
    stopWaiting();
    setButtonsFree(true);
}

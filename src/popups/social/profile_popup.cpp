#include "popups/social/profile_popup.h"

#include "popups/social/pictures.h"
#include "popups/social/profile_history.h"
#include "ui/ui.h"

using namespace engine;

namespace {

const ui::PopupFactory kFactory{{PopupKind::Profile}, [] { return CProfilePopup::create(nullptr); }};

// Places are from the panel's top edge; a tab's title stands on it when chosen, a little above when not.
struct TabLook {
    const char* name;
    Vec2 chosen;
    Vec2 otherTitle;
};

constexpr std::array<TabLook, 2> kTabLooks{
    {{"profile", {145, 59}, {143, 54}}, {"history", {405, 59}, {405, 56}}}};
constexpr Size kTabSize{252, 58};
constexpr float kOpeningTitleRise = 10;  // the other tab's title over its tab, until a tab is first chosen
constexpr int kEditorZ = 1;              // over the popup's panel
// On the panel: the chosen tab stands over the page, which hides the lower edge of the other.
enum Depth { kOtherTabZ = 1, kContentZ, kChosenTabZ };
enum Tag { kContentTag = 2000, kProfileTabTag, kHistoryTabTag, kTabTitleTag, kEditorTag };

CUserInfo& player() { return *CUserInfo::sharedInstance(); }
std::string picture(const std::string& name) { return "common/popup/profile/common/" + name + ".png"; }

}  // namespace

CProfilePopup::CProfilePopup(const CProfileInfo* record) {
    player().m_ProfileEdited = false;
    if (record) takeRecord(*record);

    addPanel(picture("popup_bg"));
    addCloseButton({this, &CProfilePopup::OnClickCloseBtn});
    for (const Tab tab : {kProfileTab, kHistoryTab}) {
        const Vec2 at = fromTop(kTabLooks[tab].chosen);
        m_tabs[tab] = {
            m_panel->addAt(Sprite::create(), at, 0, tab == kProfileTab ? kProfileTabTag : kHistoryTabTag),
            m_panel->addAt(Sprite::create(), at, 0, kTabTitleTag)};
        // Each tab's button is tagged with its tab.
        ui::addButton(m_panel, "", at, [this, tab] { OnClickTab(tab); }, {.size = kTabSize, .tag = tab});
    }
    lightTab(kProfileTab);
    m_tabs[kHistoryTab].title->setPosition(fromTop(kTabLooks[kHistoryTab].chosen) +
                                           Vec2{0, kOpeningTitleRise});
    m_content =
        ui::addImage(m_panel, picture("intab_bg"), ui::centerOf(m_panel, {0, -33}), kContentZ, kContentTag);
}

void CProfilePopup::OnOpen() {
    CPopupBase::OnOpen();
    if (m_record) return OnOpenAction();
    m_panel->setVisible(false);
    m_spinner = ui::addSpinner(this, m_panel->position());
    ui::network().GetUserProfile(player().m_UserIdx, {this, &CProfilePopup::OnGetUserProfileReceive});
}

void CProfilePopup::OnClose() {
    ui::network().CancelRequest(net::Command::UserProfile);
    CPopupBase::OnClose();
}

void CProfilePopup::takeRecord(const CProfileInfo& record) {
    m_record = record;
    // Everybody is their friend.
    if (popups::isHouseAccount(record.userIndex)) m_record->membershipPoints = 0;
}

bool CProfilePopup::readRecord(CPacketData& reply) {
    const CProfileInfo record(reply);
    if (!reply.complete()) return false;
    takeRecord(record);
    return true;
}

bool CProfilePopup::isOwn() const { return m_record->userIndex == player().m_UserIdx; }

void CProfilePopup::OnGetUserProfileReceive(CPacketData& reply) {
    // The close button is on the hidden panel, so staying would lock the screen.
    if (!readRecord(reply)) return ClosePopup();
    removeChild(std::exchange(m_spinner, nullptr));
    OnOpenAction();
}

void CProfilePopup::OnGetUserProfileReceiveUpdate(CPacketData& reply) {
    if (!readRecord(reply)) return;
    if (player().m_IsSingleLogin) player().m_NickName = m_record->nickName;
    // The tab being shown, so that the lit tab and the page agree. Under an editor opened meanwhile the new
    // buttons rest like the rest of the popup until it closes.
    LoadingTab(m_selectedTab);
    if (m_editor) CommonUtils::setTouchControl(m_content, false);
}

void CProfilePopup::OnOpenAction() {
    m_panel->setVisible(true);
    m_panel->setScale(0.5f);
    m_panel->runAction(MakePoppingAction());
}

void CProfilePopup::lightTab(Tab lit) {
    for (const Tab tab : {kProfileTab, kHistoryTab}) {
        const char* name = kTabLooks[tab].name;
        for (Node* part : {static_cast<Node*>(m_tabs[tab].tab), static_cast<Node*>(m_tabs[tab].title)})
            part->setZOrder(tab == lit ? kChosenTabZ : kOtherTabZ);
        m_tabs[tab].tab->setImage(picture(tab == lit ? format("intab_%s_on", name) : "intab_off"));
        m_tabs[tab].title->setImage(picture(format("title_tab_%s_%s", name, tab == lit ? "on" : "off")));
        m_tabs[tab].title->setPosition(
            fromTop(tab == lit ? kTabLooks[tab].chosen : kTabLooks[tab].otherTitle));
    }
}

// A tap comes before the frame's actions. The tab is chosen among them, so that the gauges' fill counts its
// time from the frame after the tap.
void CProfilePopup::OnClickTab(Tab tab) {
    runAction(call([this, tab] { SelectTab(tab); }));
}

void CProfilePopup::SelectTab(Tab tab) {
    if (tab == m_selectedTab || !m_record) return;
    m_selectedTab = tab;
    lightTab(tab);
    LoadingTab(tab);
}

void CProfilePopup::LoadingTab(Tab tab) {
    m_content->removeAllChildren();
    if (tab == kProfileTab) {
        SetProfileTab(m_content);
    } else {
        SetHistoryTab(m_content);
    }
}

void CProfilePopup::SetHistoryTab(Node* content) {
    Sprite* box =
        ui::addImage(content, "common/popup/profile/history/history_listbox.png", ui::centerOf(content));
    const auto addList = [box](const CProfileHistoryTableView::Wins& wins, float listY, float emptyY) {
        if (wins.empty()) {
            ui::addImage(box, "common/popup/profile/history/history_listbox_none.png",
                         ui::centerOf(box, {110, emptyY}));
        } else {
            box->addAt(CProfileHistoryTableView::createWithData(wins), {220, ui::centerOf(box).y + listY});
        }
    };
    addList(m_record->firstHistory, 10, 125);
    addList(m_record->secondHistory, -220, -110);
}

void CProfilePopup::OnClickCloseBtn() {
    ui::playClick();
    ClosePopup();
}

void CProfilePopup::OnClickEditBtn() {
    if (m_editor) return;
    CommonUtils::setTouchControl(this, false);
    m_editor = addChild(CProfileEditLayout::create(*m_record, this), kEditorZ, kEditorTag);
}

void CProfilePopup::OnEditClose() {
    removeChild(std::exchange(m_editor, nullptr));
    CommonUtils::setTouchControl(this, true);
    if (!std::exchange(player().m_ProfileEdited, false)) return;

    if (!m_record->nickName.empty() && isOwn()) player().SetSpinathonUserName(m_record->nickName);
    ui::network().GetUserProfile(player().m_UserIdx, {this, &CProfilePopup::OnGetUserProfileReceiveUpdate});
}

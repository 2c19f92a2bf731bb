#include "popups/social/friends_popup.h"

#include <array>

#include "ui/ui.h"

using namespace engine;

namespace {

const ui::PopupFactory kFactory{{PopupKind::NewFriend}, &CNewFriendPopup::create};

struct TabLook {
    const char* title;
    float x;
    float titleRise;  // of the title over the item's centre
};

constexpr std::array<TabLook, 3> kTabLooks{{
    {"friend/title_tab_friends", -307, 7},
    {"request/title_tab_requests", -47, 4},
    {"friendme/title_tab_friendme", 215, 7},
}};
constexpr float kTabRise = 243;
constexpr Vec2 kBadgeInset{35, 30};
constexpr float kInviteHeight = 42;
constexpr Size kTabSize{252, 58};
constexpr Vec2 kPageOffset{0, -33};
// The close button lies beneath everything else on the background; the shown tab stands over the page, which
// hides the lower edges of the others, and the shown list over it all.
enum Depth { kCloseZ, kTabZ = 998, kPageZ, kShownTabZ, kTabLayerZ };
enum Tag { kTitleTag, kBackgroundTag, kPageTag, kTabLayerTag, kInviteTag = 10, kBadgeTag };
constexpr std::array<int, 3> kTabTags{4, 6, 8};
constexpr Vec2 kPageOverInviteButton{0, 3};

// The close and invite buttons click over whatever else is sounding, and leave it on.
TapHandler clickingOver(TapHandler handler) {
    return [handler](Node* sender) {
        core::sound().PlayInstanceSound(ui::kClickSound);
        handler(sender);
    };
}

}  // namespace

Ref<CNewFriendPopup> CNewFriendPopup::create() {
    auto popup = make<CNewFriendPopup>();
    return popup->init() ? popup : nullptr;
}

// The base's own init has run in its constructor.
bool CNewFriendPopup::init() {
    m_isGuest = CUserInfo::sharedInstance()->m_IsSingleLogin;
    const bool allTabs = m_isGuest && CUserInfo::sharedInstance()->GetFreshmanCheck();
    addPoppingPanel(
        allTabs ? "common/popup/common/cm_bg_tab3_904x604.png" : "common/popup/common/cm_bg_tab1_904.png", 0,
        kBackgroundTag);
    addCloseButton(clickingOver({this, &CNewFriendPopup::onClickCloseBtn}))->setZOrder(kCloseZ);

    initTabBtn(kFriends);
    if (allTabs) {
        initTabBtn(kRequests);
        initTabBtn(kFriendMe);
        ui::Button* requests = m_tabs[kRequests - kFriends].button;
        const int count = CUserInfo::sharedInstance()->m_FriendRequestCount;
        m_badge = requests->addAt(CVMNotiImg::createWithCount(count), ui::topRightOf(requests, kBadgeInset));
        m_badge->setTag(kBadgeTag);
        m_badge->setVisible(count > 0);
    }

    Sprite* page = ui::addImage(m_panel, "common/popup/common/cm_intab_bg.png",
                                ui::centerOf(m_panel, kPageOffset), kPageZ, kPageTag);
    if (!m_isGuest) {
        ui::addButton(page, "common/popup/Friend/friend/btn_invite friend.png",
                      ui::bottomOf(page, kInviteHeight), clickingOver([this] {
                          ShowInnerPopup(ui::PopupFactory::create(PopupKind::InviteFriend),
                                         PopupKind::InviteFriend);
                      }),
                      {.tag = kInviteTag});
    }
    setTab(kFriends);
    return true;
}

void CNewFriendPopup::UpdateRequestsCount(int count) {
    if (!m_badge) return;
    m_badge->SetCount(count);
    m_badge->setVisible(count > 0);
}

void CNewFriendPopup::initTabBtn(tabStatus tab) {
    const int index = tab - kFriends;
    ui::Button* button = ui::addButton(m_panel, "common/popup/common/cm_intab_off.png",
                                       ui::centerOf(m_panel, {kTabLooks[index].x, kTabRise}),
                                       [this, tab] { setTabControl(tab); },
                                       {.size = kTabSize, .zoom = false, .tag = kTabTags[index]});
    button->setBackground(ControlState::Selected,
                          format("common/popup/common/cm_intab_%02d.png", static_cast<int>(tab)));
    m_tabs.push_back(
        {button, button->addAt(Sprite::create(), ui::centerOf(button, {0, kTabLooks[index].titleRise}), 0,
                               kTitleTag)});
}

// While a tab loads its list, the tab items take no tap at all. A tab item is silent: only the close and
// invite buttons click. A tap comes before the frame's actions and schedules: the tab is built among the
// actions, so that its refresh check counts from the frame after the tap.
void CNewFriendPopup::setTabControl(tabStatus tab) {
    if (!m_tabsEnabled) return;
    runAction(call([this, tab] {
        if (tab != m_currentTab) setTab(tab);
    }));
}

void CNewFriendPopup::setTab(tabStatus tab) {
    m_currentTab = tab;
    for (int index = 0; const auto& [button, title] : m_tabs) {
        const bool shown = index == tab - kFriends;
        button->setSelected(shown);
        button->setZOrder(shown ? kShownTabZ : kTabZ);
        title->setImage(
            format("common/popup/Friend/%s_%s.png", kTabLooks[index].title, shown ? "on" : "off"));
        ++index;
    }

    m_panel->removeChild(m_tabLayer);
    const Vec2 at = ui::centerOf(m_panel, m_isGuest ? kPageOffset : kPageOverInviteButton);
    switch (tab) {
        case kFriends: m_tabLayer = m_panel->addAt(CFriendsTabLayer::create(this), at, kTabLayerZ); break;
        case kRequests: m_tabLayer = m_panel->addAt(CRequestsTabLayer::create(this), at, kTabLayerZ); break;
        case kFriendMe: m_tabLayer = m_panel->addAt(CFriendMeTabLayer::create(this), at, kTabLayerZ); break;
    }
    m_tabLayer->setTag(kTabLayerTag);
}

void CNewFriendPopup::onClickCloseBtn() {
    using enum net::Command;
    for (const auto command :
         {FriendRequestList, NewFriendList, DeleteFriendMe, FriendMeList, AddFriendMe, RequestFriend})
        ui::network().CancelRequest(command);
    ClosePopup();
}

/*
 * Builds the lobby and switches between its main view and the three lists that can stand in for
 * it. The constructor adds the bars, then the main view, asks the server for the player's data,
 * starts the timers and finally reopens the view recorded in the player record. Every change of
 * view runs through showView, which drops the old list, records the new status and adds the new
 * list. The main view is hidden meanwhile rather than removed. removeLobbyScene ends it all and
 * has to come before another scene takes over.
 */
#include "app/lobby/lobby_scene.h"

#include "app/lobby/common.h"
#include "app/lobby/middle_layer.h"
#include "app/lobby/scenery.h"
#include "app/lobby/slot_select_layer.h"
#include "app/tutorial/new_user.h"
#include "core/free_spins.h"
#include "core/settings.h"
#include "net/web/http_request.h"

using namespace engine;
using namespace app::lobby;

namespace {

constexpr const char* kMusic = "sound/LobbyBGM.mp3";
// Lower than the other lists, yet above the backdrop at 0. The main view at 1000 does not cover
// the room because it is hidden while a list is shown.
constexpr int kVipRoomZ = 100;
constexpr int kViewZ = 1000;
constexpr int kTopBarZ = 10'000;
constexpr Vec2 kListPosition{0, 20};

// CUserInfo::m_LobbyTab
enum LobbyTab { kMainTab, kSlotTab, kVideoPokerTab, kVipTab };

// What a view writes into the player record, and the tag and depth its node gets. The tag is also
// how the node is found again for removal.
struct View {
    LobbyTab tab;
    int tag;
    int z;
};

// By LOBBYTYPE.
constexpr View kViews[] = {
    {kMainTab, LobbySceneNew::kMiddleLayerTag, kViewZ},
    {kSlotTab, LobbySceneNew::kSlotListTag, kViewZ},
    {kVipTab, LobbySceneNew::kVipRoomTag, kVipRoomZ},
    {kVideoPokerTab, LobbySceneNew::kVideoPokerListTag, kViewZ},
};

// The link or notification that the app was opened with.
void redeemLaunchCode() {
    // At most one code is redeemed in a call: an event code goes before a share code, and a share
    // code before a push code.
    if (CIOSModule::isStoredEventCode()) {
        ui::network().CheckEventCode(CIOSModule::getStoredEventCode(true));
    } else if (CIOSModule::isStoredShareCode()) {
        ui::network().CheckShareCode(CIOSModule::getStoredShareCode(true));
    } else if (CIOSModule::isStoredPushCode()) {
        const std::string code = CIOSModule::getStoredPushCode(true);
        // A push type that is not a number is sent as 0.
        ui::network().CheckPushCode(code, std::atoi(CIOSModule::getStoredPushType(true).c_str()));
    }
}

}  // namespace

// The tab must be written before the lobby is made, because the constructor reads it to choose the
// first view. With vip false, the tab left by the previous lobby stands.
Ref<Scene> LobbySceneNew::scene(bool vip) {
    CommonUtils::setDesignResolution();
    player().m_SceneTag = kSceneTag;
    if (vip) player().m_LobbyTab = kVipTab;
    auto scene = Scene::create(make<LobbySceneNew>());
    scene->setTag(kSceneTag);
    return scene;
}

// The order matters: the delegates are set before any data is requested, and the bars and main
// view exist before anything that updates them.
LobbySceneNew::LobbySceneNew() {
    UserDefaults::instance().setBool(kPushOnPending, false);
    COnGameEnterDelegate::sharedInstance()->setCallBackInstnace(this);
    LobbyServerManager::sharedInstance()->m_delegate = this;
    setMultiTouch(true);
    setTouchEnabled(true);

    addChild(make<app::LobbyBackdrop>(), 0, kBackgroundTag);
    m_networkIcon =
        addAt(make<app::NetworkIcon>(),
              {winSize().width < CommonUtils::kDesignSize.width ? 32.0f : 39.0f, winSize().height - 88});
    // Comes before addMainView, which takes the top bar's height for its own size and hands the
    // bar to the adverts.
    addBars();
    addMainView();

    updateLobbyInfo();
    ui::network().GetJackpotPartyInfo();
    ui::observe(this, "USER_PURGE_LOBBY", &LobbySceneNew::removeLobbyScene);
    ui::observe(this, "USER_NETWORK_RELOGIN", &LobbySceneNew::updateLobbyInfo);
    initPopupCheckInput();
    initSetInformation();

    // Music that is already playing carries on instead of starting over.
    if (!core::sound().IsPlayBackGroundMusic(kMusic)) {
        core::sound().StopBackGroundMusic();
        core::sound().PlayBackGroundMusic(kMusic);
    }
    schedule(&LobbySceneNew::showPopupQueue, 0.1f);
    schedule(&LobbySceneNew::onSetScheduler, 1);
    schedule(&LobbySceneNew::onSetJackPotparyCheckTime, 1);

    // Last, since showing a list touches both the main view and the top bar. Each of these calls
    // writes its own tab back, so at most one of them takes effect.
    if (player().m_LobbyTab == kSlotTab) showingSlotLayer(0);
    if (player().m_LobbyTab == kVideoPokerTab) showingVideoPokerLayer();
    if (player().m_LobbyTab == kVipTab) setLobbyVipEnter();
}

// Defined here because the header merely declares MiddleLayer and NetworkIcon, which are complete
// types in this file.
LobbySceneNew::~LobbySceneNew() = default;

void LobbySceneNew::addBars() {
    m_topBar = addAt(CTopInterface::create(), {0, -5}, kTopBarZ, kTopBarTag);
    m_topBar->setDelegate(this);
    // One above the lists, so that they cannot cover the bar, and far below the top bar.
    m_bottomBar = addChild(CBottomInterface::create(), kViewZ + 1, kBottomBarTag);
    m_bottomBar->setBottomDelegate(this);
}

void LobbySceneNew::addMainView() {
    // Leaves room for the top bar and 50 more: a window 720 high with a bar of 90 gives a main
    // view 580 high.
    const Size size{winSize().width, winSize().height - m_topBar->getTopSize().height - 50};
    m_middle = addAt(make<app::MiddleLayer>(size, TapHandler(this, &LobbySceneNew::btnClickLobbyMenu)),
                     {0, 85}, kViewZ, kMiddleLayerTag);
    OnPasteNewSlotBtnBG();

    m_adverts = m_middle->addAt(AdvertageManager::create(), ui::centerOf(m_middle, {-472, -208}), 0,
                                app::MiddleLayer::kAdverts);
    m_adverts->setGameEnterDelegate(this);
    m_adverts->setTopInstace(m_topBar);
}

void LobbySceneNew::callBackCoinUpdate(CBottomInterface*) { m_topBar->setCoinUpdate(player().m_Coin); }

// The first part runs for every lobby. What follows the flag runs once in each sign-in, so a
// player coming back from a machine does not redeem codes or report the advertising id again.
void LobbySceneNew::initSetInformation() {
    player().m_InLobby = true;
    CSuperFreeSpinInfo::sharedInstance()->InitSuperFreeSpinInfo();
    CSuperFreeSpinInfo::sharedInstance()->InitSuperFreeSpinWinAmount();
    // Captures nothing from the lobby, so the purge does not depend on its state.
    after(1.5f, [] { CMiscFunc::PurgeMemoryHeavy(); });
    if (!std::exchange(player().m_LobbyOnce[core::kOnceAdvertiseId], false)) return;

    // Observed before the id is requested, so that an answer that comes at once is not missed.
    ui::observe(this, "USER_ADVERTISEID_REQUEST_COMPLETE",
                [] { ui::network().UpdateAdvertiseId(player().m_AdvertiseId); });
    CIOSModule::requestDeviceAdvertiseId();
    ui::network().CheckFanpageLike(player().m_IsSingleLogin);
    catalogue().LoadFavoriteSlot();
    redeemLaunchCode();
}

// A new user is inserted into the friend records, a known one updated. Single logins are left out.
void LobbySceneNew::sendUserInfoForFriend(bool isNew) {
    if (player().m_IsSingleLogin) return;
    const char* page = isNew ? "/mobile/friend/friend_insert.php" : "/mobile/friend/friend_update.php";
    CVMHttpRequest::sharedInstance()->Request(
        core::settings().webUrl + page, CVMHttpRequest::kPost,
        {{"userid", player().m_UserId}, {"useridx", std::to_string(player().m_UserIdx)}});
}

// Views

void LobbySceneNew::showingSlotLayer(int type) {
    const auto list = CSlotSelectLayer::create();
    list->m_enterDelegate = this;
    list->setPosition(kListPosition);
    // 0 stands for no particular machine.
    list->setDownloadScroll(type);
    showView(kSlotList, list);
}

void LobbySceneNew::showingVideoPokerLayer() {
    const auto list = VideoPokerLayer::create();
    // Without a list the current view stays, and so does the recorded tab.
    if (!list) return;
    list->m_lobbyDelegate = this;
    showView(kVideoPokerList, list);
}

void LobbySceneNew::setLobbyVipEnter() {
    const auto room = VipLobbyLayer::create();
    room->m_lobbyDelegate = this;
    room->setPosition(kListPosition);
    showView(kVipRoom, room);
}

void LobbySceneNew::backBtnClickEvent(CTopBaseinterface*) { showView(kMainView, nullptr); }

// The old view must go before the new one is added. Reopening the slot list puts a second node
// under tag 24, and a removal by tag afterwards could take the wrong one. The back button passes a
// null list with kMainView.
void LobbySceneNew::showView(LOBBYTYPE status, const Ref<Node>& list) {
    setLobbyStatus(status);
    addChild(list, kViews[status].z, kViews[status].tag);
    yieldToPopups(list);
    updateOnLobbyControl();
}

// The player record keeps the view, for the next lobby to open on.
void LobbySceneNew::setLobbyStatus(LOBBYTYPE status) {
    // The main view is exempt: updateOnLobbyControl merely hides it, and m_middle is still used
    // while a list is open.
    if (m_lobbyStatus != kMainView) removeChildByTag(kViews[m_lobbyStatus].tag);
    m_lobbyStatus = status;
    player().m_LobbyTab = kViews[status].tab;
    player().m_InVipLobby = status == kVipRoom;
}

void LobbySceneNew::updateOnLobbyControl() {
    const bool atHome = m_lobbyStatus == kMainView;
    m_middle->setVisible(atHome);
    atHome ? m_topBar->topMenuItemDisable({TOPTAG_BACK}) : m_topBar->topMenuItemEnable({TOPTAG_BACK});
}

void LobbySceneNew::setSlotLongTouchEnable(bool enable) {
    if (auto* list = childByTag<CSlotSelectLayer>(kSlotListTag)) list->setLongTouchenable(enable);
}

// Both the welcome's end and the party check ask for it.
void LobbySceneNew::checkTutorialMode() {
    // The running tutorial is a child with this tag, so a second request finds it and stops.
    if (childByTag(TutorialnewUser::kTag)) return;
    ui::network().OnClearDataPacket();
    TutorialnewUser::startInLobby(*this, *m_topBar, *m_bottomBar, this);
}

// The touch is logged if the player record asks for it, and false leaves it unclaimed.
bool LobbySceneNew::onTouchBegan(const Touch& touch) {
    const CUserInfo& user = player();
    if (user.m_SoundLogOn) {
        CIOSModule::sendSoundLog({.playerId = user.m_UserId,
                                  .categoryInfo = "LOBBY",
                                  .action = "SOUND",
                                  .actionInfo = format("%f, %f", touch.location.x, touch.location.y),
                                  .coin = std::to_string(user.m_Coin),
                                  .actionDetail = std::to_string(user.m_ServerCoin)});
    }
    return false;
}

// Unreachable from the first line on, the lobby hears nothing of the popups that close, nor of late replies.
void LobbySceneNew::removeLobbyScene() {
    m_tornDown = true;
    player().m_InLobby = false;
    ui::network().CancelRequest(net::Command::Coupons);
    // Emptied before the open popups are removed, so that none of the waiting ones can follow
    // them.
    m_popupQueue.clear();
    ui::popupManager().RemoveAllPopup();
    unscheduleAll();
    removeAllChildren();
}

// The scene between machines. It owns the bars, the main view or the list that stands in for it, and the
// popups that greet the player, and it is torn down whenever a machine is entered.
#pragma once

#include <string_view>

#include "app/lobby/popup_list.h"
#include "app/lobby/video_poker_layer.h"
#include "app/lobby/vip_lobby_layer.h"
#include "app/tutorial/manager.h"
#include "hud/adverts.h"
#include "hud/bottom_bar.h"
#include "hud/lobby_top.h"
#include "net/text_map.h"
#include "popups/lobby_delegates.h"
#include "popups/lobby_server_manager.h"
#include "popups/machine/slot_download.h"
#include "ui/push_popups.h"

namespace app {
class MiddleLayer;
class NetworkIcon;
}  // namespace app

// Takes part as delegate in nearly everything it opens, so most of its public methods are
// callbacks. What must outlast it, such as the open view and the chosen machine, is kept in the
// player record, because a new lobby object is made for each return.
class LobbySceneNew : public engine::ColorLayer,
                      public CTopBaseinterfaceDelegate,
                      public CBottomInterfaceDelegate,
                      public ServerManagerDelegate,
                      public TutorialManagerDelegate,
                      public VideoPokerDelegate,
                      public CVipLayerDelegate,
                      public COnGameEnterDelegate,
                      public CPushOfferPopupDelegate,
                      public CAdvertisementListDelegate,
                      public CSpecialOfferPopupDelegate,
                      public CRetensionOfferPopupDelegate,
                      public PopupDelegate,
                      public PopupResultDelegate,
                      public ui::PushOnDelegate,
                      public CSlotDownloadPopupDelegate,
                      public CSuperFreeSpinPopupDelegate,
                      public CWelcomeBack2WPopupDelegate,
                      public CRetensionSpinathonPopupDelegate,
                      public CSpinathonEndPopupDelegate,
                      public CGiftBoxPopupDelegate {
public:
    // Given to the scene that wraps the lobby, not to the lobby node, and noted in the player
    // record as the current scene.
    static constexpr int kSceneTag = 20000;

    // The values index kViews in lobby_scene.cpp, so a new view needs a row there at the same
    // position.
    enum LOBBYTYPE { kMainView, kSlotList, kVipRoom, kVideoPokerList };
    // Tags of the lobby's direct children, which must differ from one another because views are
    // removed by tag. Counting on from the given values, the video poker list is 25, the bottom
    // bar 26 and the VIP room 27.
    enum Tag {
        kBackgroundTag = 10,
        kMiddleLayerTag,
        kTopBarTag,
        kSlotListTag = 24,
        kVideoPokerListTag,
        kBottomBarTag,
        kVipRoomTag,
    };

    // Opens on the VIP room, or else on the view that the player left.
    static engine::Ref<engine::Scene> scene(bool vip);

    LobbySceneNew();
    ~LobbySceneNew() override;

    // Views (lobby_scene.cpp). A type other than 0 scrolls the list to that machine.
    LOBBYTYPE lobbyStatus() const { return m_lobbyStatus; }
    // Makes a new list even when one is already open, and the new one replaces it.
    void showingSlotLayer(int type);
    // Leaves the view unchanged if the list cannot be created.
    void showingVideoPokerLayer();
    void setLobbyVipEnter();
    void backBtnClickEvent(CTopBaseinterface*) override;
    // Has no effect unless the slot list is the open view.
    void setSlotLongTouchEnable(bool enable) override;

    // Merely starts the update. The lobby made itself the manager's delegate, and
    // onUpdateLobbyDataComplete does the work when the data is there.
    void updateLobbyInfo() override { LobbyServerManager::sharedInstance()->updateUserData(); }
    void callbackPromoCodeLuckyWheel(CTopBaseinterface*) override { m_bottomBar->setBottomBonusEvent(); }
    void giftBoxClose() override { m_bottomBar->updateGiftData(); }
    void callBackCoinUpdate(CBottomInterface*) override;
    void updateAdvertagementData() { m_adverts->setUpdateAdVData(); }
    void callBackResetAdvertisement() override { m_adverts->resetScrollView(); }
    // Tears the lobby down without starting another scene itself.
    void callBackTutorialEnd() override { removeLobbyScene(); }
    // There is no way back from this: m_tornDown stays set, and the lobby must be replaced by
    // another scene.
    void removeLobbyScene();

    // False as soon as the teardown begins, even while the node is still in the scene.
    bool isReachable() const override { return !m_tornDown && ColorLayer::isReachable(); }
    bool onTouchBegan(const engine::Touch& touch) override;

    // The ways into a machine (entering.cpp). One that is under maintenance leads only to the list.
    void callBackEnterGame(int type) override;
    // Ends in the machine select popup, where callBackEnterGame goes straight into the machine. A
    // machine the client lacks brings up the update popup.
    void callMachinCheck(int type) override;
    void callBackBuyChipPopup() override;
    void callBackEnterVipEntry() override;
    // canPlay is the caller's word on whether the package is ready, and is not checked again here.
    void setCustomFreeSpinCallback(std::string_view name, int type, bool canPlay);
    void callBackCustomFreeSpin(CBottomInterface*, const std::string& name, int type, bool canPlay) override {
        setCustomFreeSpinCallback(name, type, canPlay);
    }
    // Does not switch to the slot list, so the VIP room stays open behind a download popup.
    void selectMenuCallback(VipLobbyLayer*, std::string_view name, int type, bool canPlay) override;
    void onClickVideoPorkerMenu(VideoPokerLayer*) override { OnVideoPokerSelect(); }
    // Declining leads on to the offers.
    void callBackSuperFreeSpinEnterGame(bool declined, int type) override;
    // Shows the list that fits the closed popup: video poker for its own package, slots scrolled
    // to type when which is 1, and no change for other values.
    void callbackSlotDownloadPopupClose(int which, int type) override;

    // The popups that greet the player (greetings.cpp)
    void onUpdateLobbyDataComplete() override;
    // Picks what comes next in the queue: the retention spinathon if collected, otherwise the hot
    // slot.
    void callBackIsSuccess(bool collected) override;
    void callBackRetensionClose() override;
    // Every follow-up step hangs on the popup's kind, so a popup must report the kind under which
    // it was queued.
    void OnClosePopup(CPopupBase* popup) override;
    void OnUpdateCoin(CPopupBase*) override { m_topBar->onCoinupdate(); }
    // The offers tell the top bar.
    void onCoinupdate() override {}

    // The reward for allowing notifications (push_on.cpp)
    void callBackPushonPopup() override;
    void OnReceivePopupResult(CPopupBase* popup, int result) override;

    void onUpdateDownloadBG(LobbyServerManager*) override { OnPasteNewSlotBtnBG(); }

private:
    // lobby_scene.cpp
    void addBars();
    // Needs m_topBar, so addBars has to run first.
    void addMainView();
    void initSetInformation();
    void sendUserInfoForFriend(bool isNew);
    void setLobbyStatus(LOBBYTYPE status);
    // The one place where views change. Setting the status by itself would leave the back button
    // and the main view out of step.
    void showView(LOBBYTYPE status, const engine::Ref<engine::Node>& list);
    void updateOnLobbyControl();
    void checkTutorialMode();

    // entering.cpp
    void btnClickLobbyMenu(engine::Node* sender);
    void openAdvertisedMachine();
    void enterOrDownload(int type, bool canPlay);
    void onEnterGame(int type);
    void onDownLoadpopup(int type);
    void OnVideoPokerSelect();
    // game goes into the player record and loaderType to the loading scene. They are equal for
    // slots and can differ for video poker.
    void leaveFor(core::GameKind kind, int game, int loaderType);

    // greetings.cpp
    void initPopupCheckInput();
    void showPopupQueue();
    void advertiseKnownMachine();
    // Takes the kind rather than the popup, because a skipped greeting has no popup to pass.
    void followUp(PopupKind closed);
    void OnReceive_GetFreeBonusChipInfo(CPacketData& reply);
    void OnNewCouponReceived() { m_popupQueue.append({PopupKind::Coupon}); }
    // Reached when no free spin popup is due, and again when the player declines one.
    void initSetOfferSetting();
    void announcePartyStart(std::string_view event, int state, PopupKind kind);
    void announcePartyEnd();

    // push_on.cpp
    void successPushonPopup(CPacketData& reply);
    void callBackPushonEndEvent();

    // clocks.cpp
    void onSetScheduler();
    void onSetJackPotparyCheckTime();
    void resetJackPotParty(int state);
    void onSetSpinathon();
    void callSpinathonEndpopup();
    void checkSpinathonEndpopup(CPacketData& reply);
    void failSpinathonEndpopup() { updateLobbyInfo(); }
    static int advertisedMachine();
    void OnPasteNewSlotBtnBG();
    void BGDownloadCompleted(const net::TextMap& result);

    // The shop and the offers among them belong to the top bar.
    app::PopupList m_popupQueue{this, [this](CPopupBase& popup) { m_topBar->ownPurchasePopup(popup); }};
    // Set by addBars. The queue above is built earlier, but its callback looks the bar up when a
    // popup is shown, and the queue's timer starts after the bars are in place.
    engine::Ref<CTopInterface> m_topBar;
    engine::Ref<CBottomInterface> m_bottomBar;
    // A child of the main view, so it disappears along with it while a list is open.
    engine::Ref<AdvertageManager> m_adverts;
    engine::Ref<app::MiddleLayer> m_middle;
    engine::Ref<app::NetworkIcon> m_networkIcon;
    // The starting value matches a lobby with no list, so the first change of view removes
    // nothing.
    LOBBYTYPE m_lobbyStatus = kMainView;
    int m_lastPartyState = -1;
    int m_spinathonResultTries = 0;
    bool m_tornDown = false;
};

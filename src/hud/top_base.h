// What the lobby's top bar and the machines' have in common: the balance, the mail badge, the news of
// jackpots, the settings drop-down and the way to the shop. The newest bar is the one that the player record
// and the popup manager talk to.
#pragma once

#include <initializer_list>

#include "core/user_info.h"
#include "hud/setting_layer.h"
#include "net/records.h"
#include "popups/shop/buy_chip_popup.h"
#include "popups/shop/offers.h"
#include "ui/popup_manager.h"

class CBalanceLabel;
class CLevelInterfaceNew;
class CPacketData;
class CTopBaseinterface;

// The tags of the bars' buttons.
enum TOPTAG {
    TOPTAG_MEMBERSHIP = 13,
    TOPTAG_LOBBY = 16,
    TOPTAG_OPTION = 17,
    TOPTAG_BUYCHIP = 19,
    TOPTAG_SPECIAL_OFFER = 20,
    TOPTAG_SEASON_OFFER = 21,
    TOPTAG_BEST_DEAL = 22,
    TOPTAG_RETENTION_OFFER = 23,
    TOPTAG_BACK = 26,
    TOPTAG_MENU_CLOSE = 34,
    TOPTAG_PUSH_OFFER = 36,
};

// The lobby. A machine's bar has no owner.
class CTopBaseinterfaceDelegate {
public:
    virtual void homeBtnClickEvent(CTopBaseinterface*) {}
    virtual void backBtnClickEvent(CTopBaseinterface* bar) = 0;
    virtual void changeBalanceMoney(CTopBaseinterface*, Money) {}
    virtual void callbackPromoCodeLuckyWheel(CTopBaseinterface* bar) = 0;
    virtual void callBackPushonPopup() = 0;
    virtual void setSlotLongTouchEnable(bool enable) = 0;

protected:
    ~CTopBaseinterfaceDelegate() = default;
};

class CTopBaseinterface : public engine::Layer,
                          public CUserInfoDelegate,
                          public CSettingLayerDelegate,
                          public CBuyChipPopupDelegate,
                          public CSpecialOfferPopupDelegate,
                          public CSeasonOfferPopupDelegate,
                          public CFirstPurchaseOfferDelegate,
                          public CRetensionOfferPopupDelegate,
                          public CPushOfferPopupDelegate,
                          public popups::PurchaseBar,
                          public PopupDelegate,
                          public ui::TopBar {
public:
    enum NodeTag {
        kBarTag = 10,
        kBalloonTag = 12,
        kBalanceTag = 14,
        kSettingsTag = 18,
        kMenuTag = 24,
        kMailBadgeTag = 25,
        kGaugeTag = 29,
        kJackpotNoticeTag = 33,
        kBalanceHolderTag = 35,
    };

    void setDelegate(CTopBaseinterfaceDelegate* owner) { m_owner = owner; }
    engine::Size getTopSize() const { return m_bar->contentSize(); }

    // Counts up to a higher balance, and drops to a lower one.
    void setCoinUpdate(Money balance);
    // The number on screen, which lags behind while it counts.
    Money balanceOnScreen() const;
    // After a purchase or a reward: the balance, and everything else that may have changed with it.
    void onCoinupdate() override;
    void callBackCoinupdate(CUserInfo*, Money balance) override { setCoinUpdate(balance); }
    void updateTopData() override;
    void OnUpdateCoin(CPopupBase*) override { onCoinupdate(); }
    void callBackRetensionClose() override {}

    void topMenuItemEnable(std::initializer_list<TOPTAG> tags) { enableMenuItems(tags, true); }
    void topMenuItemDisable(std::initializer_list<TOPTAG> tags) { enableMenuItems(tags, false); }
    virtual void TopEnable(bool enable) { TopEnableExceptOffer(enable); }
    void TopEnableExceptOffer(bool enable);

    // Opens the shop or an offer as its button does, with this bar as the popup's delegate and its owner.
    void openShopPopup(PopupKind kind, PopupPriority priority = PopupPriority::Normal);
    // Makes this bar the owner that the shop or an offer tells of its purchase; other popups have none.
    void ownPurchasePopup(CPopupBase& popup);
    void showFirstPurchaseInfoPopup() override;
    void closePromoCodeEvent(CBuyChipPopup* shop, int result) override;
    // Reports a purchase that was paid for but never confirmed, unless another may be under way.
    void processRemainderProductOrder(net::PurchaseReport purchase);

    // Slides the settings drop-down away.
    void callBackRemoveLayer() override;
    void removeJackPot() { m_bar->removeChildByTag(kJackpotNoticeTag); }
    void GoToLobby();

    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    // `bar` is the visible bar, on which the derived class builds.
    CTopBaseinterface(const engine::Ref<engine::Sprite>& bar, engine::Ease dropDownExit);

    // What the derived classes build with. Each bar has one of the first four.
    void addMenu(engine::Vec2 at, int z);
    void addBalance(engine::Node* holder, engine::Vec2 at, float fontSize, engine::Size box,
                    engine::Vec2 anchor);
    void addMembershipButton(engine::Node* parent, engine::Vec2 at);
    void addLevelGauge(engine::Vec2 at);
    // Its pictures are `stem` + "_01.png", "_02.png" and, when disabled, the one with that number.
    engine::MenuItem* addMenuItem(TOPTAG tag, const char* stem, int disabledPicture, engine::Vec2 at);
    void addOptionItem(float rightMargin, float y);
    // An empty picture with a size makes an unseen button.
    ui::Button* addShopButton(engine::Node* parent, TOPTAG tag, std::string_view picture,
                              engine::Size size = {});
    void refreshShopButtons();

    virtual void addShopButtons() = 0;
    virtual void callMemberShipDetail() = 0;
    virtual void btnClickRequestEvent(engine::Node* sender) = 0;
    virtual void showBalanceEffect(Money gain);
    virtual float dropDownY(const CSettingLayer& panel) const = 0;
    // Where the drop-down slides to when it folds: off the right edge, at this height.
    virtual float dropDownAwayY(const CSettingLayer& panel) const { return panel.position().y; }
    // Lets go of, or takes back, what must not be tapped while the drop-down is open.
    virtual void onDropDown(bool open);

    CSettingLayer* dropDown() const { return m_bar->childByTag<CSettingLayer>(kSettingsTag); }
    void toggleDropDown();
    // Slides the drop-down away; `pressed` when its close button asked (a touch that the drop-down handles
    // counts as one too).
    void foldDropDown(bool pressed);
    void MakeMenuLayer();
    void removeMenuLayer();

    engine::Delegate<CTopBaseinterfaceDelegate> m_owner;
    engine::Sprite* m_bar;
    engine::Menu* m_menu = nullptr;
    CBalanceLabel* m_balance = nullptr;
    CLevelInterfaceNew* m_gauge = nullptr;

private:
    void btnClickNotRequestEvent(engine::Node* sender);
    void enableMenuItems(std::initializer_list<TOPTAG> tags, bool enable);
    engine::Node* optionItem() const { return m_menu->childByTag(TOPTAG_OPTION); }

    void requestMailCounts();
    void OnResponse_MessageCountInfo(CPacketData& reply);
    void OnRefreshNewMailCount();
    void checkJackpotAlarm();
    void onJackpotInfo(CPacketData& reply);
    void OnEnterForeGround();

    engine::Ease m_dropDownExit;
    ui::Button* m_membership = nullptr;
    int m_shownMailCount = 0;
};

// The top bar of a machine and of video poker. It keeps the player's My Pot, which takes turns on it with the
// level gauge. Its back button posts "USER_EXIT_GAME", once.
#pragma once

#include <functional>

#include "hud/spinathon_badge.h"
#include "hud/spinathon_layout.h"
#include "hud/top_base.h"

class CJackpotPartyObject;
class CMyPotInterface;

class CGameTopInterface : public CTopBaseinterface,
                          public CSpinathonSmallLayoutDelegate,
                          public CSpinathonLayoutDelegate {
public:
    static constexpr Money kMyPotAfterJackpot = 500'000;

    static engine::Ref<CGameTopInterface> create() { return engine::make<CGameTopInterface>(); }

    CGameTopInterface();

    // The machines' pot, or video poker's.
    void setMyPot(bool slotPot) { m_slotPot = slotPot; }
    void InitMyPot();
    void IncreaseMyPot(Money amount);
    void ResetMyPotAfterJackPot() { storeMyPot(kMyPotAfterJackpot); }
    Money getMyPotMoney() const { return myPot(); }

    bool DecreaseIndividualSlotBoost();
    void IncreaseExp(int points);
    void UpdateJackpotPartyLeft(bool show);
    void hidePushJackpotPartyRemainTime();
    // Starts the turns of the gauge, the pot and the party counter.
    void repeatAction1_ShowPanel();
    void hideSpinathonLayout();
    // While `busy` answers true, the tournament's badge and panel wait to come out, and come out once it
    // answers false: a machine holds them back over a feature, so that they never hide what the player must
    // see or tap. What is out when a feature begins goes in until it is over.
    void holdTournamentWhile(std::function<bool()> busy);

    // Whether the settings drop-down is open.
    bool getOptionButtonState() const { return dropDown() != nullptr; }
    void TopEnable(bool enable) override;

private:
    enum class Panel { Gauge, MyPot, Party };

    void addShopButtons() override;
    void callMemberShipDetail() override;
    void btnClickRequestEvent(engine::Node* sender) override;
    float dropDownY(const CSettingLayer& panel) const override;
    void onDropDown(bool open) override;

    void addTournament();
    void showSpinathonLayout() override;
    void updateSpinathonLive() override;
    void showSpinathonLayoutPopup() override;
    void hideSpinathonLayoutPopup() override { hideSpinathonLayout(); }
    void OnSpinathonGetStar();
    bool holdsTournament() const { return m_tournamentHold && m_tournamentHold(); }
    void watchTournamentHold();
    void bringOutTournament();

    Money& myPot() const;
    void storeMyPot(Money amount);
    void showPanel();
    void repeatAction2_FadeOutPanel();
    void repeatAction3_FadeInPanel();

    CMyPotInterface* m_myPot;
    CJackpotPartyObject* m_partyCounter;
    CSpinathonLayout* m_tournament;
    CSpinathonSmallLayout* m_badge;
    std::function<bool()> m_tournamentHold;
    bool m_tournamentHeld = false;
    bool m_starsDue = false;  // the badge waits to come out
    bool m_panelDue = false;
    Panel m_panel = Panel::Gauge;
    bool m_slotPot = false;
    bool m_exitRequested = false;
};

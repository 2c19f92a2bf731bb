/*
 * Builds the top bar of a running game and decides which of its parts show when. The level gauge,
 * My Pot and the party counter take turns through one-shot schedules that start one another.
 * Tournament notices first set a due flag; the badge or panel comes out at once if nothing holds
 * it, and otherwise when watchTournamentHold() sees the hold end. My Pot amounts live on the
 * player's record, and m_slotPot picks between the slot and video poker ones.
 */
#include "hud/game_top.h"

#include <algorithm>
#include <utility>

#include "core/jackpot_party.h"
#include "hud/indicators.h"
#include "hud/level_gauge.h"
#include "hud/membership.h"
#include "hud/parts.h"
#include "hud/spinathon_badge.h"
#include "hud/spinathon_layout.h"
#include "ui/ui.h"

using namespace engine;
using hud::player;

namespace {

constexpr float kPanelSeconds = 6;
constexpr float kPanelChangeSeconds = 2;
constexpr int kMenuZ = 1;
constexpr int kBalloonZ = 2;  // over the menu
constexpr int kPartyCounterZ = 10;
constexpr int kTournamentZ = 10;

// On the bar layer, besides the common ones.
constexpr int kMyPotTag = 27;
constexpr int kPartyCounterTag = 30;
constexpr int kTournamentTag = 31;
constexpr int kTournamentBadgeTag = 32;

}  // namespace

CGameTopInterface::CGameTopInterface()
    : CTopBaseinterface(Sprite::create("common/top_interface/top_bar.png"), Ease::BackOut) {
    m_bar->setAnchorPoint({});
    addLevelGauge({winSize().width / 2 + 120, 10});
    addMembershipButton(m_bar, {90, 41});
    addBalance(m_bar->addChild(Node::create(), 0, kBalanceHolderTag), {300, 25}, 24, {250, 30}, {1, 0});

    addMenu({}, kMenuZ);
    addMenuItem(TOPTAG_LOBBY, "common/top_interface/btn_lobby", 3, {814, 9})->setVisible(false);
    addMenuItem(TOPTAG_BACK, hud::kBackButton, 3, {7, 15.5f});
    addOptionItem(10, 13.5f);

    m_myPot = m_bar->addAt(CMyPotInterface::create(), {582, 10}, 0, kMyPotTag);
    m_partyCounter = m_bar->addAt(CJackpotPartyObject::create(), {610, 20}, kPartyCounterZ, kPartyCounterTag);
    addTournament();
    showPanel();
    refreshShopButtons();
}

// The tournament

void CGameTopInterface::addTournament() {
    m_tournament = m_bar->addChild(CSpinathonLayout::create(), kTournamentZ, kTournamentTag);
    m_tournament->SetSpinathonLayoutDelegate(this);
    m_badge = m_bar->addChild(CSpinathonSmallLayout::create(), kTournamentZ, kTournamentBadgeTag);
    m_badge->SetSpinathonSmallLayoutDelegate(this);
    // Both tournament parts exist by now, because other methods use them without a null check.
    // Video poker only hides the panel and skips the notices.
    if (player().m_GameKind == core::kVideoPokerGame) return m_tournament->Hide();
    ui::observe(this, "USER_SPINATHON_GET_STAR", &CGameTopInterface::OnSpinathonGetStar);
    ui::observe(this, "USER_SPINATHON_LAYOUT", &CGameTopInterface::showSpinathonLayout);
    ui::observe(this, "USER_SPINATHON_LAYOUT_UPDATE", &CGameTopInterface::updateSpinathonLive);
}

// The test is polled, not announced: it replaces any earlier one, and watchTournamentHold() acts
// when its answer changes.
void CGameTopInterface::holdTournamentWhile(std::function<bool()> busy) {
    m_tournamentHold = std::move(busy);
    schedule(&CGameTopInterface::watchTournamentHold);
}

void CGameTopInterface::OnSpinathonGetStar() {
    // The flag is set even during a hold, so the notice is kept and brought out when the hold
    // ends.
    m_starsDue = true;
    if (!holdsTournament()) bringOutTournament();
}

void CGameTopInterface::showSpinathonLayout() {
    m_panelDue = true;
    if (!holdsTournament()) bringOutTournament();
}

void CGameTopInterface::updateSpinathonLive() { m_tournament->OnUpdateSpinathonLive(); }

// Every frame. A badge that a feature cuts short plays again from the start after it.
void CGameTopInterface::watchTournamentHold() {
    const bool held = holdsTournament();
    // The exchange stores the new state and returns the previous one, so the rest runs only on a
    // change: into a hold it hides what is showing, out of one it brings out what is due.
    if (held == std::exchange(m_tournamentHeld, held)) return;
    if (!held) return bringOutTournament();
    if (m_badge->isVisible()) {
        m_badge->stopAllActions();
        m_badge->Hide();
        m_starsDue = true;
    }
    if (m_tournament->isOpen()) {
        m_tournament->MoveToHide();
        // An open panel becomes due again, so it returns after the hold.
        m_panelDue = true;
    }
}

// The badge asks for the panel itself once it is done.
void CGameTopInterface::bringOutTournament() {
    if (std::exchange(m_starsDue, false)) {
        // The badge leads to the panel by itself. A flag left set would bring the panel out once
        // more after a later hold.
        m_panelDue = false;
        return m_badge->Show();
    }
    if (std::exchange(m_panelDue, false)) m_tournament->Show();
}

void CGameTopInterface::showSpinathonLayoutPopup() { m_tournament->MoveToShow(); }

void CGameTopInterface::hideSpinathonLayout() { m_tournament->MoveToHide(); }

// My Pot

Money& CGameTopInterface::myPot() const {
    // Returns a reference into the player's record, so storeMyPot() writes the amount there and
    // the bar keeps no copy.
    return m_slotPot ? player().m_SlotMyPot : player().m_VideoPokerMyPot;
}

void CGameTopInterface::storeMyPot(Money amount) {
    myPot() = amount;
    m_myPot->SetText(CMiscFunc::MakePriceString(amount));
}

void CGameTopInterface::InitMyPot() {
    storeMyPot(myPot());
    m_myPot->ChangeHelp(m_slotPot);
}

void CGameTopInterface::IncreaseMyPot(Money amount) {
    // The pot stops at its maximum: 950 plus 80 with a limit of 1000 stores 1000.
    storeMyPot(
        std::min(myPot() + amount, m_slotPot ? player().m_SlotMyPotMax : player().m_VideoPokerMyPotMax));
}

// The rest of what a machine reports

bool CGameTopInterface::DecreaseIndividualSlotBoost() {
    --player().m_IndividualBoostSpins;
    return true;
}

void CGameTopInterface::IncreaseExp(int points) { m_gauge->IncreaseExp(points); }

void CGameTopInterface::UpdateJackpotPartyLeft(bool show) {
    show ? m_partyCounter->UpdateJackpotLeft() : m_partyCounter->setVisible(false);
}

void CGameTopInterface::hidePushJackpotPartyRemainTime() {
    CJackpotPartyInfo& party = *CJackpotPartyInfo::sharedInstance();
    party.m_PartyActive = party.m_PersonalParty = false;
    player().SetPushJackpotPartyRemainTime(0);
    m_partyCounter->HidePushJackpotPartyEnd();
}

// The panels' turns

void CGameTopInterface::showPanel() {
    m_gauge->setVisible(m_panel == Panel::Gauge);
    m_myPot->setVisible(m_panel == Panel::MyPot);
    m_partyCounter->setVisible(m_panel == Panel::Party);
    // For the party this refreshes the counter just shown; for the other panels it leaves it
    // hidden.
    UpdateJackpotPartyLeft(m_panel == Panel::Party);
}

void CGameTopInterface::repeatAction1_ShowPanel() {
    const bool atParty = CJackpotPartyInfo::sharedInstance()->GetJackpotPartyMachine(player().m_GameType);
    // A party takes the turn whatever was next. As this method then schedules itself, the party
    // panel stays up for as long as the check holds, and My Pot follows it.
    if (atParty) m_panel = Panel::Party;
    showPanel();
    // From here m_panel names the next panel, not the one on show. repeatAction3_FadeInPanel()
    // shows it, and this method shows it again before moving on.
    m_panel = m_panel == Panel::MyPot ? Panel::Gauge : Panel::MyPot;
    scheduleOnce(atParty ? &CGameTopInterface::repeatAction1_ShowPanel
                         : &CGameTopInterface::repeatAction2_FadeOutPanel,
                 kPanelSeconds);
}

void CGameTopInterface::repeatAction2_FadeOutPanel() {
    // Nothing on the bar changes in this step. In the steady cycle a panel stays for 2 + 6 + 2 =
    // 10 seconds.
    scheduleOnce(&CGameTopInterface::repeatAction3_FadeInPanel, kPanelChangeSeconds);
}

void CGameTopInterface::repeatAction3_FadeInPanel() {
    showPanel();
    scheduleOnce(&CGameTopInterface::repeatAction1_ShowPanel, kPanelChangeSeconds);
}

// Buttons

void CGameTopInterface::addShopButtons() {
    const auto add = [this](TOPTAG tag, const char* picture, float side) {
        ui::Button* button =
            addShopButton(m_bar, tag, format("common/top_interface/buy_btn_%s_960.png", picture));
        // The shift is half the button's own width, so two buttons meet at the bar's middle: a
        // 120-wide pair sits at -60 and 60. A side of 0 centers a single button.
        button->setPosition(ui::centerOf(m_bar, {side * button->contentSize().width / 2, 0}));
    };
    if (player().m_OfferType == 0) return add(TOPTAG_BUYCHIP, "buychip", 0);
    add(TOPTAG_BUYCHIP, "small", -1);
    // With an offer type set but no current offer, the small buy button stands alone on the left.
    if (const hud::Offer* offer = hud::currentOffer()) add(offer->button, offer->picture, 1);
}

void CGameTopInterface::TopEnable(bool enable) {
    TopEnableExceptOffer(enable);
    for (const TOPTAG tag : {TOPTAG_BUYCHIP, TOPTAG_SPECIAL_OFFER, TOPTAG_SEASON_OFFER, TOPTAG_BEST_DEAL,
                             TOPTAG_RETENTION_OFFER}) {
        // Which offer button exists depends on the player's offer, so absent tags are skipped.
        if (auto* button = m_bar->childByTag<ControlButton>(tag)) button->setEnabled(enable);
    }
}

void CGameTopInterface::btnClickRequestEvent(Node* sender) {
    if (sender->tag() == TOPTAG_OPTION) {
        toggleDropDown();
    } else if (sender->tag() == TOPTAG_MENU_CLOSE) {
        foldDropDown(true);
    } else if (sender->tag() == TOPTAG_BACK && !std::exchange(m_exitRequested, true)) {
        removeMenuLayer();
        core::post("USER_EXIT_GAME");
    }
}

void CGameTopInterface::callMemberShipDetail() {
    core::sound().PlayInstanceSound(ui::kClickSound);
    // The balloon's presence is the state: a tap removes the one on show, and otherwise creates
    // it.
    if (Node* balloon = childByTag(kBalloonTag)) {
        removeChild(balloon);
    } else {
        addAt(CMembershipDetailLayout::create(), {209, -26}, kBalloonZ, kBalloonTag)->Show();
    }
}

float CGameTopInterface::dropDownY(const CSettingLayer&) const { return 70 - contentSize().height / 2; }

void CGameTopInterface::onDropDown(bool open) {
    CTopBaseinterface::onDropDown(open);
    // My Pot ignores touches while the menu is open and takes them again once it closes. Outside
    // slot games its touch setting is left alone.
    if (m_slotPot) m_myPot->setTouchable(!open);
}

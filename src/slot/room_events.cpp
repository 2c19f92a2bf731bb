/*
 * Handles the two kinds of event that change how a room plays, free spins given by the server and
 * jackpot parties. Server replies update shared records, the custom free-spin record and party(),
 * and the room then brings its own flags, the top bar and the listeners into line. A free-spin
 * event ends through CloseEvent, a party through AnnouncePartyEnd or OnJackpotPartyEnd.
 */
#include "core/free_spins.h"
#include "core/notification_center.h"
#include "hud/game_top.h"
#include "hud/super_free_spin.h"
#include "slot/detail.h"
#include "slot/ports.h"
#include "slot/room.h"

namespace slot {

using namespace detail;

namespace {

enum PartyState { kSharedPartyShown = 2, kPersonalPartyShown = 3 };

}  // namespace

void Room::CloseEvent() {
    // The member is null before the badge goes, so a second close finds nothing to remove.
    if (auto* badge = std::exchange(m_SuperFreeSpinBadge, nullptr)) badge->removeFromParent();
    m_IsAuto = false;
    // Set before SetJackpotValue, which works out the winnable share from the line bet.
    m_LineBet = m_RoomBaseBet;
    SetJackpotValue();
    UpdateBetLineCount();
    OnEventClosed();
    SetSuperFreeSpinEnabled(true);
    CheckButtonStatus();
}

void Room::OnReceive_CustomFreeSpinEvent(CPacketData& reply) {
    const int gameType = reply.ReadInt();
    const int bet = reply.ReadInt();
    const int spinsLeft = reply.ReadInt();
    const int id = static_cast<int>(reply.ReadBigInt());
    // One check after the last read covers all four fields, so a reply cut short leaves the record
    // as it was.
    if (!reply.ok()) return;
    auto& record = *CCustomFreeSpinInfo::sharedInstance();
    if (id == 0 || spinsLeft > 0) {
        record.SetCustomFreeSpinInfo(id, gameType, bet, spinsLeft);
        if (id == 0) prepareExit();
        return;
    }
    // The record outlasts a spin or feature in progress, or auto-play would go on at the player's expense.
    // The next attempt then ends the event.
    record.m_FreeSpinLeft = 0;
    if (IsBusy() || m_FreeSpinMode || m_IsSpecialMode) return;
    // A win still waiting is reported and credited before the event's record is cleared.
    SettleWin();
    record.InitCustomFreeSpinInfo();
    CloseEvent();
}

void Room::OnJackpotPartyStart() {
    m_IsPartyMachine = party().GetJackpotPartyMachine(m_GameSubType);
    m_TopBar->UpdateJackpotPartyLeft(m_IsPartyMachine);
}

void Room::OnJackpotPartyEnd() {
    // Only a player who has seen the party's popup is told of its end; showJackpotPartyPopup sets
    // that flag.
    if (m_IsPartyMachine && party().m_PartyPopupShown) {
        party().InitJackpotPartyAllClear();
        if (ports().events) ports().events->showJackpotPartyEnd();
    }
    m_IsPartyMachine = false;
    m_TopBar->UpdateJackpotPartyLeft(false);
}

void Room::showJackpotPartyPopup() {
    party().m_PartyPopupShown = true;
    party().SetJackPotPartyState(party().m_PersonalParty ? kPersonalPartyShown : kSharedPartyShown);
    if (ports().events) ports().events->showJackpotParty(*this, party().m_PersonalParty);
}

void Room::TakePartyCount(int jackpotsLeft) {
    if (!party().GetJackpotPartyMachine(m_GameSubType)) {
        // The server counts jackpots for a party this room knows nothing about yet, so its details
        // are fetched.
        if (jackpotsLeft > 0 && !party().m_PartyActive) network().GetJackpotPartyInfo();
    } else if (jackpotsLeft == 0) {
        party().InitJackpotParty();
        AnnouncePartyEnd(party().m_PersonalParty);
    } else if (std::exchange(party().m_JackpotLeft, jackpotsLeft) != jackpotsLeft) {
        // Reached only when the count has changed: going from 3 to 2 refreshes the panel, a second
        // 2 does not.
        core::post("USER_JACKPOTPARTY_TOPPANEL_REFRESH");
    }
}

// A personal party has one jackpot; a shared one goes on while it has more.
void Room::UsePartyJackpot() {
    // The count is not lowered here; TakePartyCount stores the server's number when a reply brings
    // it.
    if (!party().m_PersonalParty && party().m_JackpotLeft > 1) return;
    m_IsPartyMachine = false;
    AnnouncePartyEnd(party().m_PersonalParty);
}

void Room::AnnouncePartyEnd(bool personal) {
    if (personal) {
        core::post("USER_PUSH_JACKPOTPARTY_END");
        m_TopBar->hidePushJackpotPartyRemainTime();
    } else {
        // Stored before the post, so whoever handles the notification already finds the new value.
        party().m_PartyEvent = "USER_JACKPOTPARTY_END";
        core::post(party().m_PartyEvent);
    }
}

void Room::OnSpinathonHide() { m_TopBar->hideSpinathonLayout(); }

}  // namespace slot

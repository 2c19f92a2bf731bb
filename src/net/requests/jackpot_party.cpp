/*
 * Keeps the device's view of two jackpot parties, the shared one and the player's personal one, in
 * step with the server. The heartbeat fetches the details when a shared party has begun and
 * announces its end itself; the callbacks store what they read in CJackpotPartyInfo and announce
 * the outcome. Every announcement overwrites m_PartyEvent, so when one reply makes several, a
 * lobby built later finds only the last.
 */
#include <algorithm>

#include "core/jackpot_party.h"
#include "net/requests/common.h"

using namespace net;

namespace {

CJackpotPartyInfo& party() { return *CJackpotPartyInfo::sharedInstance(); }

// A personal party outlives the shared one.
void announceSharedPartyEnd() {
    if (!party().m_PersonalParty) announceParty("USER_JACKPOTPARTY_END");
}

void requestPartyPopup(const char* name) {
    if (!party().m_PartyPopupShown) announceParty(name);
}

}  // namespace

void net::announceParty(const char* name) {
    // Stored before the post, so that a screen reacting within it already finds the name.
    party().m_PartyEvent = name;
    core::post(name);
}

void net::readPartyMachines(CPacketData& packet, int count) {
    auto& machines = party().m_PartyMachines;
    for (int i = 0; i < std::min<int>(count, std::size(machines)); ++i) machines[i] = packet.ReadInt();
}

bool net::startPersonalParty(int value1, int value2, int remainingSeconds) {
    // Always party 1, with one jackpot that has not been won yet.
    return party().SetPushJackpotPartyInfo(1, 1, 0, value1, value2, remainingSeconds);
}

bool CGameNetwork::GetJackpotPartyInfo() {
    return replaceQueued(
        request(Command::JackpotPartyInfo, {this, &CGameNetwork::OnJackpotPartyInfoCallback}, storeType()));
}

void CGameNetwork::OnJackpotPartyInfoCallback(CPacketData& packet) {
    const bool running = packet.ReadTinyInt() == 1;
    const int index = packet.ReadInt();
    const int maxJackpots = packet.ReadInt();
    const int jackpotsWon = packet.ReadInt();
    const int value1 = packet.ReadInt();
    const int value2 = packet.ReadInt();
    const int remaining = packet.ReadInt();
    const int machineCount = packet.ReadInt();

    if (running) readPartyMachines(packet, machineCount);
    // A running party that SetJackpotPartyInfo refuses ends in the last branch, since the middle
    // one requires that none is running.
    if (running && party().SetJackpotPartyInfo(index, maxJackpots, jackpotsWon, value1, value2, remaining)) {
        announceParty("USER_JACKPOTPARTY_START");
        requestPartyPopup("USER_POPUP_JACKPOTPARTY");
    } else if (!running && remaining >= 1) {
        party().SetJackPotPartyRemainTime(remaining);
        requestPartyPopup("USER_POPUP_JACKPOTPARTY_REMAIN");
    } else {
        announceSharedPartyEnd();
    }
    if (player().GetPushJackpotPartyRemainTime() >= 1) announceParty("USER_PUSH_JACKPOTPARTY_REMAIN");

    std::string text = packet.ReadString();
    // A reply that ends before the text keeps the old one.
    if (packet.ok()) party().m_PartyText = std::move(text);
}

bool CGameNetwork::GetPushJackpotPartyInfo() {
    return replaceQueued(
        request(Command::PushJackpotPartyInfo, {this, &CGameNetwork::OnPushJackpotPartyInfoCallback}));
}

void CGameNetwork::OnPushJackpotPartyInfoCallback(CPacketData& packet) {
    if (packet.ReadTinyInt() != 1) return;
    const int value1 = packet.ReadInt();
    const int value2 = packet.ReadInt();
    const int remaining = packet.ReadInt();
    const int machineCount = packet.ReadInt();
    // At most three machines are taken, however many the reply counts.
    readPartyMachines(packet, std::min(machineCount, kPersonalPartyMachines));

    // With no time left the stored time and the popup are skipped, but SetPushJackpotPartyInfo
    // still decides whether the party runs.
    if (remaining >= 1) {
        player().SetPushJackpotPartyRemainTime(remaining);
        requestPartyPopup("USER_PUSH_JACKPOTPARTY_REMAIN");
    }
    if (startPersonalParty(value1, value2, remaining)) announceParty("USER_PUSH_JACKPOTPARTY_START");
}

// The heartbeat's reply says whether a shared party is running.
void CGameNetwork::onHeartBeat(CPacketData& packet) {
    const int running = packet.ReadTinyInt();
    // While m_PartyActive stays false, each heartbeat that reports a party asks again. Any value
    // but 0 and 1 changes nothing.
    if (running == 1 && !party().m_PartyActive) GetJackpotPartyInfo();
    if (running == 0 && party().m_PartyActive) announceSharedPartyEnd();
}

bool CGameNetwork::GetJackpotPartyRanking(Reply reply) {
    return enqueue(request(Command::JackpotPartyRanking, reply));
}

bool CGameNetwork::UpdatePushJackpotParty(int room, int gameType) {
    return replaceQueued(
        request(Command::UpdatePushJackpotParty, {}, Int{room}, TinyInt{gameType}, storeType()));
}

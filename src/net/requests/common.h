// What the request builders and the network's own reply handlers share. Private to this layer.
#pragma once

#include <cinttypes>
#include <string>

#include "core/notification_center.h"
#include "core/user_info.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "net/game_network.h"

namespace net {

inline CUserInfo& player() { return *CUserInfo::sharedInstance(); }
inline TinyInt storeType() { return {player().m_StoreType}; }
inline TinyInt guestFlag() { return {player().m_IsSingleLogin}; }

// Not the date, which may jump.
inline int64_t nowMs() { return engine::Clock::uptime() / std::chrono::milliseconds(1); }

// For the log, in place of a text that is enough to sign a player in.
inline const char* masked(std::string_view secret) { return secret.empty() ? "" : "****"; }

// Chips that the server has already booked: both balances rise, and the top bar is not told.
inline void creditConfirmed(Money amount) {
    player().m_ServerCoin += amount;
    player().m_Coin += amount;
}

// The server counts result revisions in seconds, the device in milliseconds.
inline void setRevision(int64_t serverRevision, int64_t resultSeconds) {
    player().m_ServerRevision = serverRevision;
    player().m_ResultSeq = static_cast<int64_t>(static_cast<uint64_t>(resultSeconds) * 1000);
}

inline void advanceResultSeq() { player().m_NextResultSeq = player().m_ResultSeq + 1; }

inline void forgetPurchaseCoins() {
    player().m_PendingPurchaseCoin = 0;
    player().m_CreditedPurchaseCoin = 0;
}

// A report counts only while the machine that made it is the one being played.
inline bool isCurrentMachine(int entry) { return entry == player().m_SlotLoginValue; }

// Remembers a jackpot party's news for a lobby that is built later, and tells the screens open now.
void announceParty(const char* name);
// Reads up to `count` game types into the party's list of machines.
void readPartyMachines(CPacketData& packet, int count);
// True when the personal party runs afterwards.
bool startPersonalParty(int value1, int value2, int remainingSeconds);
constexpr int kPersonalPartyMachines = 3;

}  // namespace net

// What the framework's own sources use at every turn.
#pragma once

#include <cinttypes>

#include "core/jackpot_party.h"
#include "core/user_info.h"
#include "core/win_ratio.h"
#include "net/game_network.h"

namespace slot::detail {

constexpr const char* kClickSound = "sound/Common_Click.mp3";
constexpr const char* kTextFont = "font/Arial Rounded MT Bold.ttf";

// As a failure handler: without one, a request that fails brings up the disconnection notice.
inline void ignoreFailure() {}

inline CUserInfo& player() { return *CUserInfo::sharedInstance(); }
inline CJackpotPartyInfo& party() { return *CJackpotPartyInfo::sharedInstance(); }
inline CWinRatio& winRatio() { return *CWinRatio::sharedInstance(); }
inline CGameNetwork& network() { return *CGameNetwork::sharedInstance(); }

}  // namespace slot::detail

// The keys of the products that the game knows without asking the server.
#pragma once

#include <map>
#include <string>

#include "core/user_info.h"

namespace popups {

// In this device's store; empty in one that sells none of them.
inline std::string productKey(const std::string& number) {
    static const std::map<int, std::string> kPrefixes{{core::kAppleStore, "com.velmoragames.VelmoraCasino."},
                                                      {core::kGooglePlay, "com.velmoragames.vmc.android."},
                                                      {core::kAmazonStore, "com.velmoragames.vmc.amazon."}};
    const auto prefix = kPrefixes.find(CUserInfo::sharedInstance()->m_StoreType);
    return prefix == kPrefixes.end() ? "" : prefix->second + number;
}

}  // namespace popups

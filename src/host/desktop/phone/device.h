// The stand-in for the phone itself: its identity, network, storage, notifications and launch codes.
#pragma once

#include <atomic>
#include <map>
#include <string>

#include "host/desktop/phone/service.h"
#include "host/desktop/phone/vault.h"

namespace desktop {

// What the link or notification that opened the app carried.
struct LaunchCodes {
    std::string deepLink;
    std::string event;
    std::string share;
    std::string push;
    std::string pushType;
};

class Device {
public:
    enum class Network { None, Wifi, Mobile };
    static constexpr std::int64_t kRealFreeSpace = -1;

    Device(MethodTable& table, Vault& memory);

    // Tells the game, as a phone does.
    void setNetwork(Network network);
    std::string deviceId() const;

    std::string appVersion;
    std::atomic<std::int64_t> freeSpace = kRealFreeSpace;
    LaunchCodes launch;
    Outcome pushRegistration = Outcome::Succeed;
    bool notificationsAllowed = true;
    // Seconds of delay by id. They are only kept: a closed desktop game has nowhere to show them.
    std::map<int, int> localPushes;

private:
    void offerFacts(const JavaClass& helper);
    void offerStorage(const JavaClass& helper);
    void offerLaunchCodes(const JavaClass& helper);
    void offerNotifications(MethodTable& table);
    std::int64_t availableBytes() const;

    Vault& m_memory;
    std::atomic<Network> m_network = Network::Wifi;
};

}  // namespace desktop

/*
 * Answers the game's calls about the phone it runs on. The constructor registers handlers by name
 * in the method table; they read this object's fields when called, so a changed field shows in the
 * next answer. Changing the network and setting up push also call back into the game through the
 * bridge exports. The handlers hold `this`, so the Device must stay in place while the table can
 * call them.
 */
#include "host/desktop/phone/device.h"

#include <ctime>

#include "core/long_effect.h"
#include "engine/clock.h"
#include "engine/files.h"
#include "engine/log.h"
#include "net/bridges/answers.h"
#include "net/bridges/ios_module.h"
#include "net/bridges/plugins.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

constexpr int kIdDigits = 24;
constexpr int kSdkLevel = 30;
constexpr int kMobileNetworkType = 2;
constexpr int kSecondsPerHour = 60 * 60;
// 50 MiB: 50 << 20 is 52,428,800 bytes.
constexpr std::int64_t kRoomForDownloads = 50 << 20;

std::tm localTime() {
    const std::time_t now = engine::Clock::seconds();
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// An app can delete only within its own storage.
void removeAppFolder(Text path) {
    std::error_code error;
    // Tells where the path lies: a subfolder "slots" gives "slots", the writable folder itself
    // ".", a place outside it starts with "..", and a failure gives an empty path. Only the first
    // kind is removed.
    const fs::path inner = fs::relative(path, engine::Files::instance().writableFolder(), error);
    if (inner.empty() || *inner.begin() == "." || *inner.begin() == "..") {
        engine::logWarning("Not removing \"%s\": it is not inside the game's folder", path.c_str());
        return;
    }
    fs::remove_all(path, error);
}

}  // namespace

Device::Device(MethodTable& table, Vault& memory) : appVersion(VELMORA_VERSION), m_memory(memory) {
    const JavaClass helper{table, hostplugin::HelperPlugin::kJavaClass};
    offerFacts(helper);
    offerStorage(helper);
    offerLaunchCodes(helper);
    offerNotifications(table);
}

void Device::setNetwork(Network network) {
    // exchange() stores the new state before the game is told and returns the old one, so
    // repeating a state tells nothing. Going from Wifi to Mobile does tell, with true again.
    if (m_network.exchange(network) != network)
        hostplugin::NetworkBridgeExport::onNetworkStatusChanged(network != Network::None);
}

std::string Device::deviceId() const { return m_memory.identifier("deviceId", "desktop-", kIdDigits); }

void Device::offerFacts(const JavaClass& helper) {
    helper("getDeviceId", [this] { return deviceId(); });
    helper("getAppVersion", [this] { return appVersion; });
    helper("getModelName", [] { return "Desktop"; });
    helper("getOSVersion", [] { return "Linux"; });
    helper("getSdkVersion", [] { return kSdkLevel; });
    helper("getCurrentLanguage", [] { return "en"; });
    helper("getCurrentCountryCode", [] { return "US"; });
    helper("getMobileCountryCode", [] { return ""; });
    // Whole hours, cut towards zero: an offset of 5:30 is 19800 seconds and gives 5.
    helper("getTimeZoneValue", [] { return static_cast<int>(localTime().tm_gmtoff / kSecondsPerHour); });
    helper("getTimeZoneCity", [] { return std::string(localTime().tm_zone); });
    helper("getNetworkStatus", [this] { return static_cast<int>(m_network.load()); });
    helper("getNetworkType", [this] {
        // Indexed by the enumerators' values, None 0, Wifi 1 and Mobile 2. getNetworkStatus sends
        // the same values to the game, so their order matters twice.
        constexpr std::array kTypes{0, net::kWifiNetworkType, kMobileNetworkType};
        return kTypes[static_cast<std::size_t>(m_network.load())];
    });
}

void Device::offerStorage(const JavaClass& helper) {
    helper("getInternalSpace", [this] { return availableBytes(); });
    helper("canDownloadInternalSpace", [this] { return availableBytes() >= kRoomForDownloads; });
    helper("removeFolder", removeAppFolder);
}

void Device::offerLaunchCodes(const JavaClass& helper) {
    const auto reader = [](std::string& code) {
        // Bound to the field itself, so codes set after construction are seen. With "A1" stored,
        // reading with false leaves it, reading with true empties it, and the next read gives an
        // empty text.
        return [&code](bool consume) { return consume ? std::exchange(code, {}) : code; };
    };
    helper("getDeepLinkCode", [this] { return launch.deepLink; });
    helper("getStoredEventCode", reader(launch.event));
    helper("getStoredShareCode", reader(launch.share));
    helper("getStoredPushCode", reader(launch.push));
    helper("getStoredPushType", reader(launch.pushType));
    helper("isStoredEventCode", [this] { return !launch.event.empty(); });
    helper("isStoredShareCode", [this] { return !launch.share.empty(); });
    helper("isStoredPushCode", [this] { return !launch.push.empty(); });
}

void Device::offerNotifications(MethodTable& table) {
    const JavaClass helper{table, hostplugin::HelperPlugin::kJavaClass};
    helper("setLocalPush", [this](int id, int seconds) { localPushes[id] = seconds; });
    helper("clearLocalPush", [this](int id) { localPushes.erase(id); });
    table.add(CLongEffectSound::kJavaClass, "isNotificationEnabled", [this] { return notificationsAllowed; });

    const JavaClass push{table, hostplugin::PushPlugin::kJavaClass};
    push("setActive", [this](bool active) {
        // The entry records the off state, so an empty one means active.
        m_memory.set("pushOff", active ? "" : "1");
        // Switching push on also grants the permission; switching it off leaves the permission
        // alone.
        notificationsAllowed |= active;
    });
    push("isActive", [this] { return m_memory.get("pushOff").empty(); });
    push("setupPush", [this](Text) {
        // Other outcomes give the game no answer at all.
        if (pushRegistration != Outcome::Succeed) return;
        hostplugin::PushBridgeExport::onGcmRegistered(
            m_memory.identifier("pushToken", "desktop-push-", kIdDigits));
    });
}

std::int64_t Device::availableBytes() const {
    // Read once, as another thread may change it between test and use.
    if (const std::int64_t pretended = freeSpace; pretended != kRealFreeSpace) return pretended;
    std::error_code error;
    const fs::space_info space = fs::space(engine::Files::instance().writableFolder(), error);
    // A failed query counts as a full disk, so canDownloadInternalSpace says no.
    return error ? 0 : static_cast<std::int64_t>(space.available);
}

}  // namespace desktop

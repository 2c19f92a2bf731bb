/*
 * Answers the game's calls to Java from one method table. The vaults open first, then each service
 * enters its bodies in the table, and the constructor adds those for the keystore and the web log.
 * A call is looked up by class, name and signature and runs on the caller's thread. One mutex
 * guards the listener, the broken names and the web log; the vaults lock for themselves.
 */
#include "host/desktop/phone/phone.h"

#include <filesystem>

#include "core/singleton.h"
#include "engine/files.h"
#include "engine/log.h"
#include "net/bridges/plugins.h"

namespace desktop {
namespace {

// What the player loses with a vault that could not be read, and whom it tells: the guest starts over.
void tellOfLoss(const Vault& vault, const char* loss) {
    if (vault.found() != Vault::Found::Lost) return;
    alert("Notice", std::string(loss) + "\nThe damaged file is kept as\n" + vault.damagedFile() +
                        "\nPlease keep it and contact our Help Center.");
}

// "network/" for "games/phone/" is "games/network/".
std::string besideFolder(const std::string& folder, const std::string& name) {
    // The slash at the end counts as an empty last part, so the first parent_path() takes off only
    // that and the second takes off the folder's name.
    return (std::filesystem::path(folder).parent_path().parent_path() / name).string();
}

}  // namespace

Phone& Phone::install(const std::string& network) {
    Phone& phone = *core::singleton<Phone>(
        [&] { return Phone(engine::Files::instance().writableFolder() + "phone/", network); });
    // Set after the constructor has filled the table, so that no call arriving here meets a phone
    // half built.
    engine::java::host() = &phone;
    return phone;
}

// Members are initialised in declared order, and both keystorePath() and besideFolder() read
// m_folder, so it has to stay ahead of the vaults. A given `network` needs its final slash, as the
// file name is simply appended.
Phone::Phone(std::string folder, const std::string& network)
    : m_folder(std::move(folder)),
      m_memory(m_folder + "device.json"),
      m_keystore(keystorePath()),
      m_network((network.empty() ? besideFolder(m_folder, "network/") : network) + "account.json") {
    offerKeystore();
    offerWebLog();
    tellOfLoss(m_memory, "We couldn't read this device's records,\nso you are starting over as a new guest.");
    tellOfLoss(
        m_keystore,
        "We couldn't read this device's keystore,\nso your sign-in and any purchase in progress are lost.");
    tellOfLoss(m_network, "We couldn't read the Facebook records,\nso Facebook signs in to a new account.");
}

std::optional<engine::java::Value> Phone::call(const engine::java::Method& method,
                                               MethodTable::Arguments arguments) {
    {
        const std::lock_guard lock(m_mutex);
        // The listener also hears of calls that are about to fail. The mutex is recursive, so the
        // listener may call breakMethod() and affect this very call.
        if (m_listener) m_listener(method.name, arguments);
        // Matched by name alone, so a broken name fails in every class and with every signature.
        if (m_broken.contains(method.name)) return std::nullopt;
    }
    // Runs outside the lock, so that a slow body does not hold up calls from other threads.
    if (const MethodTable::Body* body = m_methods.find(method)) return (*body)(arguments);
    engine::logError("The phone has no method %s%s", std::string(method.name).c_str(),
                     std::string(method.signature).c_str());
    return std::nullopt;
}

void Phone::breakMethod(const std::string& name, bool broken) {
    const std::lock_guard lock(m_mutex);
    if (broken) {
        m_broken.insert(name);
    } else {
        m_broken.erase(name);
    }
}

void Phone::setListener(Listener listener) {
    const std::lock_guard lock(m_mutex);
    m_listener = std::move(listener);
}

void Phone::offerKeystore() {
    const JavaClass keystore{m_methods, hostplugin::PasscodePlugin::kJavaClass};
    // Entries are named "service/key", the form in which SocialAccount::issueToken() leaves the
    // sign-in token.
    keystore("readPasscode", [this](Text service, Text key) { return m_keystore.get(service + "/" + key); });
    keystore("writePasscode", [this](Text service, Text key, Text value) {
        return m_keystore.set(service + "/" + key, value);
    });
}

void Phone::offerWebLog() {
    const JavaClass weblog{m_methods, hostplugin::WeblogPlugin::kJavaClass};
    // These three records are written as they come and must bring their own line end; the helper's
    // two get theirs here.
    weblog("sendActionLog", [this](Text record) { appendToWebLog("action " + record); });
    weblog("sendCommonLog", [this](Text record) { appendToWebLog("common " + record); });
    weblog("sendSoundLog", [this](Text record) { appendToWebLog("sound " + record); });

    const JavaClass helper{m_methods, hostplugin::HelperPlugin::kJavaClass};
    helper("sendAppTrackingPurchaseEvent",
           [this](Text price) { appendToWebLog("purchase " + price + "\n"); });
    helper("sendAppTrackingVariousEvent", [this](Text event) { appendToWebLog("event " + event + "\n"); });
}

void Phone::appendToWebLog(Text line) {
    const std::lock_guard lock(m_mutex);
    const std::string path = webLogPath();
    // The records hold the id that signs the player in.
    if (!engine::Files::instance().exists(path) &&
        !engine::writeFileAtomically(path, "", engine::FileAccess::OwnerOnly)) {
        return;
    }
    std::ofstream(path, std::ios::app) << line;
}

}  // namespace desktop

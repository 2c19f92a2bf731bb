// Stands in for the Java side of the app, so that the game runs on a desktop. Tests steer it through the
// services' public members, on the main thread:
//
//     desktop::Phone& phone = desktop::Phone::install();
//     phone.store.purchase = desktop::Outcome::Cancel;
//     phone.breakMethod("writePasscode");
#pragma once

#include <functional>
#include <mutex>
#include <set>
#include <string>

#include "host/desktop/phone/device.h"
#include "host/desktop/phone/dialogs.h"
#include "host/desktop/phone/long_effects.h"
#include "host/desktop/phone/social.h"
#include "host/desktop/phone/store.h"

namespace desktop {

class Phone final : public engine::java::Host {
    // Declared first: the services fill these in.
    const std::string m_folder;
    MethodTable m_methods;
    Vault m_memory;
    Vault m_keystore;
    Vault m_network;  // what the social network keeps of its account, which outlives the game

public:
    using Listener = std::function<void(std::string_view method, MethodTable::Arguments arguments)>;

    // Makes the phone that answers the game for the rest of the process, with its files in "phone/" of the
    // writable folder, and the social network's in `network`: by default "network/" beside "phone/". Main
    // thread.
    static Phone& install(const std::string& network = {});

    // The folders end in a slash. The social network's account is kept apart from the game's files, as a
    // real network keeps it, so that it signs in again after the game is installed anew.
    explicit Phone(std::string folder, const std::string& network = {});

    void bind(std::string_view) override {}
    std::optional<engine::java::Value> call(const engine::java::Method& method,
                                            MethodTable::Arguments arguments) override;

    // Makes the calls of a Java method fail as if it threw, or work again.
    void breakMethod(const std::string& name, bool broken = true);
    // Told of every call before it is made, on the caller's thread.
    void setListener(Listener listener);

    // One record to a line, after its kind.
    std::string webLogPath() const { return m_folder + "web.log"; }
    std::string keystorePath() const { return m_folder + "keystore.json"; }

    Device device{m_methods, m_memory};
    Dialogs dialogs{m_methods};
    SocialAccount social{m_methods, m_memory, m_keystore, m_network};
    Store store{m_methods, m_folder + "orders.json"};

private:
    void offerKeystore();
    void offerWebLog();
    void appendToWebLog(Text line);

    LongEffects m_longEffects{m_methods};
    std::recursive_mutex m_mutex;  // for what follows, and the web log
    std::set<std::string, std::less<>> m_broken;
    Listener m_listener;
};

}  // namespace desktop

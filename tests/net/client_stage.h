// A guest's device, a scripted server on loopback, and the client between them, in stepped time.
#pragma once

#include "core/user_info.h"
#include "engine/java.h"
#include "net/game_network.h"
#include "tests/net/scripted_server.h"
#include "tests/support/stage.h"

namespace test {

class Device final : public engine::java::Host {
public:
    virtual ~Device() = default;
    void bind(std::string_view) override {}
    std::optional<engine::java::Value> call(const engine::java::Method& method,
                                            std::span<const engine::java::Value> arguments) override;

    std::map<std::string, engine::java::Value, std::less<>> facts;  // by method
    std::map<std::string, std::string> keystore;
    std::string webLog;
};

class ClientStage : public Stage {
protected:
    using Answer = ScriptedServer::Answer;
    using Command = net::Command;
    using Numbers = std::vector<int>;
    static constexpr int64_t kUserIdx = 77;
    static constexpr int64_t kSession = 4242;
    static constexpr Money kBalance = 100'000;

    ClientStage();
    ~ClientStage() override;

    // The required fields of a login reply, and the optional ones as far as the session keys.
    static std::string loginBody(Money balance = kBalance, Money coinAdd = 0, bool newUser = false);
    static std::string recheckBody(Money balance = kBalance, Money coinAdd = 0, int64_t session = kSession);

    // Leaves the client idle, and nothing of the login in the records below.
    void signIn();
    // Steps until the queue has drained and the notifications have been delivered.
    void drain();
    // The server stays silent the next times it is sent this command.
    void ignore(Command command, int times = 1);
    // The commands that the server got since the last call, less the time zone that follows every login.
    Numbers received();
    // The last body of that command among those received(), behind the user index.
    std::string bodyOf(int command) { return m_bodies[command].substr(16); }
    // Notes "NAME" or "NAME failed" in `heard`.
    net::Reply listen(const std::string& name);
    bool spin(net::ReportKind kind, Money amount, net::Reply reply = {});

    Device device;
    ScriptedServer server;
    CGameNetwork& network;
    CUserInfo& user;
    std::vector<std::string> heard;
    std::vector<std::string> posted;  // notifications, less "USER_", and what the presenter was asked

private:
    engine::Object m_listener;
    std::map<int, std::string> m_bodies;
};

// For comparing with hexadecimal text written with blanks.
inline std::string packed(std::string_view text) { return hex(bytes(text)); }

}  // namespace test

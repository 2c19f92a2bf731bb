/*
 * Joins the real network client to a scripted server on loopback and a made-up device, and records
 * what comes out of it. The constructor points the client at the server, scripts the standing
 * replies and subscribes to notifications; signIn() then brings the client to a logged-in, idle
 * state with empty records. Tests send commands, let drain() run the frames, and compare
 * received(), `heard` and `posted`.
 */
#include "tests/net/client_stage.h"

#include "core/notification_center.h"
#include "core/settings.h"
#include "net/socket.h"

namespace test {
namespace {

constexpr int kClosedPort = 1;

// Writes into the stage's own `posted`, held by reference, so presenter calls and notifications
// share one list in the order they came.
class RecordingPresenter : public net::Presenter {
public:
    explicit RecordingPresenter(std::vector<std::string>& record) : m_record(record) {}

    void showNotice(net::Notice notice) override {
        m_record.push_back(engine::format("notice %d", static_cast<int>(notice)));
    }
    void showPopup(net::Popup popup, int variant) override {
        m_record.push_back(engine::format("popup %d/%d", static_cast<int>(popup), variant));
    }
    void sendPurchaseData() override { m_record.push_back("verify purchase"); }

private:
    std::vector<std::string>& m_record;
};

}  // namespace

std::optional<engine::java::Value> Device::call(const engine::java::Method& method,
                                                std::span<const engine::java::Value> arguments) {
    const auto textAt = [&](size_t index) { return std::get<std::string>(arguments[index]); };
    // A key never written reads as empty text, not as no value, because operator[] adds it. Both
    // calls carry the key as their second argument; the first is ignored.
    if (method.name == "readPasscode") return keystore[textAt(1)];
    if (method.name == "writePasscode") keystore[textAt(1)] = textAt(2);
    if (method.name == "sendActionLog" || method.name == "sendCommonLog") webLog += textAt(0);
    const auto fact = facts.find(method.name);
    return fact == facts.end() ? std::nullopt : std::optional(fact->second);
}

ClientStage::ClientStage()
    : server(core::settings().initialPacketKey),
      network(*CGameNetwork::sharedInstance()),
      user(*CUserInfo::sharedInstance()) {
    device.facts = {{"getNetworkStatus", 1}, {"getDeviceId", std::string("secret-id")}, {"getIapType", 3}};
    engine::java::host() = &device;
    // The closed port comes first, so the client has to get past it to reach the server. Web
    // addresses also lead there and stay on this machine.
    core::settings().gamePorts = {kClosedPort, server.port()};
    core::settings().setAllUrls("http://127.0.0.1:" + std::to_string(kClosedPort));
    server.always(1, {loginBody()});
    server.always(10, {recheckBody()});
    server.always(18, {int64(0) + int64(0) + int64(900) + int64(8)});
    user.m_IsSingleLogin = true;
    user.m_StoreType = core::kGooglePlay;

    CommonNotificationCenter::sharedNotificationCenter();
    network.setPresenter(std::make_unique<RecordingPresenter>(posted));
    for (const std::string name :
         {"POPUP_DISCONNECTION", "LOGIN_DUPLICATE", "POPUP_RESTRICTED_COUNTRY", "POPUP_DUPLICATE_ALERT",
          "NETWORK_RELOGIN", "DAILYBONUS_EVENT", "JACKPOTPARTY_START", "JACKPOTPARTY_END",
          "POPUP_JACKPOTPARTY", "POPUP_JACKPOTPARTY_REMAIN", "PUSH_JACKPOTPARTY_START",
          "PUSH_JACKPOTPARTY_REMAIN"}) {
        engine::NotificationCenter::instance().addObserver(&m_listener, "USER_" + name,
                                                           [this, name] { posted.push_back(name); });
    }
}

ClientStage::~ClientStage() {
    // Done here because members are destroyed after this body: the socket closes while the server
    // still exists, and the host pointer is cleared before `device` goes.
    network.CloseSocket();
    engine::java::host() = nullptr;
}

std::string ClientStage::loginBody(Money balance, Money coinAdd, bool newUser) {
    return int64(kUserIdx) + (newUser ? "01" : "00") + int32(0x100 + ScriptedServer::kSessionKey) +
           text("photo") + int64(balance) + "07" + int32(20) + int32(300) + "0002 0003 00 01 00" + int64(11) +
           int64(12) + "01 00" + int64(5000) + int64(5) + int64(coinAdd) + "00 00" + int64(kSession) +
           int64(kSession + 1);
}

std::string ClientStage::recheckBody(Money balance, Money coinAdd, int64_t session) {
    return int64(kUserIdx) + int32(ScriptedServer::kSessionKey) + int64(5000) + int64(5) + int64(balance) +
           int64(coinAdd) + int64(0) + int64(session);
}

void ClientStage::signIn() {
    network.ConnectSocket();
    network.Login();
    drain();
    // A failed assertion leaves only this function; the calling test runs on.
    ASSERT_TRUE(network.m_LoggedIn);
    server.takeRequests();
    posted.clear();
}

void ClientStage::drain() {
    constexpr int kQuietFrames = 10;
    // Ten idle frames in a row are needed; a busy one after nine starts the count again.
    for (int quiet = 0, frames = 0; quiet < kQuietFrames; quiet = network.isIdle() ? quiet + 1 : 0) {
        ASSERT_LT(++frames, 100'000) << "the queue never drains";
        step();
    }
}

void ClientStage::ignore(Command command, int times) {
    server.script(net::number(command), {.kind = Answer::Silence}, times);
    // Holds a single command, so a later call replaces the earlier one here.
    CSocketBase::s_unawaited = command;
}

ClientStage::Numbers ClientStage::received() {
    Numbers commands;
    for (const ScriptedServer::Request& request : server.takeRequests()) {
        // Command 8 is left out of the list, but its body is still kept.
        if (request.command != 8) commands.push_back(request.command);
        m_bodies[request.command] = request.body;
    }
    return commands;
}

net::Reply ClientStage::listen(const std::string& name) {
    return {&m_listener, [=, this] { heard.push_back(name); },
            [=, this] { heard.push_back(name + " failed"); }};
}

bool ClientStage::spin(net::ReportKind kind, Money amount, net::Reply reply) {
    const bool won = kind == net::ReportKind::Win;
    // The amount fills one field only: 500 as a Win sends bet 0 and win 500, as any other kind bet
    // 500 and win 0.
    return network.SlotSetTotalResult(
        {.room = 1, .bet = won ? 0 : amount, .win = won ? amount : 0, .gameType = 69, .kind = kind}, reply);
}

}  // namespace test

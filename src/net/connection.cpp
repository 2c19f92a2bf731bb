// The life of the connection: the first connect, and its re-creation after anything that breaks it.
#include "core/settings.h"
#include "core/singleton.h"
#include "engine/format.h"
#include "engine/notifications.h"
#include "net/bridges/ios_module.h"
#include "net/requests/common.h"
#include "net/socket.h"

using namespace net;

CGameNetwork* CGameNetwork::sharedInstance() {
    return core::singleton<CGameNetwork>([] { return CGameNetwork(); });
}

CGameNetwork::CGameNetwork()
    : m_Socket(std::make_shared<CSocketBase>()), m_PacketKey(core::settings().initialPacketKey) {
    restartHeartbeat();
    engine::NotificationCenter& center = engine::NotificationCenter::instance();
    // After the first connect these notifications drive the connection: a close, an I/O error or a
    // network change leads to reconnect(), and arriving data to OnDataReady().
    center.addObserver(this, kSocketClose, &CGameNetwork::OnSockClose);
    center.addObserver(this, kSocketIoError, &CGameNetwork::OnSockIOError);
    center.addObserver(this, kSocketDataReady, &CGameNetwork::OnDataReady);
    center.addObserver(this, "USER_NETWORK_CHANGE", &CGameNetwork::OnNetworkChange);
    schedule(&CGameNetwork::serveQueue);
}

void CGameNetwork::ConnectSocket() {
    connect("ConnectSocket", "CONNECT");
    CIOSModule::HideActivityView();
    if (m_Connected && !m_FreshLogin) LoginRecheck();
}

void CGameNetwork::OnReConnecte() {
    connect("OnReConnecte", "RECONNECT");
    // On failure connect() has already posted the disconnection popup, so the reconnect notice is
    // left out.
    if (!m_Connected) return;
    core::post("USER_SOCKET_RECONNECT");
    if (!m_FreshLogin) LoginRecheck();
}

// The two texts are for the log.
void CGameNetwork::connect(const char* caller, const char* attempt) {
    // A call on a live connection starts over, with a new socket and the initial key.
    if (m_Connected) dropConnection();

    const int status = CIOSModule::CheckNetworkStatus();
    // Without a network no port is tried and m_Reconnecting stays as it was, so if it was set, a
    // later InitSocket() returns at once.
    if (status == kNotReachable) {
        engine::logInfo("CGameNetwork::%s() / CheckNetwork NotReachable", caller);
    } else {
        m_Connected = tryPorts();
        m_Reconnecting = false;
        if (m_Connected)
            engine::logInfo("CGameNetwork::%s() / Connect %s - %d", caller, status == kWifi ? "Wifi" : "WWAN",
                            m_Port);
        engine::logInfo("CGameNetwork::%s() / %s SOCKET : IS %sCONNECTED", caller, attempt,
                        m_Connected ? "" : "NOT ");
    }
    if (!m_Connected) core::post("USER_POPUP_DISCONNECTION");
}

bool CGameNetwork::tryPorts() {
    for (const int port : core::settings().gamePorts) {
        // Set before the attempt, so after a total failure it holds the last port tried. If 9000
        // fails and 9001 accepts, it ends as 9001.
        m_Port = port;
        m_Socket->SetServerInfo(core::settings().gameHost, port);
        if (m_Socket->ConnectSocket()) return true;
    }
    return false;
}

void CGameNetwork::InitSocket() {
    // Keeps a second call from dropping the connection again while a reconnect is pending;
    // connect() clears the flag once it has tried the ports.
    if (m_Reconnecting) return;
    CIOSModule::HideActivityView();
    m_Reconnecting = true;
    dropConnection();
}

// The key and flags are reset together with the socket, because a new connection starts without a
// login and with the key from the settings.
void CGameNetwork::dropConnection() {
    m_Connected = false;
    m_LoggedIn = false;
    m_PacketKey = core::settings().initialPacketKey;
    m_Socket = std::make_shared<CSocketBase>();
    restartHeartbeat();
    recallCurrentPacket();
}

void CGameNetwork::reconnect() {
    InitSocket();
    OnReConnecte();
}

void CGameNetwork::CloseSocket() { m_Socket->CloseSocket(); }

void CGameNetwork::OnCloseConnect() {
    CloseSocket();
    engine::logInfo("OnCloseConnect");
}

void CGameNetwork::OnSockClose() {
    engine::logWarning("CGameNetwork::OnSocketClose");
    // Read before reconnect(), which can recall the current packet through dropConnection(); the
    // command for the log might be gone afterwards.
    const std::string command = currentCommandText();
    reconnect();
    logSocketTrouble(command, "close");
}

void CGameNetwork::OnSockIOError() {
    engine::logWarning("CGameNetwork::OnSocketIOError");
    // Logged before reconnect(), while m_Port still names the port in use when the error came.
    logSocketTrouble(currentCommandText(), "error");
    reconnect();
}

void CGameNetwork::OnNetworkChange() {
    engine::logInfo("CGameNetwork::OnNetworkChange");
    reconnect();
}

std::string CGameNetwork::currentCommandText() const {
    // Empty when there is no current packet.
    return m_CurrentPacket ? std::to_string(number(m_CurrentPacket->command())) : "";
}

void CGameNetwork::logSocketTrouble(const std::string& command, const char* what) const {
    // A close on host h and port 9000 reads "socket close(h : 9000)". The latency is a fixed "0",
    // as no reply is timed here.
    const std::string error =
        engine::format("socket %s(%s : %d)", what, core::settings().gameHost.c_str(), m_Port);
    CIOSModule::sendCommonLog("", "", player().m_UserId, command, error, "0");
}

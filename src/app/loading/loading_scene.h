// The first scene of every run, and the one after a log-out: it checks for maintenance, finds out how the
// player signs in, logs in, and goes on to the lobby.
#pragma once

#include <array>

#include "engine/control_button.h"
#include "engine/sprite.h"
#include "net/text_map.h"
#include "ui/shell.h"

class CPacketData;

namespace app {

class LoginProgress;
class RegisterForm;
class WaitCaption;

// The stored setting "isFacebookOn".
enum class LastLogin { None, Guest, Facebook };

LastLogin lastLogin();

}  // namespace app

class LoadingScene : public engine::Layer {
public:
    // What a duplicate-login notice looks for to leave the answer to this scene.
    static constexpr int kSceneTag = ui::kLoadingSceneTag;

    static engine::Ref<engine::Scene> scene();

    LoadingScene();
    ~LoadingScene() override;

private:
    // The action that starts the buttons' 3 s lock from the frame after the Facebook tap.
    static constexpr int kUnlockWaitTag = 2;
    // The action that starts looking at the connection from the frame after a tap.
    static constexpr int kConnectWaitTag = 3;

    // The screen, and the wait for the maintenance status (loading_scene.cpp)
    void addControls(float baseLine);
    void observeEvents();
    void requestMaintenanceStatus();
    void OnXmlLoadComplete(const net::TextMap& result);
    void OnXmlLoadDelayed();
    void showButtons(bool shown);
    void enableButtons(bool enabled);
    void UnlockButton();
    void InitButtonLayer();
    void giveUp(const char* title, const char* message, bool closeSession);

    // Choosing how to sign in (sign_in.cpp)
    void OnFBCheckTimer();
    void OnFBSessionCheck();
    void OnSingleBtnClick();
    void OnSingleContinue();
    void OnFacebookLoginClick();
    void OnFBSessionfound();
    void OnFBSessionResponse(engine::Object* result);
    void OnFBConnectMessage();
    void OnFacebookLoginCancel();
    void OnCreateFBLoginFailPopup();
    void OnFacebookLoginRefused();
    void requestFacebookData();
    void enterGameAs(bool guest);
    void OnClickInputRegisterDevice();
    void OnClickCloseInputLayout();
    void OnClickRequestRegisterDevice();
    void OnRequestRegisterReceive(CPacketData& reply);
    void OnRequestRegisterFail(CPacketData& reply);

    // Connecting, logging in and leaving (server_login.cpp)
    // `pressed` when a tap asks for it.
    void ConnectToServer(bool pressed = false);
    void OnConnectToServerTimer();
    void OnLoginDuplicationTimer();
    void StartLogin();
    void OnDelayLogin();
    void OnTimer();
    void OnClickDuplicatePopup();
    void OnLoginAlertCancel();
    void OnReConnect();
    void OnCreateUpdatePopup();
    void OnUpdateCancel();
    void NextScene();

    static constexpr int kFormZ = 10;
    static constexpr int kPopupZ = 20;
    static constexpr float kCheckInterval = 0.6f;

    std::array<engine::ControlButton*, 3> m_buttons{};  // Facebook, guest, move account
    engine::Sprite* m_statusSpinner = nullptr;
    app::WaitCaption* m_loginCaption = nullptr;
    app::WaitCaption* m_connectCaption = nullptr;
    app::LoginProgress* m_progress = nullptr;
    app::RegisterForm* m_registerForm = nullptr;
    engine::Node* m_updatePopup = nullptr;
    engine::Node* m_facebookFailPopup = nullptr;

    std::optional<double> m_facebookWaitStart;  // while the user data is awaited
    double m_loginStart = 0;
    int m_facebookRetries = 0;
    int m_facebookFailures = 0;
    bool m_awaitsMaintenance = true;
    bool m_sessionChecked = false;
    bool m_busy = false;    // with a Facebook result
    bool m_tapped = false;  // while the guest button's tap is handled
    bool m_hasLeft = false;
};

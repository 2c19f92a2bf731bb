// The holder of the six bridges, and the manager that gives them their delegates.
#pragma once

#include "net/bridges/billing.h"
#include "net/bridges/facebook.h"
#include "net/bridges/helper.h"
#include "net/bridges/small_plugins.h"

namespace hostplugin {

class AndroidPlugin {
public:
    static AndroidPlugin* getInstance();

    HelperPlugin helper;
    FacebookPlugin facebook;
    IabPlugin iab;
    PushPlugin push;
    PasscodePlugin passcode;
    WeblogPlugin weblog;

private:
    AndroidPlugin() = default;
};

inline AndroidPlugin& plugins() { return *AndroidPlugin::getInstance(); }

}  // namespace hostplugin

// Until the application has asked for it, the host's answers are ignored.
class AndroidManager {
public:
    static AndroidManager* getInstance();

private:
    AndroidManager();

    hostplugin::DefaultIabDelegate m_iabDelegate;
    hostplugin::DefaultFacebookDelegate m_facebookDelegate;
    hostplugin::DefaultHelperDelegate m_helperDelegate;
};

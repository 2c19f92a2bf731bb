// The bridges that need no delegate: keystore, push service and web log.
#pragma once

#include <string>

#include "net/bridges/json.h"
#include "net/bridges/plugin_base.h"

namespace hostplugin {

class PasscodePlugin : public AndroidPluginBase {
public:
    static constexpr const char* kJavaClass = "hostbridge/passcode/PasscodeBridge";

    PasscodePlugin() : AndroidPluginBase(kJavaClass) {}

    // An empty text may be the Java side's answer or the result of a failed call; the two look the
    // same here.
    std::string readPasscode(Text service, Text key) const {
        return call<std::string>("readPasscode", service, key);
    }
    // False covers both the Java method's own false and a call that failed.
    bool writePasscode(Text service, Text key, Text value) const {
        return call<bool>("writePasscode", service, key, value);
    }
};

class PushPlugin : public AndroidPluginBase {
public:
    static constexpr const char* kJavaClass = "hostbridge/push/PushBridge";

    PushPlugin() : AndroidPluginBase(kJavaClass) {}

    // Returns nothing, so a failed call goes unnoticed by the caller; isActive() can be asked
    // afterwards, but it too reads a failure as inactive.
    void setupPush(Text senderId) const { call("setupPush", senderId); }
    void setActive(bool active) const { call("setActive", active); }
    bool isActive() const { return call<bool>("isActive"); }
};

class WeblogPlugin : public AndroidPluginBase {
public:
    static constexpr const char* kJavaClass = "hostbridge/weblog/WeblogBridge";

    WeblogPlugin() : AndroidPluginBase(kJavaClass) {}

    void sendActionLog(const net::TextMap& record) const { send("sendActionLog", record); }
    void sendCommonLog(const net::TextMap& record) const { send("sendCommonLog", record); }
    void sendSoundLog(const net::TextMap& record) const { send("sendSoundLog", record); }

private:
    // Each record travels as one JSON object ended by a newline, so {"coin":"5"} is followed by a
    // line break. The result of the call is dropped.
    void send(std::string_view method, const net::TextMap& record) const {
        call(method, net::toJson(record) + "\n");
    }
};

}  // namespace hostplugin

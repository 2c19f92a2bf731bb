// A game on the stand-in phone, with a record of what it asked of the phone and of what it was told.
#pragma once

#include "core/notification_center.h"
#include "core/user_info.h"
#include "engine/files.h"
#include "engine/message_box.h"
#include "host/desktop/phone/phone.h"
#include "net/bridges/ios_module.h"
#include "net/bridges/plugins.h"
#include "tests/support/stage.h"

namespace test {

class OnPhone : public Stage {
protected:
    using Texts = std::vector<std::string>;

    OnPhone() {
        installFont();
        CommonNotificationCenter::sharedNotificationCenter();
        AndroidManager::getInstance();
        phone.setListener([this](std::string_view method, desktop::MethodTable::Arguments arguments) {
            std::string texts;
            for (const engine::java::Value& argument : arguments) {
                if (const auto* text = std::get_if<std::string>(&argument)) texts += *text;
            }
            m_calls[std::string(method)].push_back(texts);
        });
    }
    ~OnPhone() override { phone.setListener({}); }

    void listenFor(const Texts& names) {
        for (const std::string& name : names) {
            engine::NotificationCenter::instance().addObserver(&m_ear, name,
                                                               [this, name](engine::Object* object) {
                                                                   m_heard.push_back(name);
                                                                   lastObject = object;
                                                               });
        }
    }

    // The notifications since the last call, once they have all come through.
    Texts heard() {
        wait(1);
        return std::exchange(m_heard, {});
    }

    // The text arguments of each call of a Java method since the last time of asking.
    Texts callsOf(const std::string& method) { return std::exchange(m_calls[method], {}); }

    desktop::Phone& phone = desktop::Phone::install();
    CUserInfo& user = *CUserInfo::sharedInstance();
    engine::Ref<engine::Object> lastObject;

private:
    engine::Object m_ear;
    Texts m_heard;
    std::map<std::string, Texts> m_calls;
};

}  // namespace test

// An application for the shared library that lets BridgeCheck.java call the facade and see the notifications.
#include "core/purchase_data.h"
#include "core/user_info.h"
#include "engine/director.h"
#include "engine/format.h"
#include "engine/notifications.h"
#include "host/jni/java_vm.h"
#include "host/jni/launch.h"
#include "net/bridges/ios_module.h"
#include "net/bridges/plugins.h"
#include "tests/host/every_call.h"

namespace {

// Notifications, callbacks and a repeated launch are appended here without a separator, in the
// order in which they happen.
std::string events;

// The type of the object decides before the name does: a dictionary or a purchase describes itself
// whatever the event. A dynamic_cast of null gives null, so an event without an object falls
// through to the two names whose data lies elsewhere, or to an empty text.
std::string detailOf(std::string_view name, engine::Object* object) {
    if (const auto* person = dynamic_cast<net::Dictionary*>(object)) return " " + person->text("nickname");
    if (const auto* bought = dynamic_cast<CPurchaseData*>(object)) {
        return " " + bought->m_ProductKey + " " + bought->m_OrderId + " " + bought->m_Receipt + " " +
               bought->m_Signature;
    }
    if (name == "receive_user_photo_image") return " " + net::pickedPhoto();
    if (name == "noti_deviceid_event") return " " + CUserInfo::sharedInstance()->m_DeviceToken;
    return {};
}

}  // namespace

void jni::launchApplication() {
    static int launches = 0;
    // A second call in the same process leaves a mark that Java can read with the other events.
    if (++launches > 1) events += "launched again";
    AndroidManager::getInstance();
    // The balances differ, and the first doesn't fit in 32 bits, so a mix-up or a narrowed number
    // shows.
    CUserInfo::sharedInstance()->m_Coin = 6'000'000'000;
    CUserInfo::sharedInstance()->m_ServerCoin = 7;

    // Static, because the subscriptions made with it outlive this function.
    static engine::Object ear;
    for (const char* name :
         {"fb_session_found", "fb_login_cancel", "fb_complete_event", "USER_GET_INVITABLE_FRIENDS_SUCCESS",
          "USER_GET_INVITABLE_FRIENDS_FAIL", "invite_completed", "invite_failed", "invite_canceled",
          "purchase_success_event", "purchase_fail_event", "receive_user_photo_image", "noti_deviceid_event",
          "USER_NETWORK_CHANGE", "USER_POPUP_DISCONNECTION", "event_come_to_foreground"}) {
        // The lambda keeps only the pointer, which is enough as the names are string literals and
        // last as long as the program.
        engine::NotificationCenter::instance().addObserver(
            &ear, name, [name](engine::Object* object) { events += name + detailOf(name, object); });
    }
}

extern "C" {

JNIEXPORT void Java_check_BridgeCheck_callEveryMethod(JNIEnv*, jclass) {
    test::callEveryJavaMethod();
    // callEveryJavaMethod passes empty callbacks; these leave a mark, so the outcome can be seen
    // from Java.
    CIOSModule::RequestFriend(
        "", [] { events += "completed"; }, [] { events += "failed"; });
}

JNIEXPORT jstring Java_check_BridgeCheck_factsFromNewThread(JNIEnv* env, jclass) {
    std::string facts;
    // A thread started by native code is unknown to the Java VM until it is attached, so this
    // shows that the facade copes with one. The join comes before the facts are read, and the Java
    // string is made on the calling thread, because a JNIEnv belongs to its own thread.
    std::thread([&] {
        const std::string model = CIOSModule::ModelName();
        facts = engine::format("<%s> %d %s %d", model.c_str(), CIOSModule::getSdkVersion(),
                               std::to_string(CIOSModule::getInternalSpace()).c_str(),
                               CIOSModule::GetNotificationStat());
    }).join();
    return jni::toJava(env, facts);
}

JNIEXPORT jstring Java_check_BridgeCheck_takeEvents(JNIEnv* env, jclass) {
    // The exchange hands the text over and empties it in one step, so no event is reported twice.
    return jni::toJava(env, std::exchange(events, {}));
}

JNIEXPORT jfloat Java_check_BridgeCheck_dotsPerInch(JNIEnv*, jclass) {
    return engine::Director::instance().dotsPerInch();
}

}  // extern "C"

/*
 * Checks the calls by which the game hands things to the phone or a file, and the answers that
 * come back from it. Outgoing calls are read from the text that reached the Java method, so an
 * exact match covers the order of the JSON members and the closing line break too. Incoming
 * answers are sent from another thread and must wait for a frame.
 */
#include "core/settings.h"
#include "net/bridges/answers.h"
#include "tests/bridges/on_phone.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using namespace hostplugin;

using Facade = test::OnPhone;

TEST_F(Facade, WebLogRecordsNameTheStoreAndPlaceEachArgument) {
    // Each argument is its own position, so the record shows where it went: 7 and 11 are joined as
    // action_info, and 1 appears nowhere.
    CIOSModule::sendActionLog("1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11");
    EXPECT_THAT(
        callsOf("sendActionLog"),
        ElementsAre(R"({"action":"6","action_info":"7/11","category":"4","category_info":"5","coin":"10",)"
                    R"("facebookid":"3","ipaddress":"android","isplaynow":"9","staytime":"8","type":"2"})"
                    "\n"));

    // The store type alone turns the ipaddress member from android into amazon.
    user.m_StoreType = core::kAmazonStore;
    CIOSModule::sendCommonLog("1", "2", "3", "4", "a \"quote\"", "6");
    EXPECT_THAT(callsOf("sendCommonLog"),
                ElementsAre(R"({"cmd":"4","errcode":"a \"quote\"","facebookid":"3","ipaddress":"amazon",)"
                            R"("latency":"6","type":"3"})"
                            "\n"));

    CIOSModule::purgeSound(1);
    EXPECT_THAT(callsOf("sendSoundLog"), IsEmpty());
    user.m_SoundLogOn = true;
    CIOSModule::purgeSound(0);
    EXPECT_THAT(callsOf("sendSoundLog"), ElementsAre(testing::HasSubstr(R"("action_info":"back/")")));
}

TEST_F(Facade, TheHelpPageIsToldOfPlayerAndDevice) {
    core::settings().webUrl = "http://web";
    // The index is above 4,294,967,295, so passing it through 32 bits anywhere would change the
    // address.
    user.m_UserIdx = 5'000'000'000;
    phone.device.appVersion = "2.1";
    CIOSModule::OnHelpCenter();
    EXPECT_THAT(callsOf("openUrl"), ElementsAre("http://web/mobile/support/?useridx=5000000000&mtype=Desktop"
                                                "&mver=Linux&appver=2.1&category=2"));
}

TEST_F(Facade, RecordListsSurviveAFileAndSkipWhatIsNoText) {
    const std::deque<net::TextMap> saved{{{"title", "Caf\u00e9 \"1\""}, {"idx", "7"}}, {}};
    CIOSModule::writeDequeOfMapToFile(saved, folder.path() + "inbox");
    std::deque<net::TextMap> list;
    CIOSModule::readFileToDequeOfMap(list, folder.path() + "inbox");
    EXPECT_EQ(list, saved);

    // A missing file, an array cut short, a bare object and an empty file must all leave the list
    // as it was.
    CIOSModule::readFileToDequeOfMap(list, folder.path() + "missing");
    for (const char* content : {R"([{"a":"b"},)", R"({"a":"b"})", ""}) {
        CIOSModule::readFileToDequeOfMap(list, folder.write("bad", content));
    }
    EXPECT_EQ(list, saved);

    // Reading appends to the list. Of the three elements the 5 is skipped, the first loses its
    // number n, and the empty object stays as an empty map, which makes 2 + 2 entries.
    CIOSModule::readFileToDequeOfMap(list, folder.write("mixed", R"([{"a":"b","n":1},5,{}])"));
    EXPECT_THAT(list, ElementsAre(saved[0], saved[1], net::TextMap{{"a", "b"}}, IsEmpty()));
}

TEST_F(Facade, AnswersFromAnotherThreadTouchTheGameOnlyInAFrame) {
    listenFor({"noti_deviceid_event", "receive_user_photo_image"});
    std::thread([] {
        PushBridgeExport::onGcmRegistered(std::string(3000, 't'));
        HelperBridgeExport::OnReceivedImage("replaced");
        // The length is given because the text holds a zero byte, at which a plain C string would
        // end.
        HelperBridgeExport::OnReceivedImage(std::string("a\0b", 3));
        // Off the main thread the balance is not read; the caller gets -1 instead.
        EXPECT_EQ(HelperBridgeExport::GetUserCoin(), -1);
    }).join();
    EXPECT_THAT(user.m_DeviceToken + net::pickedPhoto(), IsEmpty());

    EXPECT_THAT(heard(),
                ElementsAre("noti_deviceid_event", "receive_user_photo_image", "receive_user_photo_image"));
    // Of the 3000 characters sent, the first 2047 are kept.
    EXPECT_EQ(user.m_DeviceToken, std::string(2047, 't'));
    // Both pictures raise their event, but the later one replaces the earlier.
    EXPECT_EQ(net::pickedPhoto(), std::string("a\0b", 3));
}

}  // namespace

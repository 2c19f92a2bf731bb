/*
 * Drives the game's bridge to Java against a simulated phone and checks both what the game hears
 * and what stays on the disk. The fixture's phone is the host that answers the calls; a test that
 * needs a restart or another device builds a second desktop::Phone over a chosen folder and points
 * the global host at it for a while. Events are named with listenFor() before they are caused, and
 * heard() gives those that came since it was last asked. Outcomes of purchases and dialogs are set
 * on the phone beforehand, so that no person is needed to answer them.
 */
#include "core/long_effect.h"
#include "engine/image.h"
#include "host/desktop/phone/vault.h"
#include "net/bridges/json.h"
#include "tests/bridges/on_phone.h"
#include "tests/host/every_call.h"

namespace {

namespace fs = std::filesystem;
using desktop::Outcome;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Phone = test::OnPhone;

TEST_F(Phone, OffersEveryMethodThatTheGameCalls) {
    // callEveryJavaMethod plays and preloads an effect of this name.
    folder.write("voice.mp3", "x");
    test::callEveryJavaMethod();
    wait(1);
    EXPECT_THAT(log(), testing::Not(HasSubstr("has no method")));
    // Shows that the search above can fail at all: an int where a text belongs matches no method,
    // and the log names it by its JNI signature, (I)V for one int and no result.
    EXPECT_FALSE(engine::java::callStatic(CLongEffectSound::kJavaClass, "stopLongEffect", 1));
    EXPECT_THAT(log(), HasSubstr("has no method stopLongEffect(I)V"));
}

TEST_F(Phone, IdentityKeystoreAndPaidOrdersOutliveARestartInPrivateFiles) {
    listenFor({"purchase_success_event"});
    const std::string deviceId = CIOSModule::ModelDeviceId();
    // Another folder gives another id, so the equal id after the restart below comes from the
    // files and not from a constant.
    EXPECT_NE(deviceId, desktop::Phone(folder.path() + "other/").device.deviceId());
    CIOSPass::setPasscodeWrite("service", "kept", "secret");
    CIOSPass::setPasscodeWrite("service", "cleared", "secret");
    // An empty value clears the key, which must still read as empty after the restart.
    CIOSPass::setPasscodeWrite("service", "cleared", "");
    CIOSModule::OnFBLogin();
    phone.store.asksBeforeBuying = false;
    // The purchase is paid, but its consumption gets no answer, so no event comes and the order
    // stays open. The restarted phone has to find it in its files and report it once the observer
    // is added.
    phone.store.consumption = Outcome::NeverAnswer;
    hostplugin::plugins().iab.purchase("chips");
    EXPECT_THAT(heard(), IsEmpty());

    // A second Phone over the same folder plays the restart. It knows only what the first one has
    // written, as the two are separate objects.
    desktop::Phone restarted(folder.path() + "phone/");
    engine::java::host() = &restarted;
    EXPECT_EQ(CIOSModule::ModelDeviceId(), deviceId);
    EXPECT_EQ(CIOSPass::setPasscodeRead("service", "kept"), "secret");
    EXPECT_EQ(CIOSPass::setPasscodeRead("service", "cleared"), "");
    EXPECT_EQ(CIOSModule::OnFBSessionCheck(), 1);
    CIOSModule::addIAPTransactionObserver();
    EXPECT_THAT(heard(), ElementsAre("purchase_success_event"));
    // The host is a plain pointer to a local object, so it must lead to the fixture's phone again
    // before restarted goes out of scope.
    engine::java::host() = &phone;

    EXPECT_THAT(engine::readFile(phone.webLogPath()).value(), HasSubstr(R"(action {"action":"SUCCESS")"));
    for (const fs::directory_entry& file : fs::directory_iterator(folder.path() + "phone")) {
        // The comparison is exact: any further permission, for the group, for others or to
        // execute, fails it.
        EXPECT_EQ(file.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << file;
    }
}

// The social network keeps its account, so that one installed anew, or one that lost its keystore, signs in
// with the same id and token; and it takes them over from a build that kept them on the device.
TEST_F(Phone, TheSocialAccountOutlivesAReinstall) {
    // The keystore file is a JSON object whose members are named service/key, so the token can be
    // looked up in it directly.
    const std::string tokenKey = std::string(net::signInToken::kService) + "/" + net::signInToken::kKey;
    // Makes the device the host for this one sign-in only and puts the fixture's phone back before
    // returning, so no caller leaves the host pointing at a device that is gone. Gives the id and
    // the content of the keystore file.
    const auto signIn = [&](desktop::Phone& device) {
        engine::java::host() = &device;
        CIOSModule::OnFBLogin();
        engine::java::host() = &phone;
        return std::pair(device.social.userId(), engine::readFile(device.keystorePath()).value());
    };
    // The first folder is the device's own, the second the network's. This phone and the
    // reinstalled one share only the second, so an equal id and token can't come from the device.
    desktop::Phone first(folder.path() + "first/phone/", folder.path() + "network/");
    const auto [id, keystore] = signIn(first);
    const std::string token = net::textMembers(net::parseJson(keystore)).at(tokenKey);
    desktop::Phone reinstalled(folder.path() + "second/phone/", folder.path() + "network/");
    EXPECT_EQ(signIn(reinstalled).first, id);
    EXPECT_EQ(
        net::textMembers(net::parseJson(engine::readFile(reinstalled.keystorePath()).value())).at(tokenKey),
        token);

    // A build that kept them on the device.
    const std::string older = folder.path() + "older/phone/";
    // These files hold no checksum and must be accepted all the same. The network's folder is a
    // new one, so the id and the token can come only from here.
    engine::writeFileAtomically(older + "device.json", R"({"socialId":"100000000000042"})");
    engine::writeFileAtomically(older + "keystore.json", "{\"" + tokenKey + R"(":"0123456789"})");
    desktop::Phone upgraded(older, folder.path() + "older network/");
    const auto [olderId, olderKeystore] = signIn(upgraded);
    EXPECT_EQ(olderId, "100000000000042");
    EXPECT_EQ(net::textMembers(net::parseJson(olderKeystore)).at(tokenKey), "0123456789");

    // With the network's file and its copy damaged, the id is drawn anew: the player hears of it.
    for (const char* damaged : {"account.json", "account.json.copy"})
        engine::writeFileAtomically(folder.path() + "network/" + damaged, "{\"id\":\"1");
    // Neither place can supply the old id now: the phone's folder is new and both files of the
    // network are cut off in the middle of a text.
    desktop::Phone lost(folder.path() + "third/phone/", folder.path() + "network/");
    EXPECT_NE(signIn(lost).first, id);
    wait(1);
    ASSERT_TRUE(engine::MessageBox::current());
    EXPECT_THAT(engine::MessageBox::current()->text(), HasSubstr("Facebook signs in to a new account"));
    // The damaged account is not thrown away; the message tells the player under which name it was
    // set aside.
    EXPECT_THAT(engine::MessageBox::current()->text(), HasSubstr("account.json.damaged"));
    screenshot("lost_social_account");
}

// What the damaged files that were set aside hold.
std::vector<std::string> damagedFilesIn(const std::string& folder) {
    std::vector<std::string> found;
    // A directory is walked in no particular order, so callers compare the contents regardless of
    // order, or only count them.
    for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
        // Looks for the mark anywhere in the path, so that numbered names such as
        // device.json.damaged-4 are found as well.
        if (file.path().string().find(".damaged") != std::string::npos)
            found.push_back(engine::readFile(file.path()).value());
    }
    return found;
}

TEST_F(Phone, ADamagedDeviceFileIsKeptAsideAndItsCopyTakesItsPlace) {
    const std::string deviceId = CIOSModule::ModelDeviceId();
    const std::string file = folder.path() + "phone/device.json";
    const std::string whole = engine::readFile(file).value();
    // The garbled text contains a zero byte, so its length of 4 is given; without it the string
    // would end after one byte. No value stands for a file that isn't there at all.
    const std::map<std::string, std::optional<std::string>> damages{
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"garbled", std::string("\x7f\0{\"", 4)},
        {"emptied", ""},
        {"missing", std::nullopt}};
    std::vector<std::string> kept;
    for (const auto& [damage, content] : damages) {
        if (content) {
            ASSERT_TRUE(engine::writeFileAtomically(file, *content, engine::FileAccess::OwnerOnly));
            // A removed file leaves nothing to set aside, so only the three written damages are
            // expected later.
            kept.push_back(*content);
        } else {
            fs::remove(file);
        }
        // The Phone is a temporary, so each round opens the files anew and must get the id from
        // the copy.
        EXPECT_EQ(desktop::Phone(folder.path() + "phone/").device.deviceId(), deviceId) << damage;
    }
    EXPECT_THAT(damagedFilesIn(folder.path() + "phone"), testing::UnorderedElementsAreArray(kept));
    wait(1);
    // Nothing was lost, so the player isn't bothered with a message.
    EXPECT_FALSE(engine::MessageBox::current());

    // With the copy gone too, a new guest begins, but not without a word.
    for (const std::string& damaged : {file, file + ".copy"}) {
        ASSERT_TRUE(
            engine::writeFileAtomically(damaged, "{\"deviceId\":\"desk", engine::FileAccess::OwnerOnly));
    }
    const desktop::Phone restarted(folder.path() + "phone/");
    EXPECT_NE(restarted.device.deviceId(), deviceId);
    // Both the file and its copy are set aside this time, which makes two more than the three from
    // before.
    EXPECT_EQ(damagedFilesIn(folder.path() + "phone").size(), kept.size() + 2);
    wait(1);
    ASSERT_TRUE(engine::MessageBox::current());
    EXPECT_THAT(engine::MessageBox::current()->text(), HasSubstr("new guest"));
    // Three damaged versions of device.json were set aside above, so this one is the fourth.
    EXPECT_THAT(engine::MessageBox::current()->text(), HasSubstr("device.json.damaged-4"));
    EXPECT_THAT(log(), HasSubstr("device.json and its copy are damaged"));
    screenshot("lost_device_file");
}

// Every single-bit flip of either file, and every pair of damages to the file and its copy, leaves what was
// kept as it was written, or finds it lost, which the player is told of; and what is left on the disk is
// whole.
TEST_F(Phone, NoDamageToAVaultLosesWhatItKeepsUnseen) {
    const std::string path = folder.path() + "vault/device.json", copyPath = path + ".copy";
    const net::TextMap entries{{"deviceId", "desktop-40212345678901"}, {"pushOff", "1"}, {"socialId", "7"}};
    {
        // The block ends the vault's life before its file is read below.
        desktop::Vault vault(path);
        for (const auto& [key, value] : entries) vault.set(key, value);
    }
    const std::string whole = engine::readFile(path).value();
    // Every entry must have its value as written; an entry too many would not be noticed here.
    const auto holds = [&](const desktop::Vault& vault) {
        return std::ranges::all_of(entries,
                                   [&](const auto& entry) { return vault.get(entry.first) == entry.second; });
    };
    // False when the vault has lost or changed what it kept without knowing it.
    const auto survives = [&](const std::optional<std::string>& file,
                              const std::optional<std::string>& copy) {
        // Each case starts from an empty folder, so neither a restored copy nor a file set aside
        // by the case before can help it.
        fs::remove_all(folder.path() + "vault");
        fs::create_directories(folder.path() + "vault");
        if (file) engine::writeFileAtomically(path, *file);
        if (copy) engine::writeFileAtomically(copyPath, *copy);
        const desktop::Vault opened(path);
        // Where there is neither file, nothing was ever kept, which the vault must tell apart from
        // a loss.
        if (!file && !copy) return opened.found() == desktop::Vault::Found::Nothing;
        // A loss that the vault reports is acceptable here; the test is after the one it doesn't
        // notice.
        if (opened.found() == desktop::Vault::Found::Lost) return true;
        // The second opening judges what the first one left on the disk. It must find the vault
        // whole and the entries unchanged, and the copy must bear a checksum even if both files
        // came without one.
        const desktop::Vault reopened(path);
        return holds(opened) && holds(reopened) && reopened.found() == desktop::Vault::Found::Whole &&
               engine::readFile(copyPath).value_or("").find("\"checksum\"") != std::string::npos;
    };

    // bit / 8 picks the byte and bit % 8 the place within it: bit 19 is place 3 of byte 2, flipped
    // with the mask 1 << 3 = 8.
    for (std::size_t bit = 0; bit < whole.size() * 8; ++bit) {
        std::string flipped = whole;
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << bit % 8));
        EXPECT_TRUE(survives(flipped, whole)) << "the file, bit " << bit;
        EXPECT_TRUE(survives(whole, flipped)) << "the copy, bit " << bit;
        // With no copy to turn to, the file alone must reveal the flip: reporting a loss passes,
        // handing out a changed entry doesn't.
        EXPECT_TRUE(survives(flipped, std::nullopt)) << "the file without its copy, bit " << bit;
    }

    // One lacks the id, the other has its last digit changed from 1 to 0. Both remain well-formed,
    // so parsing alone can't tell that anything happened to them.
    net::TextMap dropped = entries, changed = entries;
    dropped.erase("deviceId");
    changed["deviceId"] = "desktop-40212345678900";
    // Files that still parse, with the checksum of what was written.
    const auto withChecksumOf = [&](net::TextMap held) {
        held["checksum"] = net::textMembers(net::parseJson(whole)).at("checksum");
        return net::toJson(held);
    };
    const std::pair<const char*, std::optional<std::string>> damages[] = {
        {"whole", whole},
        {"missing", std::nullopt},
        {"empty", ""},
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"garbled", std::string("\x7f\0{\"", 4)},
        {"an entry missing", withChecksumOf(dropped)},
        {"an entry changed", withChecksumOf(changed)},
        {"written before files had a checksum", net::toJson(entries)},
    };
    // Eight states of the file against eight of the copy give 64 pairs, from both whole to both
    // missing; in the latter survives() expects a vault that has found nothing.
    for (const auto& [fileDamage, file] : damages) {
        for (const auto& [copyDamage, copy] : damages)
            EXPECT_TRUE(survives(file, copy)) << "the file " << fileDamage << ", the copy " << copyDamage;
    }
}

TEST_F(Phone, TheStoreSaysThatItIsFreeAndWaitsForATap) {
    CIOSModule::ShowActivityView();  // as the shop does; the question must still take taps
    listenFor({"purchase_success_event", "purchase_fail_event"});
    // Cancelling comes first, so the second round also shows that a refused purchase doesn't stand
    // in the way of the next one.
    for (const auto& [button, event] : {std::pair{desktop::Store::kCancelButton, "purchase_fail_event"},
                                        {desktop::Store::kBuyButton, "purchase_success_event"}}) {
        hostplugin::plugins().iab.purchase("chips");
        // purchase() returns with the question still open, so no event may come before a button is
        // tapped.
        EXPECT_THAT(heard(), IsEmpty());
        ASSERT_TRUE(engine::MessageBox::current());
        EXPECT_THAT(engine::MessageBox::current()->text(), HasSubstr("takes no money"));
        screenshot("store");
        ASSERT_TRUE(tap(findNode(button)));
        EXPECT_THAT(heard(), ElementsAre(event));
    }
}

TEST_F(Phone, TheBusyIndicatorShowsAtOnceAndFollowsTheLatestCallOfAnyThread) {
    // This call is over before the indicator is asked for, so it must not take it away later: the
    // frame below would be the moment at which a delayed hiding did so.
    std::thread(CIOSModule::HideActivityView).join();
    CIOSModule::ShowActivityView();
    EXPECT_TRUE(engine::isBusyIndicatorShown());
    step();
    EXPECT_TRUE(engine::isBusyIndicatorShown());
    // Now hiding is the latest call, so it wins, though it comes from another thread; the frame in
    // between gives it time to take effect.
    std::thread(CIOSModule::HideActivityView).join();
    step();
    EXPECT_FALSE(engine::isBusyIndicatorShown());
}

TEST_F(Phone, TheGameEndsOnlyWhenTheQuitQuestionIsConfirmed) {
    // Playing on comes first, as the game must not have ended after that answer. The buttons are
    // std::string so that the comparison below is one of texts and not of pointers.
    for (const std::string button : {"btn_keep_playing.png", "btn_quit.png"}) {
        hostplugin::plugins().helper.askQuit();
        // Asking again while the question is open must not put a second one behind it, which would
        // show once the first is answered.
        hostplugin::plugins().helper.askQuit();
        wait(1);
        EXPECT_TRUE(showsText("Do you want to quit"));
        screenshot("quit_question");
        ASSERT_TRUE(tap(findNode(button)));
        wait(0.1f);
        EXPECT_FALSE(findNode("btn_keep_playing.png")) << "one question, gone with the answer";
        EXPECT_EQ(engine::Director::instance().hasEnded(), button == "btn_quit.png");
    }
}

TEST_F(Phone, OnlyWebAddressesAreOpenedAndOnlyTheGamesSubFoldersRemoved) {
    Texts opened;
    // The browser is replaced by one that only notes the addresses, so nothing is opened for real.
    phone.dialogs.browser = [&](const std::string& url) { opened.push_back(url); };
    for (const char* url : {"file:///bin/sh", "/bin/sh", "https://example.org"}) CIOSModule::OpenUrl(url);
    EXPECT_THAT(opened, ElementsAre("https://example.org"));

    const test::TemporaryFolder outside;
    const std::string foreign = outside.write("file", "x");
    const std::string own = folder.write("file", "x");
    folder.write("temporary/file", "x");
    // Starts with the game's own folder but leads out of it: with /tmp/a/ for the game and
    // /tmp/b/file outside, it is /tmp/a/../b. Comparing the beginnings of the paths would let it
    // through.
    const std::string detour = folder.path() + "../" + fs::path(foreign).parent_path().filename().string();
    // Of these five, only the last may be removed, together with the file in it. The empty path,
    // the game's folder itself and the two ways to the outside must have no effect.
    for (const std::string& path :
         Texts{"", folder.path(), outside.path(), detour, folder.path() + "temporary/"}) {
        CIOSModule::removeFolder(path);
    }
    EXPECT_TRUE(fs::exists(foreign));
    EXPECT_TRUE(fs::exists(own));
    EXPECT_FALSE(fs::exists(folder.path() + "temporary"));
}

TEST_F(Phone, ThePickerDrawsAPictureUnlessItIsCancelled) {
    listenFor({"receive_user_photo_image"});
    phone.dialogs.photoPicker = Outcome::Cancel;
    CIOSModule::GetImageInPhotoAlbum();
    EXPECT_THAT(heard(), IsEmpty());

    phone.dialogs.photoPicker = Outcome::Succeed;
    // The camera obeys the same photoPicker setting as the album, so one success is enough to get
    // a picture.
    CIOSModule::GetImageInCamera();
    EXPECT_THAT(heard(), ElementsAre("receive_user_photo_image"));
    EXPECT_TRUE(engine::Image::decode(net::pickedPhoto()));
    EXPECT_GT(net::pickedPhoto().size(), 1000u);  // the screens take a smaller file for a broken one
}

TEST_F(Phone, NetworkChangesLaunchCodesAndPushReachTheGame) {
    listenFor({"USER_POPUP_DISCONNECTION", "USER_NETWORK_CHANGE", "noti_deviceid_event"});
    phone.device.setNetwork(desktop::Device::Network::None);
    EXPECT_EQ(CIOSModule::CheckNetworkStatus(), net::kNotReachable);
    phone.device.setNetwork(desktop::Device::Network::Wifi);
    EXPECT_EQ(CIOSModule::GetNetworkType(), net::kWifiNetworkType);
    CIOSModule::addIAPTransactionObserver();
    // Asked once after all three actions, so the order of the events is checked along with their
    // number.
    EXPECT_THAT(heard(),
                ElementsAre("USER_POPUP_DISCONNECTION", "USER_NETWORK_CHANGE", "noti_deviceid_event"));

    phone.device.launch.event = "SPRING";
    EXPECT_TRUE(CIOSModule::isStoredEventCode());
    // Reading with true uses the code up, so the question after it finds none.
    EXPECT_EQ(CIOSModule::getStoredEventCode(true), "SPRING");
    EXPECT_FALSE(CIOSModule::isStoredEventCode());
}

TEST_F(Phone, ALongEffectReportsItsEndUnlessItLoopsOrIsStopped) {
    listenFor({"CNOTIFICATION_VOICE_FINISHCALL"});
    // The letter x is no sound, yet the effect must start, loop and report its end like any other.
    folder.write("voice.mp3", "x");
    CLongEffectSound::playLongEffect("voice.mp3", true);
    EXPECT_THAT(heard(), IsEmpty());
    EXPECT_TRUE(CLongEffectSound::isLongEffectPlaying());
    // Being stopped is not the same as coming to an end, so it stays silent as well.
    CLongEffectSound::stopAllLongEffect();
    EXPECT_THAT(heard(), IsEmpty());

    CLongEffectSound::playLongEffect("voice.mp3");
    EXPECT_THAT(heard(), ElementsAre("CNOTIFICATION_VOICE_FINISHCALL"));
    EXPECT_FALSE(CLongEffectSound::isLongEffectPlaying());
}

}  // namespace

package check;

import static hostbridge.renderer.RendererBridge.*;

import java.lang.reflect.Array;
import java.lang.reflect.Method;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;

/** Loads a library and plays the app's part. Arguments: "exports" or "probe", and the library's path. */
public class BridgeCheck {
    static final String EMOJI = "caf\u00e9 \ud83c\udfb0";
    static final String FACEBOOK = "hostbridge.facebook.FacebookBridge";
    static final String HELPER = "hostbridge.helper.HelperBridge";
    static final String BILLING = "hostbridge.iab.BillingBridge";
    static final String PUSH = "hostbridge.push.PushBridge";
    static final String NETWORK = "hostbridge.network.NetworkBridge";
    static final String EFFECTS = "com.android.longeffect.";

    // In the probe library only.
    static native void callEveryMethod();
    static native String factsFromNewThread();
    static native String takeEvents();
    static native float dotsPerInch();

    public static void main(String[] arguments) throws Exception {
        System.load(arguments[1]);
        Path folder = Files.createTempDirectory("velmora-jni");
        try {
            nativeSetFolders(folder.toString(), folder.toString());
            expect(0L, answer(HELPER, "GetUserCoin"));  // no delegate yet
            nativeSetDotsPerInch(420);
            nativeInit(960, 640);
            if (arguments[0].equals("exports")) {
                everyExportIsThereAndTakesNulls();
            } else {
                expect(420f, dotsPerInch());
                everyMethodIsFoundByItsSignature();
                resultsCrossOnAThreadThatJavaNeverSaw();
                answersReachTheGame();
            }
        } finally {
            Files.walk(folder).sorted(Comparator.reverseOrder()).forEach(path -> path.toFile().delete());
        }
    }

    static void everyExportIsThereAndTakesNulls() throws Exception {
        answer(BILLING, "onGetPurchasesCompleted", 0, "{\"purchases\":[{\"productId\":\"chips\"}]}");
        expect("[chips]", Calls.made.get("consume"));

        for (String type : List.of(FACEBOOK + "Export", HELPER + "Export", BILLING + "Export", PUSH + "Export",
                 NETWORK + "Export", EFFECTS + "CLongEffectSound", "hostbridge.renderer.RendererBridge")) {
            for (Method method : Class.forName(type).getDeclaredMethods()) {
                if (method.getName().equals("nativeSetFolders")) continue;
                method.setAccessible(true);
                method.invoke(null, Arrays.stream(method.getParameterTypes())
                    .map(parameter -> Array.get(Array.newInstance(parameter, 1), 0)).toArray());
            }
        }
    }

    static void everyMethodIsFoundByItsSignature() throws Exception {
        callEveryMethod();
        for (String type : List.of(FACEBOOK, HELPER, BILLING, PUSH, "hostbridge.passcode.PasscodeBridge",
                 "hostbridge.weblog.WeblogBridge", EFFECTS + "CPlatformHelper")) {
            for (Method method : Class.forName(type).getDeclaredMethods()) {
                String name = method.getName();
                if (!name.equals("getInstance") && !Calls.made.containsKey(name)) {
                    throw new AssertionError("Never called: " + method);
                }
            }
        }
        expect("[" + EMOJI + ", message]", Calls.made.get("showAlert"));
        expect("[5000000000, Fire]", Calls.made.get("publishJackpot"));
        expect("[7, 60]", Calls.made.get("setLocalPush"));
        expect("[voice.mp3, true]", Calls.made.get("playLongEffect"));
        expect("[0.25]", Calls.made.get("setLongEffectMainVolume"));
        expect("[[\"a\",\"b\"]\n]", Calls.made.get("getSkuDetails"));
    }

    static void resultsCrossOnAThreadThatJavaNeverSaw() {
        int threads = Thread.getAllStackTraces().size();
        Calls.text = () -> EMOJI;
        expect("<" + EMOJI + "> 3 1099511627779 1", factsFromNewThread());
        Calls.text = () -> null;
        expect("<> 3 1099511627779 1", factsFromNewThread());
        Calls.text = () -> { throw new IllegalStateException("thrown on purpose"); };
        expect("<> 3 1099511627779 1", factsFromNewThread());
        expect(threads, Thread.getAllStackTraces().size());
    }

    static void answersReachTheGame() throws Exception {
        expectEvents("fb_session_found", FACEBOOK, "onSessionOpened");
        expectEvents("fb_login_cancel", FACEBOOK, "onLoginCancel");
        expectEvents("fb_complete_event " + EMOJI, FACEBOOK, "onGetUserData", "{\"nickname\":\"" + EMOJI + "\"}");
        expectEvents("completed", FACEBOOK, "onPostPhotoComplete", "");
        expectEvents("failed", FACEBOOK, "onPostPhotoFailed", "");
        expectEvents("completed", FACEBOOK, "onPostFeedComplete");
        expectEvents("failed", FACEBOOK, "onPostFeedFailed");
        expectEvents("completed", FACEBOOK, "onRequestFriendCompleted");
        expectEvents("failed", FACEBOOK, "onRequestFriendFailed");
        expectEvents("USER_GET_INVITABLE_FRIENDS_SUCCESS", FACEBOOK, "onGetFriendListCompleted", "{}", 1);
        expectEvents("USER_GET_INVITABLE_FRIENDS_FAIL", FACEBOOK, "onGetFriendListFailed");
        expectEvents("invite_completed", FACEBOOK, "onInviteCompleted");
        expectEvents("invite_failed", FACEBOOK, "onInviteFailed");
        expectEvents("invite_canceled", FACEBOOK, "onInviteCanceled");
        expectEvents("purchase_fail_event", BILLING, "onSetupCompleted", 3);
        expectEvents("purchase_fail_event", BILLING, "TouchCancelEvent", 1, "");
        expectEvents("purchase_success_event p o r s", BILLING, "onConsumeCompleted", 0, "p", "o", "r", "s");
        expectEvents("receive_user_photo_image ab", HELPER, "OnReceivedImage", "abc".getBytes(), 2);
        expectEvents("receive_user_photo_image abc", HELPER, "OnReceivedImage", "abc".getBytes(), 99);
        expectEvents("noti_deviceid_event token", PUSH, "onGcmRegistered", "token");
        expectEvents("USER_NETWORK_CHANGE", NETWORK, "onNetworkStatusChanged", true);
        expectEvents("USER_POPUP_DISCONNECTION", NETWORK, "onNetworkStatusChanged", false);
        expect(6_000_000_000L, answer(HELPER, "GetUserCoin"));
        expect(7L, answer(HELPER, "GetUserNetworkCoin"));

        nativeInit(960, 640);  // a new GL context, which must not start the game again
        expect("event_come_to_foreground", takeEvents());
    }

    /** Answers from a thread of Java's own, and lets the game run. */
    static void expectEvents(String events, String bridge, String name, Object... arguments) throws Exception {
        var task = new java.util.concurrent.FutureTask<>(() -> answer(bridge, name, arguments));
        new Thread(task).start();
        task.get();
        expect("", takeEvents());
        for (int frame = 0; frame < 3; ++frame) nativeStep();
        expect(events, takeEvents());
    }

    static Object answer(String bridge, String name, Object... arguments) throws Exception {
        Method method = Arrays.stream(Class.forName(bridge + "Export").getDeclaredMethods())
            .filter(candidate -> candidate.getName().equals(name)).findFirst().orElseThrow();
        method.setAccessible(true);
        return method.invoke(null, arguments);
    }

    static void expect(Object expected, Object actual) {
        if (!expected.equals(actual)) throw new AssertionError("Expected <" + expected + ">, got <" + actual + ">");
    }
}

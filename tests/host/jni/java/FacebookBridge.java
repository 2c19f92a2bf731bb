package hostbridge.facebook;

import check.Calls;

class FacebookBridge {
    private static final FacebookBridge INSTANCE = new FacebookBridge();

    static FacebookBridge getInstance() { return INSTANCE; }

    boolean isSessionOpened() { return Calls.flag(); }
    void openSession() { Calls.record(); }
    void closeSession() { Calls.record(); }
    // Before it answers, a sign-in leaves the account's token in the keystore (service "FACEBOOK", key
    // "SIGNINTOKEN"), which the game's login brings to the server.
    void getUserData() { Calls.record(); }
    void postPhotoSync(String a, String b) { Calls.record(a, b); }
    void postFeedSync(String a) { Calls.record(a); }
    void publishLevelUp(int a) { Calls.record(a); }
    void publishJackpot(long a, String b) { Calls.record(a, b); }
    void publishPlayGame(int a, String b) { Calls.record(a, b); }
    void getFriendList() { Calls.record(); }
    void inviteFriends(String a, String b) { Calls.record(a, b); }
    void requestFriend(String a) { Calls.record(a); }
}

class FacebookBridgeExport {
    static native void onSessionOpened();
    static native void onLoginCancel();
    static native void onGetUserData(String json);
    static native void onPostPhotoComplete(String text);
    static native void onPostPhotoFailed(String text);
    static native void onPostFeedComplete();
    static native void onPostFeedFailed();
    static native void onRequestFriendCompleted();
    static native void onRequestFriendFailed();
    static native void onGetFriendListCompleted(String json, int total);
    static native void onGetFriendListFailed();
    static native void onInviteCompleted();
    static native void onInviteFailed();
    static native void onInviteCanceled();
}

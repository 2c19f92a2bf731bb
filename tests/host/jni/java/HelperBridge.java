package hostbridge.helper;

import check.Calls;

class HelperBridge {
    private static final HelperBridge INSTANCE = new HelperBridge();

    static HelperBridge getInstance() { return INSTANCE; }

    int getNetworkStatus() { return (int) Calls.number(); }
    void askQuit() { Calls.record(); }
    void openUrl(String a) { Calls.record(a); }
    void openGooglePlay() { Calls.record(); }
    String getAppVersion() { return Calls.text(); }
    void removeFolder(String a) { Calls.record(a); }
    void showIndicator() { Calls.record(); }
    void hideIndicator() { Calls.record(); }
    String getModelName() { return Calls.text(); }
    String getOSVersion() { return Calls.text(); }
    int getSdkVersion() { return (int) Calls.number(); }
    void showAlert(String a, String b) { Calls.record(a, b); }
    boolean canDownloadInternalSpace() { return Calls.flag(); }
    long getInternalSpace() { return Calls.number(); }
    String getDeviceId() { return Calls.text(); }
    void sendAppTrackingPurchaseEvent(String a) { Calls.record(a); }
    void sendAppTrackingVariousEvent(String a) { Calls.record(a); }
    void clearLocalPush(int a) { Calls.record(a); }
    void setLocalPush(int a, int b) { Calls.record(a, b); }
    void shareTimelineWithUrl(String a) { Calls.record(a); }
    void showLikeBtn(int a) { Calls.record(a); }
    String getStoredEventCode(boolean a) { return Calls.text(a); }
    boolean isStoredEventCode() { return Calls.flag(); }
    String getStoredShareCode(boolean a) { return Calls.text(a); }
    boolean isStoredShareCode() { return Calls.flag(); }
    String getStoredPushCode(boolean a) { return Calls.text(a); }
    String getStoredPushType(boolean a) { return Calls.text(a); }
    boolean isStoredPushCode() { return Calls.flag(); }
    void GetImageInPhotoAlbum() { Calls.record(); }
    void GetImageInCamera() { Calls.record(); }
    void SendSms() { Calls.record(); }
    void SendMail() { Calls.record(); }
    String getCurrentLanguage() { return Calls.text(); }
    String getCurrentCountryCode() { return Calls.text(); }
    String getMobileCountryCode() { return Calls.text(); }
    String getDeepLinkCode() { return Calls.text(); }
    boolean canPresentFbShare() { return Calls.flag(); }
    int getNetworkType() { return (int) Calls.number(); }
    int getTimeZoneValue() { return (int) Calls.number(); }
    String getTimeZoneCity() { return Calls.text(); }
}

class HelperBridgeExport {
    static native long GetUserCoin();
    static native long GetUserNetworkCoin();
    static native void OnReceivedImage(byte[] data, int length);
}

package hostbridge.iab;

import check.Calls;

class BillingBridge {
    private static final BillingBridge INSTANCE = new BillingBridge();

    static BillingBridge getInstance() { return INSTANCE; }

    void startSetup(String a) { Calls.record(a); }
    void purchase(String a) { Calls.record(a); }
    void consume(String a) { Calls.record(a); }
    void getPurchases() { Calls.record(); }
    void getSkuDetails(String a) { Calls.record(a); }
    int getIapType() { return (int) Calls.number(); }
    void requestDeviceAdvertiseId() { Calls.record(); }
}

class BillingBridgeExport {
    static native void onSetupCompleted(int result);
    static native void onGetPurchasesCompleted(int result, String json);
    static native void onGetSkuDetailsCompleted(int result, String json);
    static native void onPurchaseCompleted(int result, String json);
    static native void TouchCancelEvent(int result, String json);
    static native void onConsumeCompleted(int result, String productId, String orderId, String receipt, String signature);
    static native void UpdateAdvertiseId(String id);
}

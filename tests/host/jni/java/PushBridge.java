package hostbridge.push;

import check.Calls;

class PushBridge {
    private static final PushBridge INSTANCE = new PushBridge();

    static PushBridge getInstance() { return INSTANCE; }

    void setupPush(String a) { Calls.record(a); }
    void setActive(boolean a) { Calls.record(a); }
    boolean isActive() { return Calls.flag(); }
}

class PushBridgeExport {
    static native void onGcmRegistered(String token);
}

package hostbridge.weblog;

import check.Calls;

class WeblogBridge {
    private static final WeblogBridge INSTANCE = new WeblogBridge();

    static WeblogBridge getInstance() { return INSTANCE; }

    void sendActionLog(String a) { Calls.record(a); }
    void sendCommonLog(String a) { Calls.record(a); }
    void sendSoundLog(String a) { Calls.record(a); }
}

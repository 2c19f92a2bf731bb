package hostbridge.passcode;

import check.Calls;

class PasscodeBridge {
    private static final PasscodeBridge INSTANCE = new PasscodeBridge();

    static PasscodeBridge getInstance() { return INSTANCE; }

    String readPasscode(String a, String b) { return Calls.text(a, b); }
    boolean writePasscode(String a, String b, String c) { return Calls.flag(a, b, c); }
}

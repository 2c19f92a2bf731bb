package com.android.longeffect;

import check.Calls;

class CPlatformHelper {
    static void preloadLongEffect(String a) { Calls.record(a); }
    static void playLongEffect(String a, boolean b) { Calls.record(a, b); }
    static void stopLongEffect(String a) { Calls.record(a); }
    static void pauseLongEffect(String a) { Calls.record(a); }
    static void resumeLongEffect(String a) { Calls.record(a); }
    static boolean isLongEffectPlaying() { return Calls.flag(); }
    static void playAllLongEffect(boolean a) { Calls.record(a); }
    static void stopAllLongEffect() { Calls.record(); }
    static void pauseAllLongEffect() { Calls.record(); }
    static void resumeAllLongEffect() { Calls.record(); }
    static float getLongEffectMainVolume() { return Calls.number(); }
    static void setLongEffectMainVolume(float a) { Calls.record(a); }
    static void end() { Calls.record(); }
    static boolean isNotificationEnabled() { return Calls.flag(); }
}

class CLongEffectSound {
    static native void LongEffectFinished(String path);
}

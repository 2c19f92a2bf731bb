package hostbridge.renderer;

public class RendererBridge {
    public static native void nativeSetFolders(String assets, String writable);
    public static native void nativeSetDotsPerInch(float density);
    public static native void nativeInit(int width, int height);
    public static native void nativeStep();
    public static native void nativeDraw();
    public static native void nativePause();
    public static native void nativeResume();
    public static native void nativeTouchBegan(int id, float x, float y);
    public static native void nativeTouchMoved(int id, float x, float y);
    public static native void nativeTouchEnded(int id, float x, float y);
    public static native void nativeTouchesCancelled();
    public static native void nativeAccelerate(float x, float y, float z);
    public static native void nativeBackKey();
    public static native void nativeInsertText(String text);
    public static native void nativeDeleteBackward();
    public static native void nativeReturnKey();
}

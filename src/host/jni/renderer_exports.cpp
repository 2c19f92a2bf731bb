// The library's load hook, and the native methods of hostbridge.renderer.RendererBridge, through which the
// app drives the engine from its GL thread. Points are pixels from the surface's top left corner.
#include <GLES2/gl2.h>
#include <jni.h>

#include "core/notification_center.h"
#include "core/singleton.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/notifications.h"
#include "engine/renderer.h"
#include "host/jni/java_vm.h"
#include "host/jni/launch.h"

namespace {

engine::Director& director() { return engine::Director::instance(); }
engine::Input& input() { return engine::Input::instance(); }

bool hasGlContext() { return glGetString(GL_VERSION) != nullptr; }

}  // namespace

#define RENDERER_METHOD(name) JNIEXPORT void Java_hostbridge_renderer_RendererBridge_##name

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    engine::java::host() = core::singleton<jni::JavaVm>([vm] { return jni::JavaVm(vm); });
    return jni::kVersion;
}

// Before nativeInit.
RENDERER_METHOD(nativeSetFolders)(JNIEnv* env, jclass, jstring assets, jstring writable) {
    engine::Files::instance().setAssetFolder(jni::toText(env, assets));
    engine::Files::instance().setWritableFolder(jni::toText(env, writable));
}

// Tells a drag from a tap by the same distance on every screen.
RENDERER_METHOD(nativeSetDotsPerInch)(JNIEnv*, jclass, jfloat density) {
    if (density > 0) director().setDotsPerInch(density);
}

// The first call starts the game; a later one means that the GL context was lost and made anew.
RENDERER_METHOD(nativeInit)(JNIEnv*, jclass, jint width, jint height) {
    if (hasGlContext()) engine::Renderer::instance().attach();

    static bool launched = false;
    if (std::exchange(launched, true)) {
        engine::NotificationCenter::instance().post("event_come_to_foreground");
        return;
    }
    director().setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    if (engine::Renderer::instance().isAttached()) engine::Audio::instance().openDevice();
    CommonNotificationCenter::sharedNotificationCenter();  // must be made on the main thread
    jni::launchApplication();
}

// Sixty times a second, whatever the display's rate.
RENDERER_METHOD(nativeStep)(JNIEnv*, jclass) { director().step(); }

RENDERER_METHOD(nativeDraw)(JNIEnv*, jclass) {
    if (engine::Renderer::instance().isAttached()) director().draw();
}

RENDERER_METHOD(nativePause)(JNIEnv*, jclass) { director().enterBackground(); }

RENDERER_METHOD(nativeResume)(JNIEnv*, jclass) { director().enterForeground(); }

RENDERER_METHOD(nativeTouchBegan)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    input().touchBegan(director().frameToWorld({x, y}), id);
}

RENDERER_METHOD(nativeTouchMoved)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    input().touchMoved(director().frameToWorld({x, y}), id);
}

RENDERER_METHOD(nativeTouchEnded)(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    input().touchEnded(director().frameToWorld({x, y}), id);
}

RENDERER_METHOD(nativeTouchesCancelled)(JNIEnv*, jclass) { input().cancelTouches(); }

RENDERER_METHOD(nativeAccelerate)(JNIEnv*, jclass, jfloat x, jfloat y, jfloat z) {
    input().accelerate({x, y, z});
}

RENDERER_METHOD(nativeBackKey)(JNIEnv*, jclass) { input().backKey(); }

RENDERER_METHOD(nativeInsertText)(JNIEnv* env, jclass, jstring text) {
    input().insertText(jni::toText(env, text));
}

RENDERER_METHOD(nativeDeleteBackward)(JNIEnv*, jclass) { input().deleteBackward(); }

RENDERER_METHOD(nativeReturnKey)(JNIEnv*, jclass) { input().returnKey(); }

}  // extern "C"

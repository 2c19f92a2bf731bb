// The engine's Java calls, made on a real Java VM.
#pragma once

#include <jni.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "engine/java.h"

namespace jni {

inline constexpr jint kVersion = JNI_VERSION_1_4;

// Real UTF-8 both ways. JNI's own conversions use a modified form that mangles emoji in players' names.
std::string toText(JNIEnv* env, jstring text);
jstring toJava(JNIEnv* env, const std::string& text);
// At most `limit` bytes; a null array has none.
std::string toBytes(JNIEnv* env, jbyteArray array, jsize limit);

class JavaVm final : public engine::java::Host {
public:
    explicit JavaVm(JavaVM* vm) : m_vm(vm) {}

    // The calling thread's environment, or null. A new thread is attached, and detached when it ends.
    JNIEnv* getSafeEnv() const;

    void bind(std::string_view className) override;
    std::optional<engine::java::Value> call(const engine::java::Method& method,
                                            std::span<const engine::java::Value> arguments) override;

private:
    // Global references, kept for the life of the process.
    using Cache = std::map<std::string, jobject, std::less<>>;

    jclass findClass(JNIEnv* env, std::string_view name);
    jobject findSingleton(JNIEnv* env, std::string_view className);
    jobject cached(JNIEnv* env, Cache& cache, std::string_view key, const std::function<jobject()>& find);

    JavaVM* m_vm;
    std::mutex m_mutex;  // never held while Java runs, which may call back
    Cache m_classes;
    Cache m_singletons;
};

}  // namespace jni

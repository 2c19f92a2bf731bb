/*
 * Carries the engine's Java calls over JNI from any thread. A call gets the thread's environment,
 * finds the class and, for an instance method, its singleton in caches of global references,
 * converts the arguments, runs the method and turns the result into a C++ value. Local references
 * live in frames that end with each step, so only copied values and global references may leave
 * them. Java exceptions are logged and cleared, and the caller sees an empty result.
 */
#include "host/jni/java_vm.h"

#include "engine/log.h"

namespace jni {
namespace {

using engine::java::Method;
using engine::java::Receiver;
using engine::java::Value;

// Frees the local references made during its life. A native thread never returns to Java, so nothing else
// would.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* env) : m_env(env), m_pushed(env->PushLocalFrame(kCapacity) == JNI_OK) {}
    LocalFrame(const LocalFrame&) = delete;
    ~LocalFrame() {
        // Pops only what was pushed; otherwise it would take the frame of whoever called. The null
        // means that no reference is carried out of the frame.
        if (m_pushed) m_env->PopLocalFrame(nullptr);
    }

private:
    static constexpr jint kCapacity = 32;

    JNIEnv* m_env;
    bool m_pushed;
};

// Reports and clears a pending exception, with which no other JNI call is allowed.
bool threw(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

// Picks the member of the jvalue union by the type held in the Value. The union carries no tag and
// Java reads it by the method's signature, so the two must agree.
struct ToArgument {
    JNIEnv* env;

    jvalue operator()(engine::java::Void) const { return {.l = nullptr}; }
    jvalue operator()(bool value) const { return {.z = value}; }
    jvalue operator()(int value) const { return {.i = value}; }
    jvalue operator()(std::int64_t value) const { return {.j = value}; }
    jvalue operator()(float value) const { return {.f = value}; }
    jvalue operator()(const std::string& value) const { return {.l = toJava(env, value)}; }
};

// A call ready to be made, on `object` or else on the class.
struct Invocation {
    JNIEnv* env;
    jclass type;
    jobject object;
    jmethodID id;
    const jvalue* arguments;

    template <class OnObject, class OnClass>
    auto with(OnObject onObject, OnClass onClass) const {
        // Both pointers name the same kind of call, one for an instance and one for a class; a
        // null object selects the class.
        return object ? (env->*onObject)(object, id, arguments) : (env->*onClass)(type, id, arguments);
    }

    // `result` is the last letter of the signature.
    Value run(char result) const {
        // "(I)V" ends in V and returns nothing. "()Ljava/lang/String;" ends in a semicolon,
        // matches no case and is read as text below.
        switch (result) {
            case 'V': with(&JNIEnv::CallVoidMethodA, &JNIEnv::CallStaticVoidMethodA); return {};
            case 'Z':
                // The comparison makes a real bool; a bare jboolean is an unsigned char and would
                // not select the bool in Value.
                return with(&JNIEnv::CallBooleanMethodA, &JNIEnv::CallStaticBooleanMethodA) != JNI_FALSE;
            case 'I': return with(&JNIEnv::CallIntMethodA, &JNIEnv::CallStaticIntMethodA);
            case 'J': return with(&JNIEnv::CallLongMethodA, &JNIEnv::CallStaticLongMethodA);
            case 'F': return with(&JNIEnv::CallFloatMethodA, &JNIEnv::CallStaticFloatMethodA);
            default: break;
        }
        const jobject text = with(&JNIEnv::CallObjectMethodA, &JNIEnv::CallStaticObjectMethodA);
        // With an exception pending toText() may not make its JNI calls. The exception is left for
        // call() to find and clear.
        return env->ExceptionCheck() ? std::string() : toText(env, static_cast<jstring>(text));
    }
};

}  // namespace

std::string toBytes(JNIEnv* env, jbyteArray array, jsize limit) {
    if (!array) return {};
    // The limit is held between 0 and the array's length: for 10 bytes, a limit of 4 copies 4, -1
    // copies none and the largest jsize copies all 10.
    const jsize size = std::clamp(limit, 0, env->GetArrayLength(array));
    std::string bytes(static_cast<std::size_t>(size), '\0');
    env->GetByteArrayRegion(array, 0, size, reinterpret_cast<jbyte*>(bytes.data()));
    return bytes;
}

std::string toText(JNIEnv* env, jstring text) {
    if (!text) return {};
    const LocalFrame frame(env);
    // Asks Java for real UTF-8, since GetStringUTFChars gives JNI's modified form, in which a
    // character such as an emoji takes six bytes and not four.
    const jmethodID getBytes =
        env->GetMethodID(env->GetObjectClass(text), "getBytes", "(Ljava/lang/String;)[B");
    const jobject bytes = env->CallObjectMethod(text, getBytes, env->NewStringUTF("UTF-8"));
    if (threw(env)) return {};
    return toBytes(env, static_cast<jbyteArray>(bytes), std::numeric_limits<jsize>::max());
}

// Builds the string from bytes because NewStringUTF expects modified UTF-8; it is used here only
// for the plain ASCII charset name. The local reference returned belongs to the caller's frame, so
// this method opens none of its own.
jstring toJava(JNIEnv* env, const std::string& text) {
    const auto size = static_cast<jsize>(text.size());
    const jbyteArray bytes = env->NewByteArray(size);
    if (threw(env)) return nullptr;
    env->SetByteArrayRegion(bytes, 0, size, reinterpret_cast<const jbyte*>(text.data()));
    const jclass type = env->FindClass("java/lang/String");
    const jmethodID constructor = env->GetMethodID(type, "<init>", "([BLjava/lang/String;)V");
    const jobject made = env->NewObject(type, constructor, bytes, env->NewStringUTF("UTF-8"));
    return threw(env) ? nullptr : static_cast<jstring>(made);
}

// An environment is valid only on its own thread, so it is asked for on each call and never
// stored.
JNIEnv* JavaVm::getSafeEnv() const {
    void* env = nullptr;
    const jint state = m_vm->GetEnv(&env, kVersion);
    if (state == JNI_EDETACHED) {
        // As a daemon, because the workers never end and the VM waits for all other threads at exit.
        if (m_vm->AttachCurrentThreadAsDaemon(&env, nullptr) != JNI_OK) {
            engine::logError("Failed to get the environment using AttachCurrentThread()");
            return nullptr;
        }
        using Attachment = std::unique_ptr<JavaVM, decltype([](JavaVM* vm) { vm->DetachCurrentThread(); })>;
        // Detaches the thread when it ends, as JNI requires. Only threads attached here come this
        // way, so one that Java started is never detached.
        thread_local const Attachment attachment(m_vm);
    } else if (state != JNI_OK) {
        engine::logError("%s", state == JNI_EVERSION ? "JNI interface version 1.4 not supported"
                                                     : "Failed to get the environment using GetEnv()");
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

void JavaVm::bind(std::string_view className) {
    // Fills both caches ahead of the first call. On Android, FindClass on an attached native
    // thread does not see the app's own classes, so those that workers use must first be found on
    // a thread that came from Java.
    if (JNIEnv* env = getSafeEnv()) findSingleton(env, className);
}

std::optional<Value> JavaVm::call(const Method& method, std::span<const Value> arguments) {
    JNIEnv* const env = getSafeEnv();
    if (!env) return std::nullopt;
    // Opened before any reference is made, so that the converted texts and a returned string are
    // freed on every way out.
    const LocalFrame frame(env);
    const std::string name(method.name);
    const std::string signature(method.signature);
    const auto failure = [&] {
        engine::logError("Java call failed: %s.%s%s", std::string(method.className).c_str(), name.c_str(),
                         signature.c_str());
        return std::nullopt;
    };

    const bool isStatic = method.receiver == Receiver::Class;
    const jclass type = findClass(env, method.className);
    const jobject object = isStatic ? nullptr : findSingleton(env, method.className);
    if (!type || (!isStatic && !object)) return failure();

    const jmethodID id = isStatic ? env->GetStaticMethodID(type, name.c_str(), signature.c_str())
                                  : env->GetMethodID(type, name.c_str(), signature.c_str());
    // A method that does not exist leaves a NoSuchMethodError pending, which must be cleared
    // before the next JNI call.
    if (threw(env)) return failure();

    std::vector<jvalue> converted;
    for (const Value& argument : arguments) converted.push_back(std::visit(ToArgument{env}, argument));
    // The result is already a C++ value here, so it outlives the frame.
    Value result = Invocation{env, type, object, id, converted.data()}.run(signature.back());
    if (threw(env)) return failure();
    return result;
}

jclass JavaVm::findClass(JNIEnv* env, std::string_view name) {
    return static_cast<jclass>(
        cached(env, m_classes, name, [&] { return env->FindClass(std::string(name).c_str()); }));
}

jobject JavaVm::findSingleton(JNIEnv* env, std::string_view className) {
    return cached(env, m_singletons, className, [&]() -> jobject {
        const jclass type = findClass(env, className);
        if (!type) return nullptr;
        // The singleton's getter must return its own class: for "a/b/C" the signature is
        // "()La/b/C;".
        const std::string signature = "()L" + std::string(className) + ";";
        const jmethodID getInstance = env->GetStaticMethodID(type, "getInstance", signature.c_str());
        // A missing getter leaves its exception pending, and cached() clears it.
        return getInstance ? env->CallStaticObjectMethod(type, getInstance) : nullptr;
    });
}

jobject JavaVm::cached(JNIEnv* env, Cache& cache, std::string_view key,
                       const std::function<jobject()>& find) {
    std::unique_lock lock(m_mutex);
    if (const auto known = cache.find(key); known != cache.end()) return known->second;
    // The search runs unlocked because findSingleton() reaches findClass(), which comes back here
    // for the same mutex, and because getInstance runs Java code.
    lock.unlock();

    const LocalFrame frame(env);
    const jobject found = find();
    // threw() comes first so that an exception is cleared in any case. A failure is not cached,
    // and the next call searches again.
    if (threw(env) || !found) return nullptr;

    lock.lock();
    // Another thread may have stored the same key meanwhile. Its entry is then kept, and no second
    // global reference is made.
    const auto [entry, isNew] = cache.try_emplace(std::string(key));
    // The local reference ends with the frame and is valid on this thread only; a global one
    // serves every thread.
    if (isNew) entry->second = env->NewGlobalRef(found);
    return entry->second;
}

}  // namespace jni

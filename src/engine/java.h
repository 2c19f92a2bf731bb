// Calls into the Java objects of the app that hosts the game. A method's JNI signature is spelled from the
// C++ types at the call, so the two cannot disagree:
//
//     java::callStatic<float>(kHelperClass, "getLongEffectMainVolume").value_or(0.5f);  // "()F"
//     java::callStatic(kHelperClass, "playLongEffect", path, true);  // "(Ljava/lang/String;Z)V"
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine::java {

using Void = std::monostate;
using Value = std::variant<Void, bool, int, std::int64_t, float, std::string>;

// Whether a method is static, or belongs to the object that its class's static getInstance() returns.
enum class Receiver { Class, Singleton };

struct Method {
    std::string_view className;  // packages separated by "/"
    std::string_view name;
    std::string_view signature;
    Receiver receiver;
};

// The Java side: a real VM, or a stand-in for one. Used from any thread.
class Host {
public:
    // Finds a class and its singleton ahead of the first call, which may come from a thread that cannot see
    // the app's classes.
    virtual void bind(std::string_view className) = 0;
    // Empty when the class or method is missing or the method threw. A null string is the empty text.
    virtual std::optional<Value> call(const Method& method, std::span<const Value> arguments) = 0;

protected:
    ~Host() = default;
};

// Not owned. While there is none, every call fails.
inline std::atomic<Host*>& host() {
    static constinit std::atomic<Host*> installed = nullptr;
    return installed;
}

// The alternative of Value that carries a T.
template <class T>
using Carrier = std::conditional_t<std::is_convertible_v<T, std::string_view>, std::string, std::decay_t<T>>;

template <class T>
constexpr std::string_view typeCode() {
    constexpr std::array<std::string_view, std::variant_size_v<Value>> kCodes{"V", "Z", "I",
                                                                              "J", "F", "Ljava/lang/String;"};
    return kCodes[Value(std::in_place_type<Carrier<T>>).index()];
}

template <class Result, class... Arguments>
const std::string& signatureOf() {
    // Never destroyed: workers may still call while the process exits.
    static const std::string& signature =
        *new std::string((std::string("(") + ... + std::string(typeCode<Arguments>())) + ")" +
                         std::string(typeCode<Result>()));
    return signature;
}

template <class Result = Void, class... Arguments>
std::optional<Result> call(Receiver receiver, std::string_view className, std::string_view name,
                           const Arguments&... arguments) {
    Host* const target = host();
    if (!target) return std::nullopt;
    const std::array<Value, sizeof...(Arguments)> values{
        Value(std::in_place_type<Carrier<Arguments>>, arguments)...};
    const Method method{className, name, signatureOf<Result, Carrier<Arguments>...>(), receiver};
    std::optional<Value> answer = target->call(method, values);
    if (!answer || !std::holds_alternative<Result>(*answer)) return std::nullopt;
    return std::get<Result>(std::move(*answer));
}

template <class Result = Void, class... Arguments>
std::optional<Result> callStatic(std::string_view className, std::string_view name,
                                 const Arguments&... arguments) {
    return call<Result>(Receiver::Class, className, name, arguments...);
}

}  // namespace engine::java

// What the stand-in services share: the table in which they offer their methods as a Java class would.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/java.h"

namespace desktop {

using Text = const std::string&;

// How a service ends the next requests that would involve the user or a remote party.
enum class Outcome { Succeed, Fail, Cancel, NeverAnswer };

class MethodTable {
public:
    using Arguments = std::span<const engine::java::Value>;
    using Body = std::function<engine::java::Value(Arguments)>;

    // The signature follows from the function's types, so a call with other types finds nothing, as in Java.
    template <class Function>
    void add(std::string_view className, std::string_view name, Function function) {
        addTyped(className, name, std::function(std::move(function)));
    }

    const Body* find(const engine::java::Method& method) const {
        const auto found = m_bodies.find(keyOf(method.className, method.name, method.signature));
        return found == m_bodies.end() ? nullptr : &found->second;
    }

private:
    static std::string keyOf(std::string_view className, std::string_view name, std::string_view signature) {
        return std::string(className).append(".").append(name).append(signature);
    }

    template <class Result, class... Parameters>
    void addTyped(std::string_view className, std::string_view name,
                  std::function<Result(Parameters...)> function) {
        using namespace engine::java;
        using Returned = std::conditional_t<std::is_void_v<Result>, Void, Result>;
        const auto unpack = [function]<std::size_t... I>([[maybe_unused]] Arguments values,
                                                         std::index_sequence<I...>) {
            return function(std::get<Carrier<Parameters>>(values[I])...);
        };
        m_bodies[keyOf(className, name, signatureOf<Returned, Carrier<Parameters>...>())] =
            [unpack](Arguments values) {
                constexpr std::index_sequence_for<Parameters...> kIndexes;
                if constexpr (std::is_void_v<Result>) {
                    unpack(values, kIndexes);
                    return Value();
                } else {
                    return Value(std::in_place_type<Carrier<Result>>, unpack(values, kIndexes));
                }
            };
    }

    std::map<std::string, Body> m_bodies;
};

// One class's share of the table.
struct JavaClass {
    MethodTable& table;
    const char* name;

    template <class Function>
    void operator()(std::string_view method, Function function) const {
        table.add(name, method, std::move(function));
    }
};

}  // namespace desktop

// Writes one JSON object on one line.
#pragma once

#include <iomanip>
#include <ranges>
#include <sstream>
#include <string>

namespace autoplay {

class JsonLine {
public:
    // A number, a text, an object, a map with text keys, a pair or a list of any of these, or an optional one
    // (null without it).
    template <class T>
    JsonLine& add(std::string_view key, const T& value) {
        m_members << (m_members.tellp() > 0 ? ", " : "") << std::quoted(key) << ": ";
        write(value);
        return *this;
    }
    std::string text() const { return "{" + m_members.str() + "}"; }

private:
    template <class T>
    void write(const T& value) {
        if constexpr (std::is_arithmetic_v<T>) {
            m_members << value;
        } else if constexpr (std::same_as<T, JsonLine>) {
            m_members << value.text();
        } else if constexpr (requires { value.has_value(); }) {
            if (value) {
                write(*value);
            } else {
                m_members << "null";
            }
        } else if constexpr (requires { value.first, value.second; }) {
            m_members << '[';
            write(value.first);
            m_members << ", ";
            write(value.second);
            m_members << ']';
        } else if constexpr (std::convertible_to<T, std::string_view>) {
            m_members << std::quoted(std::string_view(value));
        } else if constexpr (requires { typename T::mapped_type; }) {
            JsonLine object;
            for (const auto& [key, member] : value) object.add(key, member);
            m_members << object.text();
        } else {
            m_members << '[';
            for (const char* separator = ""; const auto& item : value) {
                m_members << std::exchange(separator, ", ");
                write(item);
            }
            m_members << ']';
        }
    }

    std::ostringstream m_members;
};

}  // namespace autoplay

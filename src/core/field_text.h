// A text of the player record kept as its fixed field holds it: one longer than the field less one byte is
// cut to fit, and never inside a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// The longest start of `text` that fits in `bytes` bytes and ends between two UTF-8 characters.
inline std::string_view fitText(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

template <std::size_t Field>
class FieldText {
public:
    FieldText() = default;
    FieldText(std::string_view text) : m_text(fitText(text, Field - 1)) {}
    FieldText(const std::string& text) : FieldText(std::string_view(text)) {}
    FieldText(const char* text) : FieldText(std::string_view(text)) {}

    operator const std::string&() const { return m_text; }
    operator std::string_view() const { return m_text; }
    const std::string& str() const { return m_text; }
    const char* c_str() const { return m_text.c_str(); }
    bool empty() const { return m_text.empty(); }
    std::size_t size() const { return m_text.size(); }
    void clear() { m_text.clear(); }

    friend bool operator==(const FieldText& a, std::string_view b) { return a.m_text == b; }
    friend std::string operator+(std::string_view a, const FieldText& b) { return std::string(a) + b.m_text; }
    friend std::string operator+(const FieldText& a, std::string_view b) { return a.m_text + std::string(b); }

private:
    std::string m_text;
};

}  // namespace core

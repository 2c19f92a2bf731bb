/*
 * Keeps settings as text in a map and stores them in one JSON file. The getters parse a copy that
 * lookUp() takes under the lock, while the setters turn their value into text for setString(). The
 * file is read on first use, since lookUp(), setString() and remove() call load() before they
 * touch the map. Changes stay in memory until flush(), and reload() drops those not yet written.
 */
#include "engine/user_defaults.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>

#include <charconv>

#include "engine/files.h"
#include "engine/format.h"
#include "engine/log.h"

namespace engine {
namespace {

constexpr const char* kFileName = "user_defaults.json";

// from_chars leaves its target alone when the text starts with no number or the number doesn't fit
// T, so the fallback doubles as the result: "12px" gives 12, "px" the fallback.
template <class T>
T parse(const std::optional<std::string>& text, T fallback) {
    if (text) std::from_chars(text->data(), text->data() + text->size(), fallback);
    return fallback;
}

}  // namespace

UserDefaults& UserDefaults::instance() {
    static UserDefaults& defaults = *new UserDefaults;
    return defaults;
}

std::string UserDefaults::getString(std::string_view key, std::string_view fallback) {
    return lookUp(key).value_or(std::string(fallback));
}

bool UserDefaults::getBool(std::string_view key, bool fallback) { return getInt(key, fallback) != 0; }

int UserDefaults::getInt(std::string_view key, int fallback) { return parse(lookUp(key), fallback); }

std::int64_t UserDefaults::getInt64(std::string_view key, std::int64_t fallback) {
    return parse(lookUp(key), fallback);
}

double UserDefaults::getDouble(std::string_view key, double fallback) { return parse(lookUp(key), fallback); }

void UserDefaults::setInt(std::string_view key, std::int64_t value) { setString(key, std::to_string(value)); }

// Seventeen significant digits bring back the very same double: 0.1 is stored as
// 0.10000000000000001.
void UserDefaults::setDouble(std::string_view key, double value) { setString(key, format("%.17g", value)); }

void UserDefaults::setString(std::string_view key, std::string_view value) {
    const std::lock_guard lock(m_mutex);
    load();
    const auto [entry, added] = m_values.try_emplace(std::string(key));
    // A new entry starts out empty, so an empty string stored under a new key shows up only in
    // `added`.
    m_changed |= added || entry->second != value;
    entry->second = value;
}

void UserDefaults::remove(std::string_view key) {
    const std::lock_guard lock(m_mutex);
    load();
    m_changed |= m_values.erase(std::string(key)) > 0;
}

void UserDefaults::flush() {
    const std::lock_guard lock(m_mutex);
    if (!std::exchange(m_changed, false)) return;

    rapidjson::StringBuffer text;
    rapidjson::PrettyWriter writer(text);
    writer.StartObject();
    for (const auto& [key, value] : m_values) {
        writer.Key(key.data(), key.size());
        writer.String(value.data(), value.size());
    }
    writer.EndObject();
    writeFileAtomically(m_path, {text.GetString(), text.GetSize()}, FileAccess::OwnerOnly);
}

void UserDefaults::reload() {
    const std::lock_guard lock(m_mutex);
    m_path.clear();
    m_values.clear();
    m_changed = false;
}

std::optional<std::string> UserDefaults::lookUp(std::string_view key) {
    const std::lock_guard lock(m_mutex);
    load();
    const auto entry = m_values.find(key);
    return entry == m_values.end() ? std::nullopt : std::optional(entry->second);
}

void UserDefaults::load() {
    // The path doubles as the mark of being loaded. It is set even if the file turns out missing
    // or corrupt, so the file is tried once. The caller holds m_mutex, which must not be locked
    // again here.
    if (!m_path.empty()) return;
    m_path = Files::instance().writableFolder() + kFileName;
    const std::optional<std::string> text = readFile(m_path);
    if (!text) return;

    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(text->c_str());
    if (!document.IsObject())
        return logError("%s is corrupt; starting without stored settings", m_path.c_str());
    for (const auto& [key, value] : document.GetObject()) {
        // Values of other types are skipped, and so are gone from the file after the next write.
        if (value.IsString()) m_values[key.GetString()].assign(value.GetString(), value.GetStringLength());
    }
}

}  // namespace engine

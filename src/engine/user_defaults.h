// Small settings that outlive the process, in one file of the writable folder. For any thread.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class UserDefaults {
public:
    static UserDefaults& instance();

    bool has(std::string_view key) { return lookUp(key).has_value(); }
    std::string getString(std::string_view key, std::string_view fallback = {});
    bool getBool(std::string_view key, bool fallback = false);
    int getInt(std::string_view key, int fallback = 0);
    std::int64_t getInt64(std::string_view key, std::int64_t fallback = 0);
    double getDouble(std::string_view key, double fallback = 0);

    void setString(std::string_view key, std::string_view value);
    void setBool(std::string_view key, bool value) { setInt(key, value); }
    void setInt(std::string_view key, std::int64_t value);
    void setDouble(std::string_view key, double value);
    void remove(std::string_view key);

    // Writes what has changed. The Director does so after every frame; call it where that is too late.
    void flush();
    // Forgets what is in memory, as a new process would.
    void reload();

private:
    UserDefaults() = default;

    std::optional<std::string> lookUp(std::string_view key);
    void load();

    std::mutex m_mutex;
    std::string m_path;  // empty until loaded
    std::map<std::string, std::string, std::less<>> m_values;
    bool m_changed = false;
};

}  // namespace engine

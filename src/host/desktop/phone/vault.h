// Named texts in a file that only its owner can read. For any thread.
#pragma once

#include <mutex>
#include <string>

#include "net/text_map.h"

namespace desktop {

class Vault {
public:
    explicit Vault(std::string path);

    std::string get(const std::string& key) const;
    net::TextMap all() const;
    // The empty text removes the entry. False, with nothing changed, when the file cannot be written.
    bool set(const std::string& key, const std::string& value);
    // Draws the entry on first use: the prefix and random decimal digits.
    std::string identifier(const std::string& key, const std::string& prefix, int digits);

private:
    const std::string m_path;
    mutable std::recursive_mutex m_mutex;
    net::TextMap m_entries;
};

// Not from the game's generator, whose sequence a seed must fix.
std::string randomDigits(int count);

}  // namespace desktop

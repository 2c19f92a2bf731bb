// Named texts in a file that only its owner can read, kept twice over so that one file may be lost or
// damaged. For any thread.
#pragma once

#include <mutex>
#include <string>

#include "net/text_map.h"

namespace desktop {

class Vault {
public:
    // What opening the vault found.
    enum class Found {
        Nothing,   // a first start
        Whole,     // the file
        Restored,  // its copy, as the file was missing or damaged
        Lost,      // only damage: the vault starts empty
    };

    explicit Vault(std::string path);

    Found found() const { return m_found; }
    // Where a damaged file was moved, so that nothing writes over it; empty when there was none.
    const std::string& damagedFile() const { return m_damagedFile; }

    std::string get(const std::string& key) const;
    net::TextMap all() const;
    // The empty text removes the entry. False, with nothing changed, when the file cannot be written.
    bool set(const std::string& key, const std::string& value);
    // Draws the entry on first use: the prefix and random decimal digits.
    std::string identifier(const std::string& key, const std::string& prefix, int digits);

private:
    void open();
    bool write(const net::TextMap& entries) const;

    const std::string m_path;
    const std::string m_copyPath;
    mutable std::recursive_mutex m_mutex;
    net::TextMap m_entries;
    Found m_found = Found::Nothing;
    std::string m_damagedFile;
    bool m_writable = true;  // false while a damaged file could not be moved out of the way
};

// Not from the game's generator, whose sequence a seed must fix.
std::string randomDigits(int count);

}  // namespace desktop

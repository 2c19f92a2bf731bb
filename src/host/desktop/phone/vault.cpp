#include "host/desktop/phone/vault.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>

#include "engine/files.h"
#include "engine/log.h"
#include "net/bridges/json.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// Beside the entries, what shows that the file holds them as they were written: a file that still parses
// may have lost an entry or changed one.
constexpr const char* kChecksum = "checksum";

// FNV-1a: a change of any one byte changes it.
std::string checksumOf(const net::TextMap& entries) {
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const char byte : net::toJson(entries)) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

struct Reading {
    bool exists = false;
    std::optional<net::TextMap> entries;  // none for a file that is missing or damaged
    bool checked = false;                 // false for a file from before files carried their checksum
};

Reading read(const std::string& path) {
    std::error_code error;
    if (!fs::exists(path, error)) return {};
    const std::optional<std::string> text = engine::readFile(path);
    if (!text) return {.exists = true};
    const rapidjson::Document document = net::parseJson(*text);
    if (document.HasParseError() || !document.IsObject()) return {.exists = true};
    net::TextMap entries = net::textMembers(document);
    const auto checksum = entries.extract(kChecksum);
    if (checksum.empty()) return {.exists = true, .entries = std::move(entries)};
    if (checksum.mapped() != checksumOf(entries)) return {.exists = true};
    return {.exists = true, .entries = std::move(entries), .checked = true};
}

// Moves a damaged file to a name of its own beside it; empty when it cannot.
std::string setAside(const std::string& path) {
    for (int number = 1;; ++number) {
        const std::string aside = path + ".damaged" + (number > 1 ? "-" + std::to_string(number) : "");
        std::error_code error;
        if (fs::exists(aside, error)) continue;
        fs::rename(path, aside, error);
        if (!error) return aside;
        engine::logError("can't move the damaged %s aside: %s", path.c_str(), error.message().c_str());
        return {};
    }
}

}  // namespace

Vault::Vault(std::string path) : m_path(std::move(path)), m_copyPath(m_path + ".copy") { open(); }

// A file with its checksum is preferred to one without, which only a build from before checksums wrote, or
// damage to the checksum's own name; such a file is taken as it is when it is all there is, and upgraded.
void Vault::open() {
    Reading file = read(m_path);
    const Reading copy = read(m_copyPath);
    if (file.entries && !file.checked && copy.checked) file.entries.reset();
    if (file.entries) {
        m_entries = *file.entries;
        m_found = Found::Whole;
        if (!file.checked || !copy.checked || copy.entries != file.entries) write(m_entries);
        return;
    }
    if (file.exists) {
        m_damagedFile = setAside(m_path);
        m_writable = !m_damagedFile.empty();
    }
    if (copy.entries) {
        m_entries = *copy.entries;
        m_found = Found::Restored;
        engine::logWarning("%s was %s, and its copy takes its place", m_path.c_str(),
                           file.exists ? "damaged" : "missing");
        if (m_writable) write(m_entries);
        return;
    }
    if (!file.exists && !copy.exists) return;
    if (copy.exists) {
        const std::string aside = setAside(m_copyPath);
        if (m_damagedFile.empty()) m_damagedFile = aside;
    }
    m_found = Found::Lost;
    engine::logError(
        "%s and its copy are damaged or missing, so it starts again empty; the damaged file is %s",
        m_path.c_str(), m_damagedFile.c_str());
}

// The file first and then its copy, so that one of them is whole at any moment.
bool Vault::write(const net::TextMap& entries) const {
    net::TextMap checked = entries;
    checked[kChecksum] = checksumOf(entries);
    const std::string text = net::toJson(checked);
    return m_writable && engine::writeFileAtomically(m_path, text, engine::FileAccess::OwnerOnly) &&
           engine::writeFileAtomically(m_copyPath, text, engine::FileAccess::OwnerOnly);
}

std::string Vault::get(const std::string& key) const {
    const std::lock_guard lock(m_mutex);
    return net::textOf(m_entries, key);
}

net::TextMap Vault::all() const {
    const std::lock_guard lock(m_mutex);
    return m_entries;
}

bool Vault::set(const std::string& key, const std::string& value) {
    const std::lock_guard lock(m_mutex);
    net::TextMap changed = m_entries;
    changed[key] = value;
    if (value.empty()) changed.erase(key);
    if (changed == m_entries) return true;
    if (!write(changed)) return false;
    m_entries = std::move(changed);
    return true;
}

std::string Vault::identifier(const std::string& key, const std::string& prefix, int digits) {
    const std::lock_guard lock(m_mutex);
    if (!m_entries.contains(key)) {
        const std::string drawn = prefix + randomDigits(digits);
        if (!set(key, drawn)) m_entries[key] = drawn;  // stable for this run at least
    }
    return m_entries[key];
}

std::string randomDigits(int count) {
    std::random_device source("/dev/urandom");
    std::uniform_int_distribution digit(0, 9);
    std::string digits;
    while (std::ssize(digits) < count) digits += std::to_string(digit(source));
    return digits;
}

}  // namespace desktop

#include "host/desktop/phone/vault.h"

#include <random>

#include "engine/files.h"
#include "net/bridges/json.h"

namespace desktop {

Vault::Vault(std::string path)
    : m_path(std::move(path)),
      m_entries(net::textMembers(net::parseJson(engine::readFile(m_path).value_or("")))) {}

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
    if (!engine::writeFileAtomically(m_path, net::toJson(changed), engine::FileAccess::OwnerOnly))
        return false;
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

// MD5 digests (RFC 1321), which name downloaded files.
#pragma once

#include <string>
#include <string_view>

// 32 lower-case hexadecimal digits.
std::string md5(std::string_view text);

// The digest of bytes that come in pieces.
class MD5 {
public:
    void init() { *this = {}; }
    void update(std::string_view bytes) { m_bytes += bytes; }
    MD5& finalize() {
        m_digest = md5(m_bytes);
        return *this;
    }
    // Empty before finalize().
    const std::string& hexdigest() const { return m_digest; }

private:
    std::string m_bytes;
    std::string m_digest;
};

/*
 * Hashes a text with OpenSSL and spells the digest in hexadecimal.
 */
#include "net/web/md5.h"

#include <openssl/evp.h>

#include "engine/format.h"

std::string md5(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned size = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_md5(), nullptr);

    std::string hex;
    // Two digits keep a leading zero: byte 10 gives 0a.
    for (const unsigned char byte : std::span(digest).first(size)) hex += engine::format("%02x", byte);
    return hex;
}

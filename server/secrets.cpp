/*
 * Draws uniform integers straight from the kernel and turns a secret into its SHA-256 digest in
 * lower-case hex. Nothing is seeded or kept between calls, and both functions throw on failure
 * rather than return a partial result.
 */
#include "server/secrets.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <array>
#include <cerrno>
#include <limits>
#include <random>
#include <stdexcept>
#include <system_error>

namespace server {
namespace {

// The kernel's generator, as the standard distributions take it.
struct KernelBits {
    using result_type = std::uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }

    result_type operator()() const {
        result_type bits = 0;
        auto* next = reinterpret_cast<unsigned char*>(&bits);
        std::size_t missing = sizeof bits;
        // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
        // carries on from `next` until all eight are filled.
        while (missing > 0) {
            const ssize_t got = getrandom(next, missing, 0);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) throw std::system_error(errno, std::generic_category(), "no random numbers");
            next += got;
            missing -= static_cast<std::size_t>(got);
        }
        return bits;
    }
};

}  // namespace

std::int64_t unpredictable(std::int64_t lowest, std::int64_t highest) {
    KernelBits bits;
    // The distribution, unlike a plain remainder, favours no value; `lowest` must not exceed
    // `highest`.
    return std::uniform_int_distribution(lowest, highest)(bits);
}

std::string fingerprint(std::string_view secret) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(secret.data(), secret.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("cannot take a digest");
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    // High half first: the byte 0x3a becomes "3a", so 32 bytes give 64 characters.
    for (unsigned int i = 0; i < size; ++i) text.append({kDigits[digest[i] >> 4], kDigits[digest[i] & 0xF]});
    return text;
}

}  // namespace server

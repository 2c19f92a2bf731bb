// What a player uploads to the server, and what the desktop keeps of the device: files that anyone on the
// machine may have changed.
#include <filesystem>

#include "engine/clock.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/temporary_folder.h"
#include "host/desktop/phone/vault.h"
#include "server/photo.h"
#include "tests/fuzz/targets/targets.h"
#include "tests/support/pictures/pictures.h"

namespace fuzz {
namespace {

using Seeds = std::vector<std::string>;
using test::Scans;

// Small enough that the search is not starved by pictures that merely take long.
constexpr server::PhotoLimits kLimits{.pixels = 4'000'000, .decodingBytes = 16 << 20};

void shrinkPhoto(std::string_view upload) {
    const std::optional<std::string> photo = server::shrunkPhoto(upload, kLimits);
    if (photo && !engine::Image::decode(*photo)) std::abort();  // what is kept must be a picture
}

Seeds photos() {
    return {test::jpeg(24, 16), test::jpeg(24, 16, Scans::Progressive),
            test::jpeg(24, 16, Scans::OnePerComponent), test::claimingJpeg(40'000, 40'000),
            engine::Image(5, 3, {9, 8, 7, 255}).encodePng()};
}

const engine::TemporaryFolder& scratch() {
    static const engine::TemporaryFolder folder;
    engine::Clock::useSteppedTime(0);  // no waiting for the disk
    return folder;
}

// The input is the file, then its copy, after the first NUL: the vault must take what it kept from
// whichever is whole, or say that both are lost, and leave them whole behind it.
void openVault(std::string_view input) {
    const std::string path = scratch().path() + "vault/keystore.json";
    std::filesystem::remove_all(scratch().path() + "vault");
    const std::size_t split = input.find('\0');
    engine::writeFileAtomically(path, input.substr(0, split));
    if (split != input.npos) engine::writeFileAtomically(path + ".copy", input.substr(split + 1));
    const desktop::Vault opened(path);
    if (opened.found() == desktop::Vault::Found::Lost) return;
    const desktop::Vault reopened(path);
    if (reopened.found() != desktop::Vault::Found::Whole || reopened.all() != opened.all()) std::abort();
}

Seeds vaults() {
    const std::string path = scratch().path() + "seed/keystore.json";
    {
        desktop::Vault vault(path);
        vault.set("IOSPURCHASE/PRODUCTKEY", "chips_5");
        vault.set("deviceId", "desktop-40212345678901");
    }
    const std::string whole = engine::readFile(path).value();
    return {whole + '\0' + whole, whole, std::string("{\"deviceId\":\"desktop-1\"}\0", 25) + whole};
}

}  // namespace

const Target kPhoto{"photo", shrinkPhoto, photos};
const Target kDeviceFiles{"device_files", openVault, vaults};

}  // namespace fuzz

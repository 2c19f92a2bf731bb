/*
 * Decides which picture address may be used for a player and puts the picture, or the default
 * photo, into an image. A refused address or id becomes an empty text, and showPhoto takes an
 * empty text as the sign to use the default.
 */
#include "popups/social/pictures.h"

#include <algorithm>
#include <cctype>

#include "core/settings.h"

namespace popups {
namespace {

// Leaves '!' to '~' without the backslash; spaces, control characters and all bytes beyond ASCII
// are refused.
bool isAddressCharacter(unsigned char c) { return c > ' ' && c < 0x7F && c != '\\'; }

}  // namespace

std::string checkedAddress(std::string_view address) {
    if (!address.starts_with("http://") && !address.starts_with("https://")) return {};
    const std::string_view rest = address.substr(address.find("//") + 2);
    // Ends at the first slash, question mark or hash, or takes all the rest if there is none. An
    // '@' is refused only in this part, where it would set a user name before the real host.
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    const bool plain =
        !host.empty() && host.find('@') == host.npos && std::ranges::all_of(rest, isAddressCharacter);
    return plain ? std::string(address) : std::string();
}

std::string socialPicture(std::string_view socialId, std::string_view query) {
    const bool plain = std::ranges::all_of(socialId, [](unsigned char c) { return std::isalnum(c) != 0; });
    // all_of is true for an empty id, so that needs its own test.
    if (socialId.empty() || !plain) return {};
    return core::settings().socialPicture(std::string(socialId), std::string(query));
}

std::string playerPicture(std::int64_t userIdx, std::string_view address) {
    if (!isHouseAccount(userIdx)) return checkedAddress(address);
    return core::settings().imageUrl + "/facebook/images/" +
           (userIdx == kMascotAccount ? "nilo.jpg" : core::settings().hostessPicture);
}

void showPhoto(CVMUrlImage& image, std::string_view address) {
    // Checks again whatever the caller did, so a raw address may be passed; one already checked
    // comes through unchanged.
    if (const std::string url = checkedAddress(address); url.empty()) {
        image.initWithFilePath({}, kDefaultPhoto);
    } else {
        image.initWithURL(url);
    }
}

CVMUrlImage* addPhoto(engine::Node* parent, std::string_view address, engine::Vec2 at, float side, int z,
                      int tag) {
    CVMUrlImage* photo = parent->addAt(CVMUrlImage::create(), at, z, tag);
    photo->setDisplaySize({side, side});
    showPhoto(*photo, address);
    return photo;
}

}  // namespace popups

// Other players' pictures. Their addresses and ids come from outside, so each passes a check here before it
// is fetched; one that fails becomes empty.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/images.h"

namespace popups {

inline constexpr const char* kDefaultPhoto = "common/common/default_photo.png";
inline constexpr std::int64_t kHostessAccount = 10082;
inline constexpr std::int64_t kMascotAccount = 10083;

constexpr bool isHouseAccount(std::int64_t userIdx) {
    return userIdx == kHostessAccount || userIdx == kMascotAccount;
}

// A plain http or https address, or else nothing.
std::string checkedAddress(std::string_view address);
// The social network's picture of an id, which must be letters and digits only.
std::string socialPicture(std::string_view socialId, std::string_view query = "type=square");
// A house account's fixed picture, whatever came with it; for anybody else the checked address.
std::string playerPicture(std::int64_t userIdx, std::string_view address = {});

// Has the image show the checked address, or the default photo.
void showPhoto(CVMUrlImage& image, std::string_view address);
// The same in a new square image. It may be removed at any time, also while it downloads.
CVMUrlImage* addPhoto(engine::Node* parent, std::string_view address, engine::Vec2 at, float side, int z = 0,
                      int tag = engine::Node::kNoTag);

}  // namespace popups

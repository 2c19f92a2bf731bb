// Makes an uploaded profile photo into the small picture that is kept of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/options.h"

namespace server {

constexpr int kPhotoSide = 256;  // in pixels, at most, on either side

// A PNG of the picture in `upload`, a PNG or JPEG file, shrunk to fit kPhotoSide; nothing when it is no
// picture that decodes, or one beyond `limits`. Slow for a large picture: call it outside a transaction.
std::optional<std::string> shrunkPhoto(std::string_view upload, const PhotoLimits& limits);

}  // namespace server

// Keys and secrets that nobody may foresee. They come from the operating system's generator, never from the
// books' dice: a seed fixes those, and anyone who watches enough of their draws can tell the next ones.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace server {

// From `lowest` to `highest`, both included.
std::int64_t unpredictable(std::int64_t lowest, std::int64_t highest);

// What the books keep of a secret that a player brings: enough to recognise it, too little to show it.
std::string fingerprint(std::string_view secret);

}  // namespace server

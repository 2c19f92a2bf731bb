// Base64 as in RFC 4648.
#pragma once

#include <string>
#include <string_view>

std::string base64_encode(std::string_view data);
// Skips every byte outside the alphabet, the padding included.
std::string base64_decode(std::string_view text);

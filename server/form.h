// Reads the body of an upload. The game's begins with an empty line, which the HTTP library rejects.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace server {

// The contents of the named parts of a multipart/form-data body.
std::map<std::string, std::string> formParts(std::string_view body, std::string_view boundary);

}  // namespace server

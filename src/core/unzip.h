// Unpacking a package's archive.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

// Whether a name from outside, put behind a folder, stays inside that folder.
bool staysInside(std::string_view relativePath);

// Unpacks every entry into `folder`, which ends with a slash. The archive must list each folder before its
// files. Gives the reason for a failure, in the web log's words; what was unpacked until then stays.
[[nodiscard]] std::optional<std::string> unzip(const std::string& archivePath, const std::string& folder);

}  // namespace core

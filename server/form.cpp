#include "server/form.h"

namespace server {
namespace {

// Cuts `text` after the first `mark`, and returns what stood before it: nothing when there is no mark.
std::string_view takeUntil(std::string_view& text, std::string_view mark) {
    const std::size_t at = text.find(mark);
    const std::string_view before = at == text.npos ? "" : text.substr(0, at);
    text.remove_prefix(at == text.npos ? text.size() : at + mark.size());
    return before;
}

}  // namespace

std::map<std::string, std::string> formParts(std::string_view body, std::string_view boundary) {
    const std::string delimiter = "--" + std::string(boundary);
    std::map<std::string, std::string> parts;
    takeUntil(body, delimiter);
    while (!body.empty()) {
        std::string_view part = takeUntil(body, "\r\n" + delimiter);
        std::string_view headers = takeUntil(part, "\r\n\r\n");
        takeUntil(headers, " name=\"");
        const std::string_view name = takeUntil(headers, "\"");
        if (!name.empty()) parts.emplace(name, part);
    }
    return parts;
}

}  // namespace server

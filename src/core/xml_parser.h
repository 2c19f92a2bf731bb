// Picks one element's text out of a small status document.
#pragma once

#include <string>
#include <string_view>

class CXmlParser {
public:
    // Empty without an opening tag; the rest of the document without a closing one.
    static std::string FindElementValue(std::string_view document, const std::string& tag);
};

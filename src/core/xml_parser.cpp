/*
 * Searches the document as plain text for the first exact opening tag, so a tag written with
 * attributes is not found.
 */
#include "core/xml_parser.h"

std::string CXmlParser::FindElementValue(std::string_view document, const std::string& tag) {
    const std::string opening = "<" + tag + ">";
    const std::size_t start = document.find(opening);
    if (start == document.npos) return {};

    const std::string_view rest = document.substr(start + opening.size());
    return std::string(rest.substr(0, rest.find("</" + tag + ">")));
}

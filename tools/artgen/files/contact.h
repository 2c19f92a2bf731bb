// A contact sheet: the pictures of some sheets side by side with their names, for looking them over.
#pragma once

#include "artgen/draw/image.h"
#include "artgen/sheet/sheet.h"

namespace artgen {

// Shows the entries whose path matches the regular expression; a title begins with its assembled screen.
Image contactSheet(const std::vector<Sheet>& sheets, const std::string& match);

}  // namespace artgen

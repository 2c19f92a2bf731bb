#include "tools/books/titles.h"

namespace books {

void addSeventhBooks(std::vector<Book>&) {}

}  // namespace books

#include "tools/books/titles.h"

namespace books {

void addSecondBooks(std::vector<Book>&) {}

}  // namespace books

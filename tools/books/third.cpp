#include "tools/books/titles.h"

namespace books {

void addThirdBooks(std::vector<Book>&) {}

}  // namespace books

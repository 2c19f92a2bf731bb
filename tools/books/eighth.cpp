#include "tools/books/titles.h"

namespace books {

void addEighthBooks(std::vector<Book>&) {}

}  // namespace books

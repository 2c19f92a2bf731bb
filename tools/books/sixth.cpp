#include "tools/books/titles.h"

namespace books {

void addSixthBooks(std::vector<Book>&) {}

}  // namespace books

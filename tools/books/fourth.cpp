#include "tools/books/titles.h"

namespace books {

void addFourthBooks(std::vector<Book>&) {}

}  // namespace books

/*
 * Collects the books of recipes(), fills in each one's name and folder from its title's
 * descriptor, and sorts them by game type; an unregistered type throws.
 */
#include "tools/books/titles.h"

#include <stdexcept>

#include "titles/registry.h"

namespace books {

std::vector<Book> allBooks() {
    std::vector<Book> books = recipes();
    for (Book& book : books) {
        const slot::Title* title = titles::find(book.gameType);
        if (!title) throw std::logic_error("no title of game type " + std::to_string(book.gameType));
        book.name = title->name;
        book.folder = title->folder;
    }
    std::ranges::sort(books, {}, &Book::gameType);
    return books;
}

}  // namespace books

#include "server/database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace server {
namespace {

void check(sqlite3* handle, int result) {
    if (result != SQLITE_OK) throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(handle));
}

void check(sqlite3_stmt* statement, int result) { check(sqlite3_db_handle(statement), result); }

}  // namespace

Database::Database(const std::filesystem::path& file) {
    sqlite3* handle = nullptr;
    const int result = sqlite3_open(file.c_str(), &handle);
    m_handle.reset(handle);
    check(handle, result);
    // A commit has reached the operating system when it returns, so it outlives the process. The exclusive
    // lock keeps a second server off the same books.
    script("PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
}

void Database::Closer::operator()(sqlite3* handle) const { sqlite3_close(handle); }
void Database::Closer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

void Database::script(Sql sql) {
    check(m_handle.get(), sqlite3_exec(m_handle.get(), sql.text, nullptr, nullptr, nullptr));
}

sqlite3_stmt* Database::prepared(Sql sql) {
    auto& kept = m_statements[sql.text];
    if (!kept) {
        sqlite3_stmt* statement = nullptr;
        check(m_handle.get(), sqlite3_prepare_v2(m_handle.get(), sql.text, -1, &statement, nullptr));
        kept.reset(statement);
    }
    return kept.get();
}

int Database::changes() const { return sqlite3_changes(m_handle.get()); }
std::int64_t Database::lastId() const { return sqlite3_last_insert_rowid(m_handle.get()); }

Database::Query::~Query() { sqlite3_reset(m_statement); }

bool Database::Query::step() {
    const int result = sqlite3_step(m_statement);
    if (result != SQLITE_ROW && result != SQLITE_DONE) check(m_statement, result);
    return result == SQLITE_ROW;
}

void Database::Query::bind(int index, double value) {
    check(m_statement, sqlite3_bind_double(m_statement, index, value));
}

void Database::Query::bind(int index, std::string_view text) {
    const char* bytes = text.empty() ? "" : text.data();  // a null pointer would bind NULL
    check(m_statement,
          sqlite3_bind_text64(m_statement, index, bytes, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Database::Query::bindNumber(int index, std::int64_t value) {
    check(m_statement, sqlite3_bind_int64(m_statement, index, value));
}

void Database::Query::read(int index, double& value) { value = sqlite3_column_double(m_statement, index); }

void Database::Query::read(int index, std::string& text) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, index));
    text = std::string_view(bytes, sqlite3_column_bytes(m_statement, index));
}

std::int64_t Database::Query::readNumber(int index) { return sqlite3_column_int64(m_statement, index); }

}  // namespace server

#include "server/database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>

namespace server {
namespace {

namespace fs = std::filesystem;

void check(sqlite3* handle, int result) {
    if (result != SQLITE_OK) throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(handle));
}

void check(sqlite3_stmt* statement, int result) { check(sqlite3_db_handle(statement), result); }

// SQLite would give a new file 0644 less the umask, and its journal and WAL take the file's mode.
void makePrivate(const fs::path& file) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) return;  // opening the database says why
    fchmod(descriptor, 0600);
    ::close(descriptor);
}

// Makes the database `file` under another name and then gives it that name, so that a file of the name is
// always whole, even if the process is killed meanwhile.
void makeWhole(const fs::path& file, const std::function<void(sqlite3*)>& fill) {
    const fs::path part = file.string() + ".part";
    for (const char* leftover : {"", "-journal", "-wal"}) fs::remove(part.string() + leftover);
    makePrivate(part);
    {
        sqlite3* handle = nullptr;
        const int opened = sqlite3_open(part.c_str(), &handle);
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> made(handle, sqlite3_close);
        check(handle, opened);
        fill(handle);
    }
    fs::rename(part, file);
}

// The first thing that SQLite's check finds wrong, in its words; empty when it finds nothing.
std::string firstFlaw(sqlite3* handle) {
    std::string found;
    const auto keepFirst = +[](void* into, int, char** values, char**) {
        auto& first = *static_cast<std::string*>(into);
        if (first.empty() && values[0]) first = values[0];
        return 0;
    };
    const int result = sqlite3_exec(handle, "PRAGMA quick_check", keepFirst, &found, nullptr);
    if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB) return sqlite3_errmsg(handle);
    check(handle, result);
    if (found == "ok") return "";
    // A report opens with a line that names the schema.
    if (found.starts_with("***") && found.find('\n') != found.npos) found.erase(0, found.find('\n') + 1);
    return found.substr(0, found.find('\n'));
}

std::uint32_t bigEndian(const unsigned char* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 |
           bytes[3];
}

// SQLite's running sum of a write-ahead log, over 32-bit words in the order that the log's magic gives.
struct LogSum {
    bool bigEndianWords;
    std::uint32_t first = 0, second = 0;

    void add(const unsigned char* bytes, std::size_t size) {
        const auto word = [&](const unsigned char* at) {
            return bigEndianWords ? bigEndian(at)
                                  : std::uint32_t{at[3]} << 24 | std::uint32_t{at[2]} << 16 |
                                        std::uint32_t{at[1]} << 8 | at[0];
        };
        for (std::size_t at = 0; at + 8 <= size; at += 8) {
            first += word(bytes + at) + second;
            second += word(bytes + at + 4) + first;
        }
    }
    bool matches(const unsigned char* stored) const {
        return bigEndian(stored) == first && bigEndian(stored + 4) == second;
    }
};

// SQLite replays a write-ahead log up to its first frame that fails its sum, and silently drops the rest.
// Frames that an earlier round of the log left behind carry other salts, and are dropped as they should be;
// a frame with the log's own salts after that point was a commit of this round, and is lost. Empty when
// the log is whole.
std::string damageOfLog(const fs::path& log) {
    std::ifstream in(log, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    constexpr std::size_t kHeader = 32, kFrameHeader = 24;
    if (text.empty()) return "";
    if (text.size() < kHeader) return "its header is cut short";
    const std::uint32_t magic = bigEndian(bytes), pageSize = bigEndian(bytes + 8);
    LogSum sum{.bigEndianWords = (magic & 1) != 0};
    sum.add(bytes, 24);
    if ((magic & ~1u) != 0x377f0682 || !sum.matches(bytes + 24) || pageSize < 512 || pageSize > 65536 ||
        (pageSize & (pageSize - 1)) != 0) {
        return "its header is damaged, so none of it is replayed";
    }
    const auto ownSalts = [&](std::size_t frame) {
        return std::memcmp(bytes + frame + 8, bytes + 16, 8) == 0;
    };
    std::size_t frame = kHeader;
    int number = 1;
    const std::string lost = " is damaged, so the commits from there on are lost";
    for (; frame + kFrameHeader + pageSize <= text.size(); frame += kFrameHeader + pageSize, ++number) {
        LogSum next = sum;
        next.add(bytes + frame, 8);
        next.add(bytes + frame + kFrameHeader, pageSize);
        const bool summed = next.matches(bytes + frame + 16);
        // The sum leaves the salts out: a frame whose sum follows on from this round's is of this round,
        // whatever its salts say.
        if (summed && !ownSalts(frame)) return "its frame " + std::to_string(number) + lost;
        if (!summed) break;
        sum = next;
    }
    for (std::size_t later = frame; later + kFrameHeader + pageSize <= text.size();
         later += kFrameHeader + pageSize) {
        if (ownSalts(later)) return "its frame " + std::to_string(number) + lost;
    }
    return "";
}

// What the last start, if it was cut short, has lost of the books' commits; empty when nothing is lost.
std::string lostCommits(const fs::path& file, const fs::path& mark) {
    std::error_code missing;
    const fs::path log = file.string() + "-wal";
    if (fs::exists(log, missing)) return damageOfLog(log);
    if (fs::exists(mark, missing))
        return "its write-ahead log is missing, so the commits since its last checkpoint are lost";
    return "";
}

}  // namespace

Database::Mark::~Mark() {
    std::error_code ignored;
    fs::remove(path, ignored);
}

Database::Database(const fs::path& file, bool scratch) {
    std::error_code missing;
    if (!fs::exists(file, missing)) {
        // Switching to WAL writes the first page.
        makeWhole(file, [](sqlite3* made) {
            check(made, sqlite3_exec(made, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr));
        });
    }
    const bool empty = fs::file_size(file, missing) == 0 && !missing;
    const fs::path mark = file.string() + ".open";
    const std::string lost = lostCommits(file, mark);  // before SQLite replays the log
    makePrivate(file);
    sqlite3* handle = nullptr;
    const int result = sqlite3_open(file.c_str(), &handle);
    m_handle.reset(handle);
    check(handle, result);
    // SQLite would take it for a new database.
    if (empty) throw Damage("the file is empty");
    // The exclusive lock, which the check's first read takes, keeps a second server off the same books.
    script("PRAGMA locking_mode = EXCLUSIVE");
    if (const std::string flaw = firstFlaw(handle); !flaw.empty()) throw Damage(flaw);
    script("PRAGMA journal_mode = WAL");
    if (scratch) {
        script("PRAGMA synchronous = NORMAL");
    } else {
        script("PRAGMA synchronous = FULL");
    }
    if (!lost.empty())
        std::fprintf(stderr, "velmora-server: %s was not closed, and %s\n", file.c_str(), lost.c_str());
    std::ofstream(mark) << "open\n";
    m_mark = std::make_unique<Mark>(mark);
}

void Database::backUp(const fs::path& file) {
    makeWhole(file, [this](sqlite3* copy) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", m_handle.get(), "main");
        if (backup == nullptr) check(copy, sqlite3_errcode(copy));
        sqlite3_backup_step(backup, -1);
        check(copy, sqlite3_backup_finish(backup));
    });
}

void Database::rollBack() noexcept {
    if (!sqlite3_get_autocommit(m_handle.get()))
        sqlite3_exec(m_handle.get(), "ROLLBACK", nullptr, nullptr, nullptr);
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

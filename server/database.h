// SQLite with typed parameters and rows. Any failure throws std::runtime_error.
#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

// Only a constant converts to this, so outside input can reach a query as a parameter alone.
struct Sql {
    consteval Sql(const char* constant) : text(constant) {}
    const char* text;
};

// A file that holds no sound database: it fails SQLite's check, or it is empty.
struct Damage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Database {
public:
    // Creates the file, readable by its owner alone, if it is missing. Throws Damage for a damaged one. A
    // commit returns once it is on the disk, or with `scratch` once the operating system has it.
    explicit Database(const std::filesystem::path& file, bool scratch = false);

    // Writes a copy of the whole database to `file`, which is replaced only once the copy is complete.
    void backUp(const std::filesystem::path& file);

    // Undoes the open transaction, if a failed statement has not undone it already. Never throws, so that
    // the error that caused it is the one reported.
    void rollBack() noexcept;

    // Several statements, without parameters.
    void script(Sql sql);

    // Returns the number of rows changed.
    int run(Sql sql, const auto&... parameters) {
        Query(*this, sql, parameters...).step();
        return changes();
    }

    // Returns the id of the new row.
    std::int64_t insert(Sql sql, const auto&... parameters) {
        run(sql, parameters...);
        return lastId();
    }

    template <class... Columns>
    std::vector<std::tuple<Columns...>> rows(Sql sql, const auto&... parameters) {
        std::vector<std::tuple<Columns...>> all;
        for (Query query(*this, sql, parameters...); query.step();) query.readRow(all.emplace_back());
        return all;
    }

    template <class... Columns>
    std::optional<std::tuple<Columns...>> row(Sql sql, const auto&... parameters) {
        std::tuple<Columns...> first;
        return into(first, sql, parameters...) ? std::optional(std::move(first)) : std::nullopt;
    }

    // The first column of the first row. NULL reads as zero or as an empty text.
    template <class T = std::int64_t>
    std::optional<T> value(Sql sql, const auto&... parameters) {
        T first{};
        return into(std::tie(first), sql, parameters...) ? std::optional(std::move(first)) : std::nullopt;
    }

    // Reads the first row into a tuple, such as std::tie(…); false when there is none.
    bool into(auto&& columns, Sql sql, const auto&... parameters) {
        Query query(*this, sql, parameters...);
        if (!query.step()) return false;
        query.readRow(columns);
        return true;
    }

private:
    // One use of a prepared statement.
    class Query {
    public:
        Query(Database& database, Sql sql, const auto&... parameters) : m_statement(database.prepared(sql)) {
            [[maybe_unused]] int index = 0;
            (bind(++index, parameters), ...);
        }
        Query(const Query&) = delete;
        ~Query();

        bool step();
        void readRow(auto& columns) {
            int index = 0;
            std::apply([&](auto&... column) { (read(index++, column), ...); }, columns);
        }

    private:
        template <class T>
        static constexpr bool kIsNumber = std::is_integral_v<T> || std::is_enum_v<T>;

        template <class T>
        requires kIsNumber<T>
        void bind(int index, T value) { bindNumber(index, static_cast<std::int64_t>(value)); }
        void bind(int index, double value);
        void bind(int index, std::string_view text);
        void bindNumber(int index, std::int64_t value);

        template <class T>
        requires kIsNumber<T>
        void read(int index, T& value) { value = static_cast<T>(readNumber(index)); }
        void read(int index, double& value);
        void read(int index, std::string& text);
        std::int64_t readNumber(int index);

        sqlite3_stmt* m_statement;
    };

    struct Closer {
        void operator()(sqlite3* handle) const;
        void operator()(sqlite3_stmt* statement) const;
    };

    sqlite3_stmt* prepared(Sql sql);
    int changes() const;
    std::int64_t lastId() const;

    // Beside the books while they are open, so that the next start can tell that this one was cut short.
    struct Mark {
        std::filesystem::path path;
        ~Mark();
    };
    std::unique_ptr<Mark> m_mark;  // before the handle, so that it goes once the books are closed
    std::unique_ptr<sqlite3, Closer> m_handle;
    std::unordered_map<const char*, std::unique_ptr<sqlite3_stmt, Closer>> m_statements;
};

}  // namespace server

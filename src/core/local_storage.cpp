/*
 * Keeps a journal of a player's latest balance in one encoded file per player. SetBalance joins
 * seven numbers with commas, the last being the sum of the others, and encodes the text with m_Key
 * and random rows of a fixed table. GetStoredBalance undoes this and gives a record only if the
 * layout, the sum and the player agree. Both need m_Key to be set, and to be the same for writing
 * and reading; ClearStored works without it.
 */
#include "core/local_storage.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <numeric>
#include <optional>
#include <span>
#include <vector>

#include "core/misc_func.h"
#include "core/ports.h"
#include "core/singleton.h"
#include "core/user_info.h"
#include "engine/files.h"
#include "engine/format.h"

namespace {

// The order of the numbers in the file, which the initialiser in SetBalance follows. kCheckSum
// must stay last, as checkSum adds up what stands before it.
enum Field { kUser, kRevision, kSalt, kGameKind, kGameType, kBalance, kCheckSum, kFieldCount };
using Fields = std::array<std::int64_t, kFieldCount>;

constexpr int kRounds = 3;
constexpr std::size_t kRowDigits = 2;

// Rows of printable characters. Stored journals depend on the seed.
constexpr auto kRows = [] {
    core::Random generator(0x6A6F7572);
    // Row numbers must stay below 100 to fit in kRowDigits. Other sizes would make stored files
    // unreadable.
    std::array<std::array<char, 44>, 31> rows{};
    for (auto& row : rows) {
        for (char& c : row) c = static_cast<char>('!' + generator.below('~' - '!' + 1));
    }
    return rows;
}();

// Its own inverse.
void encode(std::string& text, std::span<const char> key) {
    // The key repeats over a longer text. It must not be empty, since its size is the divisor.
    for (std::size_t i = 0; i < text.size(); ++i) text[i] ^= key[i % key.size()];
}

std::string reversed(const std::string& text) { return {text.rbegin(), text.rend()}; }

std::vector<int> makeRandomNum(std::size_t count, int limit) {
    std::vector<int> distinct;
    // Ends only if `limit` allows `count` different numbers; here it is 3 out of 31.
    while (distinct.size() < count) {
        const int number = CMiscFunc::GetRandomIntUnder(limit);
        if (std::ranges::count(distinct, number) == 0) distinct.push_back(number);
    }
    return distinct;
}

std::optional<std::int64_t> wholeNumber(std::string_view text) {
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be one number: "-5" passes, while "12x", an empty text or a number
    // beyond 64 bits gives nothing.
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

std::int64_t checkSum(const Fields& fields) {
    // Added up unsigned, so that a large sum wraps around instead of overflowing a signed type.
    return static_cast<std::int64_t>(std::accumulate(fields.begin(), &fields[kCheckSum], std::uint64_t{0}));
}

std::optional<Fields> checkValidation(std::string_view text) {
    // Six commas mean seven parts, so each turn of the loop finds its own part. The last one has
    // no comma and takes the rest.
    if (std::ranges::count(text, ',') != kFieldCount - 1) return std::nullopt;
    Fields fields{};
    for (std::int64_t& field : fields) {
        const std::size_t comma = text.find(',');
        const auto number = wholeNumber(text.substr(0, comma));
        if (!number) return std::nullopt;
        field = *number;
        if (comma != text.npos) text.remove_prefix(comma + 1);
    }
    return fields[kCheckSum] == checkSum(fields) ? std::optional(fields) : std::nullopt;
}

void logWrite(const CUserInfo& user, Money balance) {
    core::Platform* platform = core::ports().platform;
    if (!user.m_SoundLogOn || !platform) return;
    platform->sendSoundLog({.playerId = user.m_UserId,
                            .categoryInfo = "STORAGE",
                            .action = "SOUND",
                            .actionInfo = "WRITE",
                            .coin = std::to_string(user.m_Coin.get()),
                            .actionDetail = std::to_string(balance)});
}

}  // namespace

CLocalStorage* CLocalStorage::sharedInstance() { return core::singleton<CLocalStorage>(); }

std::string CLocalStorage::getStoragePath(std::int64_t userIndex) {
    return engine::Files::instance().writableFolder() + std::to_string(userIndex) + "_gdcd.tmp";
}

void CLocalStorage::SetBalance(int gameKind, int gameType, Money balance) {
    if (m_Key.empty()) return;
    const CUserInfo& user = *CUserInfo::sharedInstance();
    // The revision is one above the player's m_ResultSeq. The random number varies the text even
    // when the same balance is written twice.
    Fields fields{
        user.m_UserIdx, user.m_ResultSeq + 1, CMiscFunc::GetRandomIntUnder(1'000'000), gameKind, gameType,
        balance};
    fields[kCheckSum] = checkSum(fields);

    std::string text;
    // Player 5, revision 12, salt 777, kind 1, type 27 and balance 1000 give
    // "5,12,777,1,27,1000,1822".
    for (const std::int64_t field : fields) text += (text.empty() ? "" : ",") + std::to_string(field);
    logWrite(user, balance);
    engine::writeFileAtomically(getStoragePath(user.m_UserIdx), makeEncoded(text));
    // The file has content again, so the next ClearStored must not skip it.
    m_ClearedPath.clear();
}

CLocalStorage::Record CLocalStorage::GetStoredBalance() const {
    if (m_Key.empty()) return {};
    const std::int64_t player = CUserInfo::sharedInstance()->m_UserIdx;
    // A missing or emptied file decodes to an empty text, which fails the comma count and gives an
    // empty record.
    const auto fields = checkValidation(makeDecoded(engine::readFile(getStoragePath(player)).value_or("")));
    if (!fields || (*fields)[kUser] != player) return {};
    return {player, (*fields)[kRevision], static_cast<int>((*fields)[kGameKind]),
            static_cast<int>((*fields)[kGameType]), (*fields)[kBalance]};
}

void CLocalStorage::ClearStored() {
    const std::string path = getStoragePath(CUserInfo::sharedInstance()->m_UserIdx);
    // Remembers the file emptied last, so that repeated calls do not write again. A failed write
    // is not remembered and is retried at the next call.
    if (path != m_ClearedPath && engine::writeFileAtomically(path, "")) m_ClearedPath = path;
}

std::string CLocalStorage::makeEncoded(std::string text) const {
    encode(text, reversed(m_Key));
    // Each round puts its row number in front, and the next round encodes that number along with
    // the text. After three rounds the text is six characters longer, and only the last row number
    // is readable.
    for (const int row : makeRandomNum(kRounds, kRows.size())) {
        encode(text, kRows[row]);
        // Two digits even for a small row, 7 becoming "07", as makeDecoded cuts off exactly two.
        text.insert(0, engine::format("%02d", row));
    }
    return text;
}

std::string CLocalStorage::makeDecoded(std::string text) const {
    for (int round = 0; round < kRounds; ++round) {
        // Undoes the rounds from the last to the first: decoding with one row uncovers the number
        // of the row before it.
        const std::int64_t row = wholeNumber(text.substr(0, kRowDigits)).value_or(-1);
        if (row < 0 || row >= std::ssize(kRows)) return {};
        encode(text.erase(0, kRowDigits), kRows[row]);
    }
    // The key was applied first in makeEncoded, so it comes off last.
    encode(text, reversed(m_Key));
    return text;
}

// The journal of the last reported balance, from which a later login tells the server what it missed. It is
// written and read only while a key is set. The scrambling deters casual edits; it is not encryption.
#pragma once

#include <cstdint>
#include <string>

#include "core/money.h"

class CLocalStorage {
public:
    // All zero when nothing valid is stored.
    struct Record {
        std::int64_t userIdx = 0;
        std::int64_t revision = 0;
        int gameKind = 0;
        int gameType = 0;
        Money balance = 0;

        bool operator==(const Record&) const = default;
    };

    static CLocalStorage* sharedInstance();

    void SetKey(std::string key) { m_Key = std::move(key); }
    void SetBalance(int gameKind, int gameType, Money balance);
    Record GetStoredBalance() const;
    void ClearStored();

    static std::string getStoragePath(std::int64_t userIndex);

private:
    std::string makeEncoded(std::string text) const;
    std::string makeDecoded(std::string text) const;

    std::string m_Key;
    std::string m_ClearedPath;  // known to be empty, which spares a write per spin
};

// The entries of one tournament in the order of their places, kept in step with their scores, so that a place
// is found without reading or sorting them all.
#pragma once

#include <span>
#include <unordered_map>
#include <vector>

#include "server/player.h"

namespace server {

struct Entry {
    PlayerId player = 0;
    int stars = 0;
    Chips average = 0;      // of the big wins
    std::int64_t made = 0;  // orders those of equal stars and average: the earlier entry goes first
};

class Ranking {
public:
    Ranking() = default;
    explicit Ranking(std::vector<Entry> entries);

    // The player's entry, in place of the one before.
    void set(const Entry& entry);
    const Entry* find(PlayerId player) const;

    // The number of entries that go before `entry`.
    std::size_t ahead(const Entry& entry) const;
    // The number of entries that go before someone who comes after every entry of as many stars and as high
    // an average.
    std::size_t aheadOfLast(int stars, Chips average) const;

    std::span<const Entry> first(std::size_t count) const;
    std::size_t size() const { return m_order.size(); }

private:
    std::vector<Entry> m_order;
    std::unordered_map<PlayerId, Entry> m_entries;
};

}  // namespace server

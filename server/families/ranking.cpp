#include "server/families/ranking.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace server {
namespace {

// Sorts best first.
auto order(const Entry& entry) { return std::tuple(-entry.stars, -entry.average, entry.made); }

bool before(const Entry& one, const Entry& other) { return order(one) < order(other); }

}  // namespace

Ranking::Ranking(std::vector<Entry> entries) : m_order(std::move(entries)) {
    std::ranges::sort(m_order, before);
    for (const Entry& entry : m_order) m_entries[entry.player] = entry;
}

void Ranking::set(const Entry& entry) {
    const auto [known, added] = m_entries.try_emplace(entry.player, entry);
    if (!added) {
        m_order.erase(std::ranges::lower_bound(m_order, known->second, before));
        known->second = entry;
    }
    m_order.insert(std::ranges::upper_bound(m_order, entry, before), entry);
}

const Entry* Ranking::find(PlayerId player) const {
    const auto known = m_entries.find(player);
    return known == m_entries.end() ? nullptr : &known->second;
}

std::size_t Ranking::ahead(const Entry& entry) const {
    return static_cast<std::size_t>(std::ranges::lower_bound(m_order, entry, before) - m_order.begin());
}

std::size_t Ranking::aheadOfLast(int stars, Chips average) const {
    return ahead({.stars = stars, .average = average, .made = std::numeric_limits<std::int64_t>::max()});
}

std::span<const Entry> Ranking::first(std::size_t count) const {
    return std::span(m_order).first(std::min(count, m_order.size()));
}

}  // namespace server

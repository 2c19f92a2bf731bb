// Line evaluation. A line is read twice from the left, with wilds standing in for the first other symbol and
// as a run of wilds, and pays the better of the two. Nothing here allocates or changes any state.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>

#include "core/money.h"
#include "slot/rules/pay_lines.h"
#include "slot/rules/window.h"

namespace slot {

// The symbols under one pay line, from the left.
using Line = std::span<const int>;

// One reading of a line.
struct Run {
    int symbol = 0;
    int count = 0;
    int multiplier = 1;  // of the multiplying symbols in the run, together
    Money pay = 0;       // in line bets, before the multiplier

    constexpr Money total() const { return pay * multiplier; }
    bool operator==(const Run&) const = default;
};

// Multiples of the line bet for runs of two to five:
//     constexpr slot::PayTable kPays{{Wild, {2, 50, 150, 0}}, {Anchor, {0, 15, 45, 150}}};
class PayTable {
public:
    struct Row {
        int symbol = 0;
        std::array<int, 4> pays{};
    };

    constexpr PayTable(std::initializer_list<Row> rows) {
        for (const Row& row : rows) m_rows.at(m_size++) = row;
    }

    // 0 for any symbol or count that is not in the table.
    constexpr Money pay(int symbol, int count) const {
        if (count < 2 || count > kLineLength) return 0;
        for (int i = 0; i < m_size; ++i) {
            if (m_rows[i].symbol == symbol) return m_rows[i].pays[count - 2];
        }
        return 0;
    }
    constexpr Money operator()(const Run& run, Line) const { return pay(run.symbol, run.count); }

private:
    std::array<Row, 32> m_rows{};
    int m_size = 0;
};

// What a run pays, in line bets: a PayTable, or a function for rules that depend on the line's symbols.
template <class T>
concept Pricing = std::is_invocable_r_v<Money, const T&, const Run&, Line>;

// How the second reading counts.
enum class WildRun {
    Leading,     // the wilds from the first reel on
    SameWild,    // the first symbol, if it is wild, and its repeats
    AfterFirst,  // the first symbol, whatever it is, and the wilds that follow it
    None,        // there is no second reading
};
enum class Tie { Substituted, Wilds };
enum class Stacking { Add, Multiply };
enum class Compare { Multiplied, Plain };

struct LineRules {
    SymbolSet wilds;
    int wildsFrom = 0;   // if not 0: ids from here on are wilds as well (below `stopsFrom`, if that is set)
    SymbolSet stoppers;  // end a run, and start none
    SymbolSet naturals;  // wilds don't stand in for these
    // A run of wilds that reaches one of these goes on as that symbol, and ends at any other, but is priced
    // as the wilds it began with once it is at least `wildPriceFrom` long; a shorter one as the symbol.
    SymbolSet wildKeepsPrice;
    int wildPriceFrom = 0;
    int stopsFrom = 0;  // if not 0: ids from here on end a run as stoppers do
    WildRun wildRun = WildRun::Leading;
    Tie tie = Tie::Substituted;
    // The symbol that an id counts as, where several ids are forms of one.
    int (*family)(int symbol) = nullptr;
    // What a symbol multiplies its line by; 0 for one that takes no part in that.
    int (*multiplier)(int symbol) = nullptr;
    Stacking stacking = Stacking::Add;
    bool firstMultiplies = true;            // false: a line's first symbol never multiplies it
    Compare compare = Compare::Multiplied;  // which amounts decide between the two readings
    bool multipliersPay = true;             // false: they only choose the reading, which pays its plain pay
    // Five natural `jackpotRun` symbols on a line win the jackpot and pay nothing there; a run of five of
    // them with wilds among them pays as five `jackpotRunPaysAs` where that is set, else as priced.
    int jackpotRun = 0;
    int jackpotRunPaysAs = 0;
    // A machine's own symbol lists, where it reads its lines by them: they decide what is wild, what ends a
    // run and which symbols multiply, in place of `wilds` and `wildsFrom`, `stoppers`, and a `multiplier`
    // above 0.
    bool (*wildList)(int symbol) = nullptr;
    bool (*noPayList)(int symbol) = nullptr;
    bool (*multiplyList)(int symbol) = nullptr;
};

// `rules` as a machine's own lists read them.
constexpr LineRules byLists(LineRules rules, bool (*wild)(int), bool (*noPay)(int),
                            bool (*multiply)(int) = nullptr) {
    rules.wildList = wild;
    rules.noPayList = noPay;
    rules.multiplyList = multiply;
    return rules;
}

namespace detail {

inline int familyOf(int symbol, const LineRules& rules) {
    return rules.family ? rules.family(symbol) : symbol;
}

inline bool isWild(int symbol, const LineRules& rules) {
    if (rules.wildList) return rules.wildList(symbol);
    const bool stops = rules.stopsFrom > 0 && symbol >= rules.stopsFrom;
    return rules.wilds.contains(symbol) || (rules.wildsFrom > 0 && symbol >= rules.wildsFrom && !stops);
}

inline bool isStopper(int symbol, const LineRules& rules) {
    const bool listed = rules.noPayList ? rules.noPayList(symbol) : rules.stoppers.contains(symbol);
    return listed || (rules.stopsFrom > 0 && symbol >= rules.stopsFrom);
}

inline Run makeRun(int symbol, Line counted, const LineRules& rules) {
    Run run{symbol, static_cast<int>(counted.size())};
    if (!rules.multiplier) return run;
    int together = 0;
    for (const int cell : rules.firstMultiplies ? counted : counted.subspan(1)) {
        if (rules.multiplyList && !rules.multiplyList(cell)) continue;
        const int factor = rules.multiplier(cell);
        if (factor <= 0) continue;
        together = rules.stacking == Stacking::Add ? together + factor : std::max(together, 1) * factor;
    }
    run.multiplier = std::max(together, 1);
    return run;
}

}  // namespace detail

// The two readings, not yet priced. Inline, since steering reads lines by the thousand in a spin.
inline Run substitutedRun(Line line, const LineRules& rules) {
    if (detail::isStopper(line[0], rules)) return {line[0], 1};
    int symbol = detail::familyOf(line[0], rules);
    int priced = symbol;
    int led = symbol;                            // the wilds' own, where a kept price may take it back
    bool open = detail::isWild(line[0], rules);  // only wilds so far
    std::size_t count = 1;
    for (; count < line.size(); ++count) {
        const int next = line[count];
        if (rules.stopsFrom > 0 && next >= rules.stopsFrom) break;
        if (detail::isWild(next, rules)) {
            if (rules.naturals.contains(symbol) && !open) break;
        } else if (open) {
            if (detail::isStopper(next, rules) || rules.naturals.contains(next)) break;
            symbol = detail::familyOf(next, rules);
            priced = symbol;
            if (!rules.wildKeepsPrice.contains(next)) led = symbol;
            open = false;
        } else if (detail::familyOf(next, rules) != symbol) {
            break;
        }
    }
    if (static_cast<int>(count) >= rules.wildPriceFrom) priced = led;
    return detail::makeRun(priced, line.first(count), rules);
}

inline Run wildRun(Line line, const LineRules& rules) {
    const int first = line[0];
    const bool starts = rules.wildRun == WildRun::AfterFirst ? !detail::isStopper(first, rules)
                                                             : detail::isWild(first, rules);
    if (rules.wildRun == WildRun::None || !starts) return {first, 0};
    const auto continues = [&](int next) {
        if (rules.stopsFrom > 0 && next >= rules.stopsFrom) return false;
        return rules.wildRun == WildRun::SameWild ? next == first : detail::isWild(next, rules);
    };
    std::size_t count = 1;
    while (count < line.size() && continues(line[count])) ++count;
    return detail::makeRun(detail::familyOf(first, rules), line.first(count), rules);
}

// How many of the line's first symbols are `symbol`.
constexpr int leadingCount(Line line, int symbol) {
    return static_cast<int>(std::ranges::find_if(line, [=](int s) { return s != symbol; }) - line.begin());
}

// Five jackpot symbols, or four on a machine of the jackpot party.
constexpr bool isJackpotLine(Line line, bool party, int symbol = kJackpotSymbol) {
    return leadingCount(line, symbol) >= (party ? kLineLength - 1 : kLineLength);
}

// What one reading of the line pays by `price`, and by the rules' jackpot run.
Money priceRun(const Run& run, Line line, const LineRules& rules, const Pricing auto& price) {
    if (rules.jackpotRun == 0 || run.symbol != rules.jackpotRun || run.count != kLineLength)
        return price(run, line);
    if (isJackpotLine(line, false, rules.jackpotRun)) return 0;
    if (rules.jackpotRunPaysAs == 0) return price(run, line);
    Run asFive = run;
    asFive.symbol = rules.jackpotRunPaysAs;
    return price(asFive, line);
}

Run evaluateLine(Line line, const LineRules& rules, const Pricing auto& price) {
    Run substituted = substitutedRun(line, rules);
    Run wilds = wildRun(line, rules);
    if (substituted.count > 1) substituted.pay = priceRun(substituted, line, rules, price);
    if (wilds.count > 1) wilds.pay = priceRun(wilds, line, rules, price);
    const Money lead =
        rules.compare == Compare::Plain ? wilds.pay - substituted.pay : wilds.total() - substituted.total();
    const bool takesWilds =
        wilds.count > 1 && (lead > 0 || (lead == 0 && wilds.pay > 0 && rules.tie == Tie::Wilds));
    Run chosen = takesWilds ? wilds : substituted;
    if (!rules.multipliersPay) chosen.multiplier = 1;
    return chosen;
}

// The symbols of a window under a pay line; shorter than five on a narrower machine.
class LineSymbols {
public:
    constexpr LineSymbols(const Window& window, const PayLine& rows)
        : m_size(std::min(window.reels(), kLineLength)) {
        for (int reel = 0; reel < m_size; ++reel) m_symbols[reel] = window[reel][rows[reel]];
    }

    constexpr int operator[](int reel) const { return m_symbols[reel]; }
    constexpr const int* begin() const { return m_symbols.data(); }
    constexpr const int* end() const { return begin() + m_size; }
    constexpr operator Line() const { return {begin(), end()}; }

private:
    std::array<int, kLineLength> m_symbols{};
    int m_size;
};

struct LineWin : Run {
    int line = 0;
};

// The lines of a window that pay, or that run over every reel (a jackpot line may pay nothing itself).
class LineWins {
public:
    static constexpr int kMostWins = 60;

    // Steering evaluates windows by the hundred in a spin, so the room for the wins is left unwritten until
    // a win is added. Written out rather than defaulted, so that LineWins{} does not clear it either.
    LineWins() {}

    void add(int line, const Run& run) {
        if (m_size == kMostWins) throw std::out_of_range("more winning lines than a machine has");
        std::construct_at(wins() + m_size++, LineWin{run, line});
        m_pay += run.pay;
        m_total += run.total();
    }

    // In line bets: before the multipliers, what they add, and both.
    Money pay() const { return m_pay; }
    Money extra() const { return m_total - m_pay; }
    Money total() const { return m_total; }

    const LineWin* begin() const { return std::launder(reinterpret_cast<const LineWin*>(m_room.data())); }
    const LineWin* end() const { return begin() + m_size; }
    int size() const { return m_size; }
    bool empty() const { return m_size == 0; }

private:
    LineWin* wins() { return std::launder(reinterpret_cast<LineWin*>(m_room.data())); }

    static_assert(std::is_trivially_copyable_v<LineWin>);
    alignas(LineWin) std::array<std::byte, kMostWins * sizeof(LineWin)> m_room;
    int m_size = 0;
    Money m_pay = 0;
    Money m_total = 0;
};

LineWins evaluateLines(const Window& window, PayLines lines, const LineRules& rules,
                       const Pricing auto& price) {
    LineWins wins;
    for (int index = 0; const PayLine& rows : lines) {
        const LineSymbols symbols(window, rows);
        const Run run = evaluateLine(symbols, rules, price);
        if (run.pay > 0 || run.count == kLineLength) wins.add(index, run);
        ++index;
    }
    return wins;
}

// A multiplier over all of a spin's line wins, applied after the lines and their own multipliers. Below 2
// it changes nothing.
struct AllWins {
    Money lines = 0;
    int multiplier = 1;

    constexpr Money total() const { return multiplier > 1 ? lines * multiplier : lines; }
    constexpr Money extra() const { return total() - lines; }
};

bool hasJackpotLine(const Window& window, PayLines lines, bool party, int symbol = kJackpotSymbol);

}  // namespace slot

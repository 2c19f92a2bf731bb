// The one type for amounts of chips: balances, bets and wins.
#pragma once

#include <cstdint>

using Money = std::int64_t;

#!/usr/bin/env bash
# At this ratio 22 spends two million chips in a few hundred spins. The run takes the bonus chips, buys the package
# on offer, plays all its spins and ends with equal balances, and the purchase adds up as granted.
set -euo pipefail
autoplay=$1
package=9500000

line=$("$autoplay" --machine 22 --spins 1000 --seed 25 --ratio 30 --chips 2000000)
figure() { sed -n "s/.*\"$1\": \(-\{0,1\}[0-9]*\).*/\1/p" <<<"$line"; }
start=$(figure start_balance) bet=$(figure bet) won=$(figure won)
granted=$(figure granted) adjusted=$(figure adjusted) shown=$(figure shown_balance)
if (($(figure spins) != 1000 || granted < package || start + won + granted - bet + adjusted != shown)); then
    echo "the run did not buy chips and play on: $line" >&2
    exit 1
fi

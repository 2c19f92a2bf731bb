#!/usr/bin/env bash
# Under faults the server's books count reports as they came, and the rest of the balance is what it took from
# the device's word: the summary's figures add up to the balance, and the adjustment is not always 0.
set -euo pipefail
autoplay=$1

adjusted_runs=0
for machine in 62 65; do
    line=$("$autoplay" --machine "$machine" --spins 300 --seed "$machine" --faults)
    figure() { sed -n "s/.*\"$1\": \(-\{0,1\}[0-9]*\).*/\1/p" <<<"$line"; }
    start=$(figure start_balance) bet=$(figure bet) won=$(figure won)
    granted=$(figure granted) adjusted=$(figure adjusted) shown=$(figure shown_balance)
    if [[ -z $adjusted ]] || ((start + won + granted - bet + adjusted != shown)); then
        echo "machine $machine does not add up: $line" >&2
        exit 1
    fi
    ((adjusted != 0)) && adjusted_runs=$((adjusted_runs + 1))
done
((adjusted_runs > 0))

#!/usr/bin/env bash
# The same seed must give the same game, spin for spin, and another seed another one; with faults too, down to
# which reports the server heard before each cut.
set -euo pipefail
autoplay=$1

play() { "$autoplay" --machine 69 --spins 40 --seed "$1" --trace /dev/stdout | sed 's/"seconds": [^,]*//'; }
playWithFaults() { "$autoplay" --machine 85 --spins 2000 --seed 209 --faults | sed 's/"seconds": [^,]*//'; }

first=$(play 5)
again=$(play 5)
other=$(play 6)
diff <(echo "$first") <(echo "$again")
[[ $first != "$other" ]]
diff <(playWithFaults 2>/dev/null) <(playWithFaults 2>/dev/null)

#!/usr/bin/env bash
# soak.sh [-m "TYPE..."] [-s SEEDS] [-n SPINS] [-j JOBS] [-S "SEED..."] [-o DIR]: plays every machine with faults
# on fresh seeds, several at once, and reports for each machine the runs that stalled, lost a chip (the top bar,
# the player's record and the server disagree at the end), missed an asset or failed otherwise.
#
#   -m  game types; every machine that velmora-autoplay lists, by default
#   -s  seeds per machine, drawn fresh and printed (20); -S gives the seeds instead, to replay a run
#   -n  paid spins in each run (5000)
#   -j  runs at once (the number of cores)
#   -o  where each failed run leaves its report and its log (build/soak)
#
# It builds velmora-autoplay first, unless AUTOPLAY names a program to use instead.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source scripts/setup.sh
answer_help "$@"

machines='' seed_count=20 spins=5000 jobs=$(nproc) seeds='' out=build/soak
while getopts 'm:s:n:j:S:o:' option; do
    case $option in
        m) machines=$OPTARG ;;
        s) seed_count=$OPTARG ;;
        n) spins=$OPTARG ;;
        j) jobs=$OPTARG ;;
        S) seeds=$OPTARG ;;
        o) out=$OPTARG ;;
        *) sed -n '2,/^set /{/^set /d;s/^# \{0,1\}//;p}' "$0" >&2 && exit 2 ;;
    esac
done

if [[ -z ${AUTOPLAY:-} ]]; then
    source scripts/setup.sh
    install_missing_packages
    build release velmora-autoplay
    AUTOPLAY=build/bin/velmora-autoplay
fi
AUTOPLAY=$(readlink -f "$AUTOPLAY")
known=$("$AUTOPLAY" --list | tr '\n' ' ')
read -ra machines <<<"${machines:-$known}"
for machine in "${machines[@]}"; do
    [[ " $known" == *" $machine "* ]] || { echo "no machine has the game type $machine; known: $known" >&2 && exit 2; }
done
if [[ -z $seeds ]]; then
    seeds=$(od -An -N$((4 * seed_count)) -tu4 -w4 /dev/urandom | tr -d ' ' | tr '\n' ' ')
fi
read -ra seeds <<<"$seeds"
mkdir -p "$out"
out=$(readlink -f "$out")
rm -f "$out"/*.result

echo "machines: ${machines[*]}"
echo "seeds: ${seeds[*]}"
echo "$spins spins each, with faults, $jobs at once; replay one with"
echo "  $AUTOPLAY --machine TYPE --spins $spins --seed SEED --faults"

# One run: writes TYPE-SEED.result, a line "TYPE SEED VERDICT", and keeps the report and the log if it failed.
play() {
    local machine=$1 seed=$2 stem="$out/$1-$2" status=0 verdict=ok
    "$AUTOPLAY" --machine "$machine" --spins "$spins" --seed "$seed" --faults >"$stem.json" 2>"$stem.log" ||
        status=$?
    local report
    report=$(grep -m1 '^{' "$stem.json" || true)
    if grep -q '^stuck after' "$stem.log"; then
        verdict=stall
    elif [[ -z $report ]]; then
        verdict=crash
    elif ! jq -e '.shown_balance == .confirmed_balance and .confirmed_balance == .server_balance' \
        <<<"$report" >/dev/null; then
        verdict=lost_chips
    elif ! jq -e '.missing_assets == []' <<<"$report" >/dev/null; then
        verdict=missing_asset
    elif ((status != 0)); then
        verdict=crash
    fi
    [[ $verdict == ok ]] && rm -f "$stem.json" "$stem.log"
    echo "$machine $seed $verdict" >"$stem.result"
}
export -f play
export AUTOPLAY spins out

began=$SECONDS
for machine in "${machines[@]}"; do
    for seed in "${seeds[@]}"; do echo "$machine $seed"; done
done | xargs -P "$jobs" -n 2 bash -c 'play "$@"' play

cat "$out"/*.result | sort -n -k1,1 -k2,2 >"$out/results.txt"
echo
kinds=(stall lost_chips missing_asset crash)
printf '%-8s %5s' machine runs && printf ' %13s' "${kinds[@]}" && echo
for machine in "${machines[@]}"; do
    printf '%-8s %5d' "$machine" "$(grep -c "^$machine " "$out/results.txt")"
    for kind in "${kinds[@]}"; do printf ' %13d' "$(grep -c "^$machine .* $kind\$" "$out/results.txt")"; done
    echo
done
echo "$(wc -l <"$out/results.txt") runs of $spins spins in $(((SECONDS - began + 30) / 60)) min"
if grep -vq ' ok$' "$out/results.txt"; then
    echo "failed (report and log in $out):"
    grep -v ' ok$' "$out/results.txt" | sed 's/^/  /'
    exit 1
fi

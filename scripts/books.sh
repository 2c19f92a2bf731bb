#!/usr/bin/env bash
# books.sh [-r DIR] [-o DIR] [-j JOBS] [-n SPINS] [-s SEED]: writes docs/books.md, the books of every slot title:
# the exact and the simulated return of its base game's line pays, and autoplay runs at ratios 100 and 150.
#
#   -r  a folder of autoplay runs already made, T-R.json for game type T at ratio R (and T-R.hits), used as
#       they are; without it the runs are made, into -o
#   -o  where new runs go (build/books-runs); runs already there are kept
#   -j  runs at once (4)
#   -n  paid spins in each autoplay run (100000)
#   -s  the seed of every run and of the simulation (25)
#
# The same runs and seed give the same docs/books.md. Where an exact return is not within three standard errors
# of the simulated one, velmora-books simulates that title again over 25 times as many spins from another seed;
# the script fails if the exact return is not within three standard errors of that either. It builds
# velmora-books (and velmora-autoplay, to make runs) first, unless BOOKS and AUTOPLAY name programs to use instead.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source scripts/setup.sh
answer_help "$@"

runs='' out=build/books-runs jobs=4 spins=100000 seed=25
while getopts 'r:o:j:n:s:' option; do
    case $option in
        r) runs=$OPTARG ;;
        o) out=$OPTARG ;;
        j) jobs=$OPTARG ;;
        n) spins=$OPTARG ;;
        s) seed=$OPTARG ;;
        *) sed -n '2,/^set /{/^set /d;s/^# \{0,1\}//;p}' "$0" >&2 && exit 2 ;;
    esac
done

targets=()
[[ -n ${BOOKS:-} ]] || targets+=(velmora-books)
[[ -n $runs || -n ${AUTOPLAY:-} ]] || targets+=(velmora-autoplay)
if ((${#targets[@]})); then
    cmake --preset release --log-level=WARNING >/dev/null
    cmake --build build --target "${targets[@]}" -j "$jobs"
fi
BOOKS=$(readlink -f "${BOOKS:-build/bin/velmora-books}")

if [[ -z $runs ]]; then
    AUTOPLAY=$(readlink -f "${AUTOPLAY:-build/bin/velmora-autoplay}")
    mkdir -p "$out"
    runs=$out
    # One run: its JSON line, and the paid spins and hits counted from its trace, which is then dropped.
    run() {
        local machine=$1 ratio=$2 stem="$runs/$1-$2"
        [[ -s $stem.json ]] && return 0
        "$AUTOPLAY" --machine "$machine" --spins "$spins" --seed "$seed" --ratio "$ratio" --trace "$stem.trace" \
            >"$stem.json.part" 2>"$stem.err" || { echo "autoplay failed: $machine at $ratio, see $stem.err" >&2; return 1; }
        jq -r 'select(.mode == "base") | .line_win' "$stem.trace" |
            awk '{ paid++; if ($1 > 0) won++ } END { print paid + 0, won + 0 }' >"$stem.hits" ||
            { echo "counting the trace failed: $machine at $ratio" >&2; return 1; }
        rm "$stem.trace"
        mv "$stem.json.part" "$stem.json"
    }
    export -f run
    export AUTOPLAY runs spins seed
    for machine in $("$BOOKS" --list); do
        for ratio in 100 150; do echo "$machine $ratio"; done
    done | xargs -P "$jobs" -n 2 bash -c 'set -euo pipefail; run "$@"' _
fi

# The tables are written even when a simulation disagrees, which the table then shows; the script fails.
status=0
"$BOOKS" --runs "$runs" --seed "$seed" -j "$jobs" \
    --runs-note "$spins paid spins at each ratio, seed $seed" \
    >docs/books.md.part || status=$?
mv docs/books.md.part docs/books.md
echo "wrote docs/books.md"
exit "$status"

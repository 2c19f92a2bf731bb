#!/usr/bin/env bash
# speed.sh [-j JOBS] [-m "TYPE..."] [-n SPINS] [-S SEED] [-o DIR] [-c]: measures the speed and the memory of the
# whole catalogue in one run of one build, and prints one table (markdown) with the targets beside the figures.
#
#   -j  autoplays and memory runs at once (4); frames are always timed one scene at a time
#   -m  game types; every machine that velmora-autoplay lists, by default. A machine's frames are those of the
#       rounds it is dealt after the machines before it, so a shorter list may time other frames
#   -n  paid spins of each autoplay (5000), at steering ratio 150
#   -S  the autoplays' seed (1)
#   -o  where the raw JSON lines go (build/speed)
#   -c  also time a clean build of everything, art included, with an empty cache of its own, in a folder of
#       its own, on 8 jobs
#
# Spins a second and the build's minutes depend on what else the machine is doing, so the table gives the load
# (uptime) at the start and at the end. A frame's ratio to its floor, timed beside it, depends on it less, but
# it does: a busy machine slows the floor, which spreads over every core, more than the part of a frame that
# waits on one; so the frames are timed first, in one bench, scene after scene, with nothing else of this
# script running.
# It builds its programs first, unless BIN names a folder that holds them.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source scripts/setup.sh
answer_help "$@"

jobs=4 machines='' spins=5000 seed=1 out=build/speed clean_build=0
while getopts 'j:m:n:S:o:c' option; do
    case $option in
        j) jobs=$OPTARG ;;
        m) machines=$OPTARG ;;
        n) spins=$OPTARG ;;
        S) seed=$OPTARG ;;
        o) out=$OPTARG ;;
        c) clean_build=1 ;;
        *) sed -n '2,/^set /{/^set /d;s/^# \{0,1\}//;p}' "$0" >&2 && exit 2 ;;
    esac
done

# Targets; the frame's is a ratio to the floor, three blended full-screen quads timed beside it.
readonly FRAME_RATIO=1.5 CPU_MS=0.2 DRAW_CALLS=45 SPINS_A_SECOND=500 RESIDENT_MB=64 GROWTH_PERCENT=3
readonly BUILD_MINUTES=8

load() { uptime | sed 's/.*load average: *//'; }
started_load=$(load)

if [[ -z ${BIN:-} ]]; then
    source scripts/setup.sh
    install_missing_packages
    build release velmora-framebench velmora-autoplay velmora-membench >/dev/null
    BIN=build/bin
fi
BIN=$(readlink -f "$BIN")
known=$("$BIN/velmora-autoplay" --list | tr '\n' ' ')
read -ra machines <<<"${machines:-$known}"
for machine in "${machines[@]}"; do
    [[ " $known" == *" $machine "* ]] || { echo "no machine has the game type $machine; known: $known" >&2 && exit 2; }
done
mkdir -p "$out"
out=$(readlink -f "$out")
rm -f "$out"/*.json "$out"/*.log

# Poker has no autoplay figure of its own: it deals, it does not spin.
is_slot() { (($1 < 10000)); }
export BIN spins seed out

echo "frames: the lobby and ${#machines[@]} machines, one at a time" >&2
"$BIN/velmora-framebench" "${machines[@]}" >"$out/frames.json" 2>"$out/frames.log" ||
    echo "framebench failed; see $out/frames.log" >&2

echo "autoplays and memory, $jobs at once" >&2
autoplay() {
    # A run that failed gives no figure: its JSON line is kept aside.
    "$BIN/velmora-autoplay" --machine "$1" --spins "$spins" --seed "$seed" --ratio 150 >"$out/autoplay-$1.json" \
        2>"$out/autoplay-$1.log" || {
        mv "$out/autoplay-$1.json" "$out/autoplay-$1.failed.json"
        echo "autoplay of $1 failed; see $out/autoplay-$1.log" >&2
    }
}
memory() {
    "$BIN/velmora-membench" "$1" >"$out/memory-$1.json" 2>"$out/memory-$1.log" ||
        echo "membench of $1 failed; see $out/memory-$1.log" >&2
}
export -f autoplay memory
for machine in "${machines[@]}"; do
    is_slot "$machine" && echo "autoplay $machine"
    echo "memory $machine"
done | xargs -P "$jobs" -L 1 bash -c '"$@"' run

build_line=''
if ((clean_build)); then
    echo "clean build, 8 jobs" >&2
    folder=$(mktemp -d "${TMPDIR:-/tmp}/velmora-clean.XXXXXX")
    trap 'rm -rf "$folder"' EXIT
    build_load=$(load)
    began=$SECONDS
    if CCACHE_DIR="$folder/ccache" cmake --preset release -B "$folder/build" --log-level=WARNING >/dev/null &&
        CCACHE_DIR="$folder/ccache" cmake --build "$folder/build" -j8 >"$out/build.log" 2>&1; then
        build_line=$(printf '%.1f' "$(bc -l <<<"$((SECONDS - began)) / 60")")
    else
        build_line=failed
        echo "the clean build failed; see $out/build.log" >&2
    fi
    build_after=$(load)
    rm -rf "$folder"
fi

# The figures, by scene. A figure that misses its target is marked, and so is the row.
check() { [[ $(bc -l <<<"$1") == 1 ]] && echo "$2" || echo "$2 **missed**"; }
percent() { bc -l <<<"($2 - $1) / $1 * 100"; }
misses=0
row() {
    local scene=$1 machine=${2:-} frame floor cpu calls fill blended ratio rate='' resident='' growth=''
    local cells="| $scene | no figures | | | |"
    if read -r frame floor cpu calls fill blended < <(jq -r --arg scene "$scene" 'select(.scene == $scene) |
        [.frame_ms, .floor_ms, .cpu_ms, .draw_calls, .fill, .blended] | @tsv' "$out/frames.json"); then
        ratio=$(bc -l <<<"$frame / $floor")
        cells="| $scene | $(check "$ratio <= $FRAME_RATIO" "$(printf '%.2f' "$ratio")")"
        cells+=" | $(printf '%.2f / %.2f' "$frame" "$floor") | $(check "$cpu <= $CPU_MS" "$(printf '%.3f' "$cpu")")"
        cells+=" | $(check "$calls <= $DRAW_CALLS" "$calls") | $(printf '%.2f / %.2f' "$fill" "$blended")"
    fi
    if [[ -n $machine ]] && is_slot "$machine"; then
        rate=$(jq -r '.spins / .seconds' "$out/autoplay-$machine.json" 2>/dev/null) || rate=''
        [[ -n $rate ]] && rate=$(check "$rate >= $SPINS_A_SECOND" "$(printf '%.0f' "$rate")") || rate=failed
    fi
    if [[ -n $machine ]]; then
        local early late before after
        if read -r early late before after < <(jq -r '[.spin_1000, .spin_10000, .before_visits, .after_visits] |
            @tsv' "$out/memory-$machine.json" 2>/dev/null); then
            local most spinning visiting
            most=$(printf '%s\n' "$early" "$late" "$before" "$after" | sort -g | tail -1)
            spinning=$(percent "$early" "$late") visiting=$(percent "$before" "$after")
            resident=$(check "$most < $RESIDENT_MB" "$(printf '%.1f' "$most")")
            growth="$(check "$spinning < $GROWTH_PERCENT" "$(printf '%.1f' "$spinning")") | "
            growth+=$(check "$visiting < $GROWTH_PERCENT" "$(printf '%.1f' "$visiting")")
        else
            resident=failed growth=' | '
        fi
    else
        growth=' | '
    fi
    cells+=" | $rate | $resident | $growth |"
    [[ $cells == *missed* || $cells == *failed* || $cells == *'no figures'* ]] && misses=$((misses + 1))
    echo "$cells"
}

finished_load=$(load)
echo
echo "Load (1, 5, 15 min): $started_load at the start, $finished_load at the end; $(nproc) cores."
echo "$spins spins a run at ratio 150, seed $seed. Frames at 960x640, offscreen, medians over 6 s of game time."
echo
echo "| scene | frame / floor | frame / floor ms | cpu ms | draw calls | fill / blended | spins a s | MB" \
    "| growth spinning % | growth visiting % |"
echo "|---|---|---|---|---|---|---|---|---|---|"
echo "| *target* | *$FRAME_RATIO* | | *$CPU_MS* | *$DRAW_CALLS* | | *$SPINS_A_SECOND* | *< $RESIDENT_MB* |" \
    "*< $GROWTH_PERCENT* | *< $GROWTH_PERCENT* |"
row lobby
for machine in "${machines[@]}"; do row "machine $machine" "$machine"; done
echo
echo "MB is the highest resident memory of a windowless game and its server; it grows while spinning from spin"
echo "1,000 to 10,000, and while visiting over 50 more visits to the machine."
if [[ -n $build_line ]]; then
    echo
    build_cell=failed
    [[ $build_line == failed ]] || build_cell=$(check "$build_line < $BUILD_MINUTES" "$build_line")
    echo "Clean build with art, empty cache, 8 jobs: $build_cell min (target $BUILD_MINUTES);" \
        "load $build_load before, $build_after after."
    [[ $build_cell == *missed* || $build_cell == failed ]] && misses=$((misses + 1))
fi
echo
((misses == 0)) && echo "Every figure meets its target." || echo "$misses rows miss a target."

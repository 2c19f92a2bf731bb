#!/usr/bin/env bash
# Each way that the game cannot start ends at once, with one line on the error stream and a failing status.
set -uo pipefail
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

refuses() {
    local expected=$1
    shift
    local output status
    output=$(timeout 20 "$@" 2>&1 >/dev/null | grep -v '^ALSA')
    status=${PIPESTATUS[0]}
    [[ $status -ne 0 && $status -ne 124 && $(wc -l <<<"$output") -eq 1 && $output == *"$expected"* ]] && return
    echo "FAILED: $* gave status $status and: $output"
    exit 1
}

without_display=(env -u DISPLAY -u WAYLAND_DISPLAY)
refuses "no display" "${without_display[@]}" -u SDL_VIDEODRIVER "$game" --data "$data"
# An empty setting names no driver; it must not leave the game running with nowhere to draw.
refuses "no display" "${without_display[@]}" SDL_VIDEODRIVER= "$game" --data "$data"
refuses "--bogus" "$game" --bogus
refuses "WIDTHxHEIGHT" "$game" --size 12
refuses "--web" "$game" --server 127.0.0.1:1

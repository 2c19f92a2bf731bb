#!/usr/bin/env bash
# run.sh [--build-only | GAME OPTION...]: installs what is missing, builds the game and starts it, with the
# arguments given to the game. --build-only builds every program and stops.
set -euo pipefail
root=$(dirname "$(readlink -f "$0")")
source "$root/scripts/setup.sh"

if [[ ${1:-} == --help || ${1:-} == -h ]]; then
    print_usage
    game=$root/build/bin/velmora
    if [[ -x $game ]]; then
        echo && echo "The game's options:" && exec "$game" --help
    fi
    echo "The game's own options are listed here once it is built (./run.sh --build-only)."
    exit
fi

if [[ ${1:-} == --build-only ]]; then
    cd "$root"
    install_missing_packages
    build release
    exit
fi

# Said before anything is installed or built, which takes minutes the first time.
if [[ -z ${DISPLAY:-}${WAYLAND_DISPLAY:-}${SDL_VIDEODRIVER:-} ]] && ! [[ " $* " =~ " "(--help|-h)" " ]]; then
    echo "There is no display to show the game on: DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are all unset." >&2
    echo "./run.sh --build-only builds everything and ./test.sh runs the tests without one." >&2
    exit 1
fi

(cd "$root" && install_missing_packages && build release velmora)
exec "$root/build/bin/velmora" "$@"

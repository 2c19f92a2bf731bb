#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game (try --help);
# --build-only builds every program and stops.
set -euo pipefail
root=$(dirname "$(readlink -f "$0")")
source "$root/scripts/setup.sh"

if [[ ${1:-} == --build-only ]]; then
    cd "$root"
    install_missing_packages
    build release
    exit
fi

(cd "$root" && install_missing_packages && build release velmora)
exec "$root/build/bin/velmora" "$@"

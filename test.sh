#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the tests; needs no display or sound card.
# Arguments go to CTest (say, -L engine). PRESET=asan or PRESET=tsan picks a sanitizer build.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
source scripts/setup.sh
answer_help "$@"

preset=${PRESET:-release}
install_missing_packages
build "$preset"
ctest --preset "$preset" --parallel "$(nproc)" "$@"

#!/usr/bin/env bash
# tidy.sh [FOLDER...]: runs the checks of .clang-tidy over the game, the server and the tools.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source scripts/setup.sh
answer_help "$@"

install_missing_packages
# Configured but never built, so that GCC's precompiled header is not there for clang to trip over.
cmake --preset release -B build-tidy --log-level=WARNING >/dev/null
(($#)) || set -- src server tools

# clang 14 can't compile all of C++20. It checks the rest of such a file, so only its findings are kept.
find "$@" -name '*.cpp' -print0 |
    { xargs -0 -n 4 -P "$(nproc)" clang-tidy -p build-tidy --quiet --extra-arg=-w --extra-arg=-ferror-limit=0 2>/dev/null || true; } |
    { grep ': warning: ' || true; } | sort -u | tee build-tidy/findings.txt
[[ ! -s build-tidy/findings.txt ]]

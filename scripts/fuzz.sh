#!/usr/bin/env bash
# fuzz.sh [SECONDS [TARGET...]]: searches for inputs that break the targets of tests/fuzz/targets; five minutes
# each, by default. A find is saved in build-fuzz/finds/: `build-fuzz/bin/velmora-fuzz TARGET FILE` runs it again,
# and once it is mended, `xxd -p -c0 FILE` gives the line for tests/fuzz/cases/TARGET.txt.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source scripts/setup.sh
answer_help "$@"

install_missing_packages
build fuzz velmora-fuzz
seconds=${1:-300}
for target in $( (($# > 1)) && echo "${@:2}" || build-fuzz/bin/velmora-fuzz); do
    mkdir -p "build-fuzz/corpus/$target" build-fuzz/finds
    build-fuzz/bin/velmora-fuzz "$target" "build-fuzz/corpus/$target" -max_total_time="$seconds" -max_len=4096 \
        -timeout=20 -artifact_prefix="build-fuzz/finds/$target-" -verbosity=0 -print_final_stats=1
done

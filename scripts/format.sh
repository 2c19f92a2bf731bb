#!/usr/bin/env bash
# format.sh [--check]: formats every C++ file; with --check, only reports those that need it.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source scripts/setup.sh
answer_help "$@"

mode=(-i)
case ${1:-} in
    '') ;;
    --check) mode=(--dry-run --Werror) ;;
    *) echo "format.sh: unknown argument $1; --help says what it takes" >&2 && exit 2 ;;
esac
find catalogue src server tools tests bench \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 -n 32 -P "$(nproc)" clang-format "${mode[@]}"

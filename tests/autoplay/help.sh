#!/usr/bin/env bash
# Every program and script answers --help at once with what it takes, and starts, installs, builds or formats
# nothing; and each program that plays a machine names the game type that no machine has.
set -euo pipefail
bin=$(readlink -f "$1") source=$(readlink -f "$2")
shopt -s nullglob
shims=$(mktemp -d)
trap 'rm -rf "$shims"' EXIT
for tool in apt-get sudo dpkg-query cmake ctest clang-format clang-tidy make ninja; do
    printf '#!/bin/sh\ntouch "%s/ran-%s"\n' "$shims" "$tool" >"$shims/$tool"
    chmod +x "$shims/$tool"
done

failed=0
check() {
    local name=$1 output status=0
    shift
    output=$(cd "$shims" && PATH="$shims:$PATH" timeout 20 "$@" --help 2>&1) || status=$?
    local ran=("$shims"/ran-*)
    if ((status != 0)) || [[ -z $output ]] || ((${#ran[@]})); then
        echo "$name --help: status $status, ran: ${ran[*]##*/ran-}, said: ${output:0:200}" >&2
        failed=1
    fi
    rm -f "$shims"/ran-*
}

for program in "$bin"/velmora*; do
    [[ -x $program ]] && check "${program##*/}" "$program"
done
# From a copy, so that a script that does its work after all harms no checkout.
tree=$shims/tree
mkdir "$tree"
cp -r "$source"/{run.sh,test.sh,packages.txt,.ci,scripts} "$tree"
for script in "$tree"/run.sh "$tree"/test.sh "$tree"/.ci/run "$tree"/scripts/*.sh; do
    check "${script#"$tree"/}" bash "$script"
done

for program in velmora-autoplay velmora-framebench velmora-membench; do
    [[ -x $bin/$program ]] || continue
    arguments=(999)
    [[ $program == velmora-autoplay ]] && arguments=(--machine 999)
    said=$("$bin/$program" "${arguments[@]}" 2>&1) && status=0 || status=$?
    if ((status == 0)) || [[ $said != *"no machine has the game type 999"* ]]; then
        echo "$program ${arguments[*]}: status $status, said: $said" >&2
        failed=1
    fi
done
exit $failed

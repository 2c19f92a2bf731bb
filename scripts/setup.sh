# Sourced by run.sh, test.sh and the scripts: installs missing packages, builds a preset, and answers --help.

# The leading comment of the script that runs.
print_usage() { sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0"; }

# answer_help "$@": when an argument is --help or -h, prints the usage and ends the script, before anything is
# installed or built.
answer_help() {
    local argument
    for argument; do
        [[ $argument == --help || $argument == -h ]] || continue
        print_usage
        exit 0
    done
}

install_missing_packages() {
    local package missing=() as_root=()
    while read -r package; do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done < <(grep -Ev '^(#|$)' packages.txt)
    ((${#missing[@]})) || return 0

    echo "Installing missing Debian packages: ${missing[*]}"
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "That needs root: run this as root, or install sudo and let this user use it." >&2
            return 1
        fi
        echo "That needs root, so it goes through sudo."
        as_root=(sudo)
    fi
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    cmake --preset "$preset" --log-level=WARNING >/dev/null
    cmake --build --preset "$preset" ${1:+--target "$@"}
}

# Run rather than sourced, it only says what it is.
if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
    sed -n '1s/^# //p' "$0"
fi

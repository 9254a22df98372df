# Shared by the commands in this folder. Source it; it moves to the top of the project.
set -euo pipefail
caller_folder=$PWD
cd "$(dirname "${BASH_SOURCE[0]}")/.."
project=$PWD

is_debian_12() {
    [ -r /etc/os-release ] && (. /etc/os-release && [ "${ID:-}:${VERSION_ID:-}" = debian:12 ])
}

is_present() {
    local package=$1 probe=$2 name=${2#*:}
    if is_debian_12; then
        [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ]
        return
    fi
    case $probe in
        program:*) command -v "$name" >/dev/null ;;
        module:*) pkg-config --exists "$name" 2>/dev/null ;;
        header:*) echo "#include <$name>" | c++ -std=c++20 -x c++ -E - >/dev/null 2>&1 ;;
        font:*) [ -n "$(find /usr/share/fonts /usr/local/share/fonts -name "$name*" 2>/dev/null)" ] ;;
    esac
}

# need GROUP...: installs the missing packages of those groups of packages.txt.
need() {
    local missing=() package group probe
    while read -r package group probe; do
        [[ $package == [a-z]* && " $* " == *" $group "* ]] || continue
        is_present "$package" "$probe" || missing+=("$package")
    done <scripts/packages.txt
    [ ${#missing[@]} -gt 0 ] || return 0

    local as_root=()
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    if ! is_debian_12 || ! command -v "${as_root[0]:-apt-get}" >/dev/null; then
        echo "These are missing (by their Debian 12 names); install them and try again: ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}" >&2
    "${as_root[@]}" apt-get update -qq >&2
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET [TARGET...]
build() {
    local preset=$1
    shift
    [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" --log-level=WARNING >&2
    cmake --build --preset "$preset" ${1:+--target "$@"} >&2
}

sources() {
    find src tools tests \( -name '*.h' -o -name '*.cpp' \) | sort
}

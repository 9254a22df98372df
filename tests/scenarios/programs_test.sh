#!/usr/bin/env bash
# Starts the programs with bad options, settings and data. usage: programs_test.sh FOLDER_OF_THE_PROGRAMS
set -euo pipefail
game=$1/breakaway
drive=$1/breakaway-drive
data=$(dirname "$0")/../../data
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER XDG_RUNTIME_DIR

# expect STATUS PATTERN COMMAND...: STATUS is ok or fails, and the pattern must be in what it prints.
expect() {
    local status=ok output
    output=$("${@:3}" 2>&1 <<<'until Play') || status=fails
    if [ $status != "$1" ] || ! grep -qE -- "$2" <<<"$output"; then
        printf 'FAILED: %s\nexpected: %s, "%s"\ngot: %s, "%s"\n' "${*:3}" "$1" "$2" $status "$output" >&2
        exit 1
    fi
}

expect ok '^Breakaway Dash [0-9.]+$' "$game" --version
expect ok '--profile' "$game" --help
expect fails '--fulscreen' "$game" --fulscreen
expect fails 'no window can be opened' "$game" --profile "$scratch/a"
expect fails 'OpenGL ES 3' env SDL_VIDEODRIVER=dummy "$game" --profile "$scratch/a"
expect fails 'tomorrow' "$drive" --profile "$scratch/a" --now tomorrow
expect fails 'size' "$drive" --profile "$scratch/a" --size 540

expect ok '"ok":true' env HOME="$scratch/home" XDG_DATA_HOME= XDG_CONFIG_HOME= XDG_CACHE_HOME= "$drive"
test -s "$scratch/home/.local/share/breakaway-dash/player.db"

mkdir "$scratch/b"
echo 'not a record at all, and long enough to be looked at' >"$scratch/b/player.db"
expect ok 'set aside as .*player.db.damaged' "$drive" --profile "$scratch/b"
printf 'ads:\n  banner: often\n' >"$scratch/b/settings.yaml"
expect fails "settings.yaml:2: .*ads.banner" "$drive" --profile "$scratch/b"
for setting in 'phone: {dpi: 0}' 'phone: {dpi: -1.5}' "cloud: {address: 'not a url'}" "cloud: {address: 'ftp://x'}"; do
    printf '# mine\n%s\n' "$setting" >"$scratch/b/settings.yaml"
    expect fails "settings.yaml:2: .*${setting%%:*}\\.(dpi|address)" "$drive" --profile "$scratch/b"
done
printf 'cloud: {address: "https://promotions.example"}\n' >"$scratch/b/settings.yaml"
expect ok '"ok":true' "$drive" --profile "$scratch/b"
rm "$scratch/b/settings.yaml" && mkdir "$scratch/b/settings.yaml"
expect fails 'settings.yaml: this is a folder' "$drive" --profile "$scratch/b"

cp -r "$data" "$scratch/data"
echo noise >"$scratch/data/sounds/jump.ogg"
expect fails 'yaml:[0-9]+: .*jump.ogg' "$drive" --profile "$scratch/c" --data "$scratch/data"
rm "$scratch/data/sprites/logo.svg"
expect fails 'Loader.yaml:[0-9]+: .*logo' "$drive" --profile "$scratch/c" --data "$scratch/data"

# A vehicle whose model is made only when it is chosen is still checked at start.
cp -r "$data" "$scratch/data2"
sed -i 's|vehicleResourcesPath: vehicles/buggy|vehicleResourcesPath: vehicles/bugy|' "$scratch/data2/assets/Purchases Manager.yaml"
expect fails 'Purchases Manager.yaml:25: .*vehicles/bugy' "$drive" --profile "$scratch/d" --data "$scratch/data2"

#!/usr/bin/env bash
# Installs the game into a scratch folder as a desktop would have it, and checks what software centres and
# distributions read: the desktop entry, the AppStream metadata and the manual, which must tell the options that
# --help tells. usage: package_test.sh BUILD_FOLDER
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$scratch" >/dev/null
share=$scratch/share
for file in bin/breakaway share/applications/breakaway-dash.desktop share/icons/hicolor/scalable/apps/breakaway-dash.svg \
    share/metainfo/com.example.breakawaydash.metainfo.xml share/man/man6/breakaway.6 share/breakaway-dash/texts/en.po; do
    [ -f "$scratch/$file" ] || fail "the install lacks $file"
done

desktop-file-validate "$share/applications/breakaway-dash.desktop"
appstreamcli validate --no-net --pedantic "$share/metainfo/com.example.breakawaydash.metainfo.xml"

manual=$share/man/man6/breakaway.6
warnings=$(MANWIDTH=120 man --warnings -l -Tutf8 "$manual" 2>&1 >/dev/null) || fail "man can't read the manual"
[ -z "$warnings" ] || fail "the manual: $warnings"
shown=$(MANWIDTH=120 man -l "$manual" 2>/dev/null)

version=$("$scratch/bin/breakaway" --version)
grep -qF "\"$version\"" "$manual" || fail "the manual is not of $version"
grep -qF "<release version=\"${version##* }\"" "$share/metainfo/com.example.breakawaydash.metainfo.xml" ||
    fail "the AppStream metadata has no release $version"

# Each option of --help, as "-h, --help" or "--profile DIR" with its description, stands in the manual, and the
# manual tells of no other.
help=$("$scratch/bin/breakaway" --help)
told=0
while IFS= read -r line; do
    [[ $line =~ ^\ \ (-[^ ]+)(\ [A-Z]+)?\ {2,}(.+)$ ]] || continue
    names=${BASH_REMATCH[1]//,/, }${BASH_REMATCH[2]}
    grep -qE -- "^ +$names\$" <<<"$shown" || fail "the manual lacks the option $names"
    grep -qF -- "${BASH_REMATCH[3]}" <<<"$shown" || fail "the manual doesn't say of $names: ${BASH_REMATCH[3]}"
    told=$((told + 1))
done <<<"$help"
listed=$(sed -n '/^OPTIONS/,/^[A-Z]/p' <<<"$shown" | grep -cE '^ +-')
[ "$told" -gt 0 ] && [ "$listed" = "$told" ] || fail "--help tells of $told options and the manual of $listed"
echo "The install has a valid desktop entry, AppStream metadata and a manual of the $told options of --help."

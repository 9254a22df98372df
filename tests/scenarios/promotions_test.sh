#!/usr/bin/env bash
# scripts/promotions starts a server with the sample that anyone may read and only the master key writes, says how to
# reach it on its last line, and `stop` ends that server and its database alone.
set -euo pipefail
trap 'echo "promotions_test.sh: line $LINENO failed" >&2' ERR
promotions=$(dirname "$0")/../../scripts/promotions
scratch=$(mktemp -d)
sleep 600 >/dev/null 2>&1 &
bystander=$!
trap '"$promotions" stop --folder "$scratch/a"; kill "$bystander" 2>/dev/null || true; rm -rf "$scratch"' EXIT

last=$("$promotions" start --folder "$scratch/a" --port 0 | tail -n 1)
pattern='^cloud: \{address: "(http://127\.0\.0\.1:[0-9]+/parse)", applicationId: "breakaway-dash"\}$'
[[ $last =~ $pattern ]]
api=${BASH_REMATCH[1]}

id=(-H "X-Parse-Application-Id: breakaway-dash")
json=(-H "Content-Type: application/json")
titles=$(curl -sf "${id[@]}" "$api/classes/SampleTitles")
[[ $titles == *'"title":"Mole Mogul"'* ]]
icon=$(grep -o 'http://[^"]*_icon\.png' <<<"$titles" | head -n 1)
[[ $(curl -sf "$icon" | head -c 4) == *PNG ]]

[[ $(curl -s "${id[@]}" "${json[@]}" -X POST "$api/classes/CrossPromotion" -d '{"tag": "x"}') == *'"code":119'* ]]
[[ $(curl -s "${id[@]}" -H "Content-Type: image/png" -X POST "$api/files/a.png" --data-binary x) == *'upload by public'* ]]
key=(-H "X-Parse-Master-Key: $(cat "$scratch/a/master-key")")
curl -sf "${id[@]}" "${key[@]}" "${json[@]}" -X POST "$api/classes/CrossPromotion" -d '{"tag": "x"}' >/dev/null

# A process that has since taken a server's number is left alone.
cluster=$(sed -n 's/^cluster=//p' "$scratch/a/state")
mkdir "$scratch/a/2" && echo "$bystander" >"$scratch/a/2/pid"
"$promotions" stop --folder "$scratch/a"
if curl -s "$api/health" >/dev/null || [ -e "$cluster" ]; then exit 1; fi
kill -0 "$bystander"

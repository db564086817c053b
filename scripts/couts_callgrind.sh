#!/usr/bin/env bash
# Counts the instructions of runs under callgrind: each data file under each vok executable,
# one line a file (its name, then one count a vok, then each count over the first vok's).
#
#   bash scripts/couts_callgrind.sh VOK [VOK ...] -- DATA.vok [...]
#
# Each run is made in a temporary folder with the vok's note style files beside it.
set -euo pipefail
voks=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do voks+=("$(realpath "$1")"); shift; done
[ $# -gt 0 ] && shift
[ ${#voks[@]} -gt 0 ] && [ $# -gt 0 ] || { echo "usage: $0 VOK [VOK ...] -- DATA.vok [...]" >&2; exit 2; }
for f in "$@"; do
  ligne="$(basename "$f" .vok)"
  comptes=()
  for v in "${voks[@]}"; do
    d=$(mktemp -d)
    cp "$f" "$d/"
    find "$(dirname "$v")" -maxdepth 1 \( -name '*.css' -o -name '*.js' -o -name '*.svg' \) -exec cp {} "$d/" \;
    (cd "$d" && valgrind --tool=callgrind --callgrind-out-file=cg.out "$v" "$(basename "$f")" > /dev/null 2> cg.err) || true
    comptes+=("$(grep -o 'refs: *[0-9,]*' "$d/cg.err" | tr -dc 0-9)")
    rm -rf "$d"
  done
  for c in "${comptes[@]}"; do ligne="$ligne $c"; done
  for c in "${comptes[@]:1}"; do ligne="$ligne $(awk -v a="$c" -v b="${comptes[0]}" 'BEGIN { printf "%.3f", a / b }')"; done
  echo "$ligne"
done

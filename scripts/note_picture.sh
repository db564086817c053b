#!/usr/bin/env bash
# Remakes docs/note_justification.png, the picture of a calculation note that README.md
# shows: runs examples/justification.vok with the Release build (scripts/demo.sh), then
# takes a screenshot of the top of its HTML note in headless Chromium, with a new empty
# profile that is removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh scripts/packages/tools/picture.txt
bash scripts/demo.sh examples/justification.vok >/dev/null
profil=$(mktemp -d)
trap 'rm -rf "$profil"' EXIT
chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync \
  --user-data-dir="$profil" --hide-scrollbars --window-size=1000,820 \
  --screenshot="$PWD/docs/note_justification.png" \
  "file://$PWD/build/demo/run/justification.html" 2>/dev/null
echo "docs/note_justification.png remade"

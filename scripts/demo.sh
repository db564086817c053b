#!/usr/bin/env bash
# Builds vok (Release, build/release/src/app/vok) and runs it on a data file, by default
# examples/justification.vok, a verification that passes. The notes, error file, trace and
# drawing folder are written beside the data file's copy in build/demo/run/; the last line
# names the HTML note to open.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh scripts/packages/build.txt
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOK_TESTS=OFF >/dev/null
cmake --build build/release --target vok
data=${1:-examples/justification.vok}
nom=$(basename "$data")
mkdir -p build/demo/run
cp "$data" build/demo/run/
cd build/demo/run
status=0
../../release/src/app/vok "$nom" || status=$?
echo "vok ended with status $status; files in build/demo/run/"
echo "Open build/demo/run/${nom%.*}.html in a web browser (text note: build/demo/run/${nom%.*}.txt)"
exit "$status"

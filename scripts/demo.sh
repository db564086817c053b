#!/usr/bin/env bash
# Builds vok (Release) and runs it on a data file, by default examples/calc.vok.
# The notes, error file, trace and drawing folder are written beside the data file's copy
# in build/demo/run/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh scripts/packages/build.txt
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOK_TESTS=OFF >/dev/null
cmake --build build/release --target vok
data=${1:-examples/calc.vok}
mkdir -p build/demo/run
cp "$data" build/demo/run/
cd build/demo/run
status=0
../../release/src/app/vok "$(basename "$data")" || status=$?
echo "vok ended with status $status; files in build/demo/run/"
exit "$status"

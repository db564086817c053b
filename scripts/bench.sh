#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs each of them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh scripts/packages/build.txt
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOK_TESTS=OFF -DVOK_BENCH=ON >/dev/null
cmake --build build/bench
for program in build/bench/bench/bench_*; do
  [ -x "$program" ] && "$program"
done

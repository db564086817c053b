#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs each of them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh g++ cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOK_TESTS=OFF -DVOK_BENCH=ON >/dev/null
cmake --build build/bench
for program in build/bench/bench/bench_*; do
  [ -x "$program" ] && "$program"
done

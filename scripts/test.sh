#!/usr/bin/env bash
# Builds the test build (Debug, AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh scripts/packages/*.txt
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVOK_SANITIZE=ON -DVOK_WERROR=ON \
  -DVOK_TESTS=ON >/dev/null
cmake --build build/test
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
# Each test program runs in shards, one ctest entry a shard: the count of the tests they ran.
echo "$(grep -c '^\[       OK \]' build/test/Testing/Temporary/LastTest.log) tests of the test programs passed"

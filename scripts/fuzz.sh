#!/usr/bin/env bash
# Builds the libFuzzer targets (Clang, AddressSanitizer, UndefinedBehaviorSanitizer) and runs
# each for the given time in seconds (default 600) on all but one core (VOK_FUZZ_JOBS sets
# the number of workers).
#
#   bash scripts/fuzz.sh [seconds]
#
# The seeds (fuzz/corpus/, fuzz/regressions/, examples/) are only read: the new corpus
# entries go to build/fuzz/corpus/<target>/, the inputs that crashed, hung (more than 5 s)
# or leaked to build/fuzz/findings/<target>/, the log to build/fuzz/<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
secondes=${1:-600}
coeurs=$(nproc)
travailleurs=${VOK_FUZZ_JOBS:-$((coeurs > 1 ? coeurs - 1 : 1))}

bash scripts/deps.sh scripts/packages/build.txt fuzz/packages.txt
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOK_FUZZ=ON \
  -DVOK_TESTS=OFF >/dev/null
cmake --build build/fuzz --target fuzz_lecteur fuzz_run

# A small quarantine keeps AddressSanitizer from touching fresh memory on every input (twice
# the executions per second); the fuzzers' temporary files go to memory when it can.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16}
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

for cible in fuzz_lecteur fuzz_run; do
  nouveaux=build/fuzz/corpus/$cible
  trouvailles=build/fuzz/findings/$cible
  mkdir -p "$nouveaux" "$trouvailles"
  echo "== $cible: $secondes s on $travailleurs workers"
  "build/fuzz/fuzz/$cible" "$nouveaux" fuzz/corpus fuzz/regressions examples -dict=fuzz/vok.dict \
    -fork="$travailleurs" -max_total_time="$secondes" -timeout=5 -rss_limit_mb=2048 -max_len=8192 \
    -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -artifact_prefix="$trouvailles/" \
    >"build/fuzz/$cible.log" 2>&1 || true
  grep -E "^#[0-9]+: cov:|INFO: exiting|DONE" "build/fuzz/$cible.log" | tail -2
  echo "   corpus: $(ls "$nouveaux" | wc -l) new entries; findings: $(ls "$trouvailles" | wc -l) in $trouvailles"
done

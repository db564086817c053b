#!/usr/bin/env bash
# Builds the libFuzzer targets (Clang, AddressSanitizer, UndefinedBehaviorSanitizer) and runs
# each for the given time in seconds (default 600) on all but one core (VOK_FUZZ_JOBS sets
# the number of workers).
#
#   bash scripts/fuzz.sh [seconds]
#   bash scripts/fuzz.sh --build    builds the targets only
#   bash scripts/fuzz.sh --smoke    CI's short run: builds, then runs each target once over
#                                   every seed and a fixed number of mutations (fixed random
#                                   seed), in one process; fails on the first crash, leak or
#                                   input slower than the timeout
#
# The seeds (fuzz/corpus/, fuzz/regressions/, examples/) are only read: the new corpus
# entries go to build/fuzz/corpus/<target>/, the inputs that crashed, hung (more than 5 s)
# or leaked to build/fuzz/findings/<target>/, the log to build/fuzz/<target>.log (for the
# smoke run: build/fuzz/smoke/<target>/ and build/fuzz/<target>-smoke.log).
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-600}
cibles=(fuzz_lecteur fuzz_run)
graines=(fuzz/corpus fuzz/regressions examples)

bash scripts/deps.sh scripts/packages/build.txt fuzz/packages.txt
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVOK_FUZZ=ON \
  -DVOK_TESTS=OFF >/dev/null
cmake --build build/fuzz --target "${cibles[@]}"
if [ "$mode" = --build ]; then exit 0; fi

# A small quarantine keeps AddressSanitizer from touching fresh memory on every input (twice
# the executions per second); the fuzzers' temporary files go to memory when it can.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16}
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

if [ "$mode" = --smoke ]; then
  # The timeout is generous: CI's machine may be loaded, and a slow moment is no finding.
  for cible in "${cibles[@]}"; do
    dossier=build/fuzz/smoke/$cible
    rm -rf "$dossier"
    mkdir -p "$dossier/corpus"
    debut=$SECONDS
    if "build/fuzz/fuzz/$cible" "$dossier/corpus" "${graines[@]}" -dict=fuzz/vok.dict -seed=1 \
      -runs=1000 -max_total_time=60 -timeout=30 -rss_limit_mb=2048 -max_len=8192 \
      -artifact_prefix="$dossier/" >"build/fuzz/$cible-smoke.log" 2>&1; then
      echo "== $cible: smoke run clean in $((SECONDS - debut)) s" \
        "($(grep -oE '^#[0-9]+' "build/fuzz/$cible-smoke.log" | tail -1 | tr -d '#') executions)"
    else
      echo "== $cible: smoke run FAILED; the end of build/fuzz/$cible-smoke.log:"
      tail -40 "build/fuzz/$cible-smoke.log"
      exit 1
    fi
  done
  exit 0
fi

secondes=$mode
coeurs=$(nproc)
travailleurs=${VOK_FUZZ_JOBS:-$((coeurs > 1 ? coeurs - 1 : 1))}
for cible in "${cibles[@]}"; do
  nouveaux=build/fuzz/corpus/$cible
  trouvailles=build/fuzz/findings/$cible
  mkdir -p "$nouveaux" "$trouvailles"
  echo "== $cible: $secondes s on $travailleurs workers"
  "build/fuzz/fuzz/$cible" "$nouveaux" "${graines[@]}" -dict=fuzz/vok.dict \
    -fork="$travailleurs" -max_total_time="$secondes" -timeout=5 -rss_limit_mb=2048 -max_len=8192 \
    -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -artifact_prefix="$trouvailles/" \
    >"build/fuzz/$cible.log" 2>&1 || true
  grep -E "^#[0-9]+: cov:|INFO: exiting|DONE" "build/fuzz/$cible.log" | tail -2
  echo "   corpus: $(ls "$nouveaux" | wc -l) new entries; findings: $(ls "$trouvailles" | wc -l) in $trouvailles"
done

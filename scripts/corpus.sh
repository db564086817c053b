#!/usr/bin/env bash
# Seeds the fuzzers with the data files of the whole-run tests: runs the run tests of the
# test build (tests/runs) with VOK_ECHANTILLONS set, so that the test support copies every
# data file it runs, then replaces the seeds fuzz/corpus/run_*.vok by those files, less the
# ones already among the other seeds, the regressions or the examples (same bytes) and the
# ones longer than the fuzzers' inputs (8192 bytes, -max_len of scripts/fuzz.sh) and the
# ones whose run under the sanitizers takes more than a second of CPU (the fuzzers would
# spend their time on them, and the replay test runs every seed).
#
#   bash scripts/corpus.sh
#
# The test build must exist (bash scripts/test.sh builds it).
set -euo pipefail
cd "$(dirname "$0")/.."
racine=$(pwd)
cmake --build build/test --target test_runs vok >/dev/null

echantillons=$(mktemp -d)
trap 'rm -rf "$echantillons"' EXIT
# The run tests in one shard per core; the replay of the seeds runs nothing through vok.
morceaux=$(nproc)
for ((i = 0; i < morceaux; i++)); do
  VOK_ECHANTILLONS=$echantillons GTEST_TOTAL_SHARDS=$morceaux GTEST_SHARD_INDEX=$i \
    build/test/tests/runs/test_runs --gtest_filter='-rejeu_fuzz.*' >"$echantillons/.journal$i" 2>&1 &
done
echec=0
for ((i = 0; i < morceaux; i++)); do wait -n || echec=1; done
if [ "$echec" -ne 0 ]; then
  echo "the run tests failed: the seeds are left as they were" >&2
  exit 1
fi

rm -f fuzz/corpus/run_*.vok
declare -A connus
for fichier in fuzz/corpus/* fuzz/regressions/* examples/*.vok; do
  [ -f "$fichier" ] && connus[$(sha1sum <"$fichier" | cut -c1-40)]=1
done
for fichier in "$echantillons"/*.vok; do
  [ "$(stat -c %s "$fichier")" -le 8192 ] || continue
  empreinte=$(sha1sum <"$fichier" | cut -c1-40)
  [ -n "${connus[$empreinte]:-}" ] && continue
  connus[$empreinte]=1
  essai=$(mktemp -d)
  cp "$fichier" "$essai/essai.vok"
  TIMEFORMAT="%U %S"
  duree=$( { time (cd "$essai" && "$racine/build/test/src/app/vok" essai.vok >/dev/null 2>&1 || true); } 2>&1 | tail -1)
  rm -rf "$essai"
  awk -v d="$duree" 'BEGIN { split(d, t, " "); exit !(t[1] + t[2] <= 1.0) }' || continue
  cp "$fichier" "fuzz/corpus/run_$(basename "$fichier")"
done
echo "fuzz/corpus: $(ls fuzz/corpus/run_*.vok | wc -l) seeds from the run tests, $(ls fuzz/corpus | wc -l) in all"

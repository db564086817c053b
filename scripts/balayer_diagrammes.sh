#!/usr/bin/env bash
# The sweep of interaction diagrams near their fixed moment's capacity: builds the exact
# reference tool (build/outils, a Release build with the tests: `vok_reference_diagrammes`),
# checks it (`--verifier-connues`: hand calculations and known slices), writes the cases
# into FOLDER unless it holds them already (scripts/generer_diagrammes.py: about 370 data
# files with their references, some 20 minutes on three cores), then compares each vok
# executable with the references (scripts/comparer_diagrammes.py, seconds), one set of
# tables each, written also to FOLDER/comparaison_N.txt and the lines of the cases to
# FOLDER/detail_N.tsv.
#
#   bash scripts/balayer_diagrammes.sh [-j JOBS] FOLDER VOK [VOK ...]
#   bash scripts/balayer_diagrammes.sh --lobes [-j JOBS] FOLDER VOK [VOK ...]
#
# JOBS (3 by default) references or runs go at once. The status is 1 when a case of some
# executable fails the criteria.
#
# With --lobes, the sweep of slices that are not convex (scripts/balayer_lobes.py, JOBS 2 by
# default): sections whose fixed moment's extreme along N has a dip, in frames that level two
# of its extremes, each plane's drawing held against its own verdicts and every part of the
# exact slice (`vok_lobes_reference`); the cases are written into FOLDER once (some 40 minutes
# on two cores), the table of each executable to FOLDER/lobes_N.txt and its failing planes'
# data files to FOLDER/echecs_N/ with a line each in LISEZMOI.txt.
set -euo pipefail
jobs=3
lobes=0
if [ "${1:-}" = "--lobes" ]; then
  lobes=1
  jobs=2
  shift
fi
if [ "${1:-}" = "-j" ]; then jobs=$2; shift 2; fi
[ $# -ge 2 ] || {
  echo "usage: $0 [--lobes] [-j JOBS] FOLDER VOK [VOK ...]" >&2
  exit 2
}
dossier=$1
shift
racine=$(cd "$(dirname "$0")/.." && pwd)
outil=$racine/build/outils/tests/kernel/vok_reference_diagrammes
cmake -S "$racine" -B "$racine/build/outils" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOK_TESTS=ON >/dev/null
cmake --build "$racine/build/outils" -j "$jobs" --target vok_reference_diagrammes vok_lobes_reference >/dev/null
if [ $lobes = 1 ]; then
  statut=0
  k=0
  mkdir -p "$dossier"
  for vok in "$@"; do
    k=$((k + 1))
    rm -rf "$dossier/echecs_$k"
    python3 "$racine/scripts/balayer_lobes.py" -j "$jobs" --echecs "$dossier/echecs_$k" "$dossier" "$vok" \
      >"$dossier/lobes_$k.log" || statut=1
    sed -n '/^vok: /,$p' "$dossier/lobes_$k.log" | tee "$dossier/lobes_$k.txt"
  done
  exit $statut
fi
"$outil" --verifier-connues >/dev/null || {
  echo "the reference tool fails its checks: $outil --verifier-connues" >&2
  exit 1
}
if [ ! -e "$dossier/cas.tsv" ]; then
  mkdir -p "$dossier"
  python3 "$racine/scripts/generer_diagrammes.py" "$dossier" --outil "$outil" -j "$jobs" >"$dossier/generation.log"
fi
statut=0
k=0
for vok in "$@"; do
  k=$((k + 1))
  python3 "$racine/scripts/comparer_diagrammes.py" -j "$jobs" --detail "$dossier/detail_$k.tsv" "$vok" "$dossier" |
    tee "$dossier/comparaison_$k.txt" || statut=1
done
exit $statut

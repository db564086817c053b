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
#
# JOBS (3 by default) references or runs go at once. The status is 1 when a case of some
# executable fails the criteria.
set -euo pipefail
jobs=3
if [ "${1:-}" = "-j" ]; then jobs=$2; shift 2; fi
[ $# -ge 2 ] || {
  echo "usage: $0 [-j JOBS] FOLDER VOK [VOK ...]" >&2
  exit 2
}
dossier=$1
shift
racine=$(cd "$(dirname "$0")/.." && pwd)
outil=$racine/build/outils/tests/kernel/vok_reference_diagrammes
cmake -S "$racine" -B "$racine/build/outils" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOK_TESTS=ON >/dev/null
cmake --build "$racine/build/outils" -j "$jobs" --target vok_reference_diagrammes >/dev/null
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

#!/usr/bin/env bash
# Measures the designs of data files with two or more vok executables (Release builds):
# the instructions of each run (callgrind), its exit status, the steel it lists (the sum of
# the areas of the last "Resultat dimensionnement", cm2 rounded up by zone) and whether it says
# "non optimale"; then, per file, the ratio of each executable's instructions to the
# first's, and the largest ratios.
#
#   bash scripts/mesurer_dimensionnements.sh [-j JOBS] VOK_1 VOK_2 [VOK_3 ...] -- FILE_OR_FOLDER ...
#
# Folders give their *.vok files (see scripts/generer_dimensionnements.py). Each run is made
# in a folder of its own; JOBS runs (2 by default) go at once.
set -euo pipefail
jobs=2
if [ "${1:-}" = "-j" ]; then jobs=$2; shift 2; fi
executables=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do executables+=("$(realpath "$1")"); shift; done
[ "${1:-}" = "--" ] && shift
[ ${#executables[@]} -ge 2 ] && [ $# -ge 1 ] || {
  echo "usage: $0 [-j JOBS] VOK_1 VOK_2 [VOK_3 ...] -- FILE_OR_FOLDER ..." >&2
  exit 2
}
fichiers=()
for source in "$@"; do
  if [ -d "$source" ]; then
    while IFS= read -r f; do fichiers+=("$(realpath "$f")"); done < <(find "$source" -maxdepth 1 -name '*.vok' | sort)
  else
    fichiers+=("$(realpath "$source")")
  fi
done

travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

# One run: writes "instructions status steel non_optimale" in its folder's file "mesure".
mesurer() {
  local vok=$1 donnees=$2 dossier=$3
  mkdir -p "$dossier"
  cp "$donnees" "$dossier/d.vok"
  cd "$dossier"
  local statut=0
  timeout 600 valgrind --tool=callgrind --callgrind-out-file=/dev/null "$vok" d.vok \
    >sortie 2>valgrind </dev/null || statut=$?
  local instructions acier non_optimale
  instructions=$(sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' valgrind | tail -1)
  # The zones listed under the last "Resultat dimensionnement".
  acier=$(awk '/Resultat dimensionnement/ {s = 0; dans = 1; next}
    dans && /\* Ferraillage/ {sub(/cm2.*/, ""); sub(/.*necessaire: */, ""); s += $0; next}
    {dans = 0} END {print s + 0}' d.txt 2>/dev/null || echo 0)
  non_optimale=$(cat sortie d.txt 2>/dev/null | grep -a -c 'non optimale' || true)
  echo "${instructions:-0} $statut $acier $non_optimale" >mesure
  rm -rf Svg_d d.html d.tra
}
export -f mesurer

n=0
for f in "${fichiers[@]}"; do
  n=$((n + 1))
  for k in "${!executables[@]}"; do
    printf '%s\0%s\0%s\0' "${executables[$k]}" "$f" "$travail/$n/$k"
  done
done | xargs -0 -n 3 -P "$jobs" bash -c 'mesurer "$@"' _

printf '%-34s' "file"
for k in "${!executables[@]}"; do printf ' %12s %3s %5s %2s' "Minstr_$((k + 1))" "rc" "cm2" "no"; done
for k in "${!executables[@]}"; do [ "$k" -gt 0 ] && printf ' %7s' "r$((k + 1))/1"; done
echo
n=0
for f in "${fichiers[@]}"; do
  n=$((n + 1))
  printf '%-34s' "$(basename "$f" .vok)"
  read -r i0 _ _ _ <"$travail/$n/0/mesure"
  for k in "${!executables[@]}"; do
    read -r i s a o <"$travail/$n/$k/mesure"
    printf ' %12.2f %3s %5s %2s' "$(echo "$i / 1000000" | bc -l)" "$s" "$a" "$o"
  done
  for k in "${!executables[@]}"; do
    [ "$k" -gt 0 ] || continue
    read -r i _ _ _ <"$travail/$n/$k/mesure"
    printf ' %7.3f' "$(echo "$i / $i0" | bc -l)"
  done
  echo
done

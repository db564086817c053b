#!/usr/bin/env bash
# Counts the instructions (callgrind) of a run of two vok executables (Release builds) on each
# data file, under three names: its own, "d.vok" and "donnees_de_calcul.vok". The name's length
# moves the heap's layout, and with it the cost of the allocator's housekeeping by up to a few
# tenths of a percent: a change that looks dearer under one name only is that, not its own cost.
# Prints, per file and per name, both counts and their ratio (new / old).
#
#   bash scripts/mesurer_instructions.sh OLD_VOK NEW_VOK FILE.vok ...
#
# Each run is made in a folder of its own, four at once; each executable needs its note's
# style files beside it, as the build leaves them.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 OLD_VOK NEW_VOK FILE.vok ..." >&2; exit 2; }
ancien=$(realpath "$1")
nouveau=$(realpath "$2")
shift 2
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

# One run: the instructions it took, in its folder's file "mesure".
compter() {
  local vok=$1 donnees=$2 dossier=$3 nom=$4
  mkdir -p "$dossier"
  cp "$donnees" "$dossier/$nom"
  cd "$dossier"
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$vok" "$nom" >sortie 2>valgrind </dev/null || true
  sed -n 's/.*Collected : *\([0-9]*\).*/\1/p' valgrind | tail -1 >mesure
}
export -f compter

noms=("" d.vok donnees_de_calcul.vok)
n=0
for f in "$@"; do
  n=$((n + 1))
  for k in 0 1 2; do
    nom=${noms[$k]:-$(basename "$f")}
    printf '%s\0%s\0%s\0%s\0' "$ancien" "$f" "$travail/$n/$k/a" "$nom"
    printf '%s\0%s\0%s\0%s\0' "$nouveau" "$f" "$travail/$n/$k/b" "$nom"
  done
done | xargs -0 -n 4 -P 4 bash -c 'compter "$@"' _

printf '%-30s' file
for nom in own d long; do printf ' %14s %14s %8s' "old:$nom" "new:$nom" ratio; done
echo
n=0
for f in "$@"; do
  n=$((n + 1))
  printf '%-30s' "$(basename "$f" .vok)"
  for k in 0 1 2; do
    a=$(cat "$travail/$n/$k/a/mesure")
    b=$(cat "$travail/$n/$k/b/mesure")
    printf ' %14d %14d %8.5f' "$a" "$b" "$(echo "$b / $a" | bc -l)"
  done
  echo
done

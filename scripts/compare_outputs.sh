#!/usr/bin/env bash
# Runs two vok executables on the same data files and compares everything each run leaves:
# exit status, standard output and error, the error file, both notes, the trace and the
# drawing folder. Used to show that a change keeps the outputs byte-identical.
#
#   bash scripts/compare_outputs.sh OLD_VOK NEW_VOK [FOLDER_OR_FILE ...]
#
# Without data arguments it runs every example, fuzz seed and fuzz regression. A folder
# made by the run tests with VOK_ECHANTILLONS=<folder> (the data file of every whole-run
# test) can be given too. Each executable must have its note's style files beside it, as
# the build leaves them. Prints one line per difference and a count; exits 1 if any.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { echo "usage: $0 OLD_VOK NEW_VOK [FOLDER_OR_FILE ...]" >&2; exit 2; }
ancien=$(realpath "$1")
nouveau=$(realpath "$2")
shift 2
sources=("$@")
[ ${#sources[@]} -gt 0 ] || sources=(examples fuzz/corpus fuzz/regressions)

fichiers=()
for source in "${sources[@]}"; do
  if [ -d "$source" ]; then
    while IFS= read -r f; do fichiers+=("$f"); done < <(find "$source" -maxdepth 1 -type f | sort)
  else
    fichiers+=("$source")
  fi
done

travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

# One run in a folder of its own; the data file is always named donnees.vok so that the
# names of the outputs do not differ between the two sides.
executer() {
  local vok=$1 dossier=$2 donnees=$3
  mkdir -p "$dossier"
  cp "$donnees" "$dossier/donnees.vok"
  (cd "$dossier" && timeout 120 "$vok" donnees.vok >sortie 2>erreur </dev/null; echo $? >statut) || true
}

differences=0
n=0
for donnees in "${fichiers[@]}"; do
  n=$((n + 1))
  executer "$ancien" "$travail/a$n" "$donnees" &
  executer "$nouveau" "$travail/b$n" "$donnees" &
  wait
  if ! diff -r -q "$travail/a$n" "$travail/b$n" >"$travail/diff$n" 2>&1; then
    differences=$((differences + 1))
    echo "DIFFERENT: $donnees"
    sed 's/^/    /' "$travail/diff$n"
  fi
  rm -rf "$travail/a$n" "$travail/b$n"
done
echo "$n data files, $differences with different outputs"
[ "$differences" -eq 0 ]

#!/usr/bin/env bash
# Two runs of one data file that meet, tried with each vok executable given, as a user would:
#
#   bash scripts/deux_calculs.sh VOK [VOK ...]
#
# 1. interrompu: a run of trois_cents_diagrammes.vok stopped midway (SIGSTOP, as Ctrl-Z), the
#    data file saved again with another title and run to its end, then the first run
#    interrupted (SIGTERM, then SIGCONT). Prints the statuses, the first run's standard error,
#    and whether every output is still the second run's, byte for byte.
# 2. verrou-*: the name of the lock file .x.vok-verrou taken by a folder, by a symbolic link to
#    a file of the user's, or (as root, with setpriv) by another user's mode-600 file; a run of
#    examples/section.vok stopped while it puts its outputs in place (SIGSTOP once its second
#    lock file stands) and a second run, of the data file saved again with another title,
#    started meanwhile (as the user nobody for the mode-600 file). Prints whether the second
#    waited, its status and standard error, and which run's title each note holds: one run's
#    outputs, or the second saying on standard error that it is unprotected.
#
# Each executable must have its note's style files beside it, as the build leaves them.
set -uo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
cas="${VOK_CAS:-/work/shared/cases}/trois_cents_diagrammes.vok"
[ $# -ge 1 ] || { echo "usage: $0 VOK [VOK ...]" >&2; exit 2; }
travail=$(mktemp -d)
chmod 755 "$travail"
trap 'rm -rf "$travail"' EXIT

# The titles of the notes in the folder $1: which run's each is.
titres() {
  for note in "$1"/x.txt "$1"/x.html; do
    if grep -q "Second calcul" "$note"; then echo "  $(basename "$note"): second run's"
    else echo "  $(basename "$note"): first run's"; fi
  done
}

# Saves the data file x.vok of the folder $1 again (a new file renamed onto it) with its title
# $2 changed to "Second calcul".
renommer_titre() {
  sed "s/$2/Second calcul/" "$1/x.vok" > "$1/x.vok.nouveau" && mv "$1/x.vok.nouveau" "$1/x.vok"
}

interrompu() {
  local vok=$1 d=$2
  mkdir -p "$d" && cp "$cas" "$d/x.vok" && cd "$d" || return
  "$vok" x.vok > /dev/null 2>&1
  "$vok" x.vok > a.out 2> a.err & local a=$!
  sleep 0.5
  kill -STOP $a
  renommer_titre . "Poutre en T - diagrammes en serie"
  "$vok" x.vok > /dev/null 2> b.err
  echo "  second run: status $?"
  mkdir second && cp -r x.err x.txt x.html Svg_x second/
  kill -TERM $a
  kill -CONT $a
  wait $a
  echo "  first run: status $?, standard error: $(cat a.err)"
  for f in x.err x.txt x.html Svg_x; do
    if diff -rq "second/$f" "$f" > /dev/null; then echo "  $f: the second run's, byte for byte"
    else echo "  $f: CHANGED"; fi
  done
  titres .
}

# $1 the executable, $2 the folder, $3 what takes the lock file's name.
verrou() {
  local vok=$1 d=$2 quoi=$3 second=()
  mkdir -p "$d" && cp "$racine/examples/section.vok" "$d/x.vok" && cd "$d" || return
  "$vok" x.vok > /dev/null 2>&1
  case $quoi in
    dossier) mkdir .x.vok-verrou ;;
    lien) echo "a moi" > "$travail/a_moi.txt" && ln -s "$travail/a_moi.txt" .x.vok-verrou ;;
    autre-utilisateur)
      chmod -R a+rwX . && chmod 777 .
      (umask 077 && : > .x.vok-verrou)
      second=(setpriv --reuid=65534 --regid=65534 --clear-groups) ;;
  esac
  # The first run stopped while it holds its locks (the second lock file stands then): tried
  # again until caught, 30 times at most; an executable without that file is never caught,
  # and its first run ends before the second starts.
  local a arrete="no" essai
  for essai in $(seq 1 30); do
    "$vok" x.vok > /dev/null 2> a.err & a=$!
    while [ -d /proc/$a ]; do
      if [ -e .x.vok-verrou-bis ]; then
        kill -STOP $a 2> /dev/null && arrete="yes (try $essai)"
        break
      fi
    done
    [ "$arrete" = no ] || break
    wait $a
    [ -e .x.vok-verrou ] || [ -L .x.vok-verrou ] || break  # the old program removed it: no use
  done
  renommer_titre . "Sections en T et profil compose"
  "${second[@]}" "$vok" x.vok > /dev/null 2> b.err & local b=$!
  local attendu="no"
  for _ in $(seq 1 300); do
    grep -q "ce calcul attend" b.err && { attendu="yes"; break; }
    [ -d /proc/$b ] || break
    sleep 0.01
  done
  kill -CONT $a 2> /dev/null
  wait $a
  local sa=$?
  wait $b
  echo "  first run: stopped while placing: $arrete, status $sa; second run: status $?, waited: $attendu"
  echo "  second run's standard error: $(cat b.err)"
  titres .
  echo "  .x.vok-verrou: $(stat -c '%F, mode %a, owner %U' .x.vok-verrou 2>&1)"
  [ "$quoi" = lien ] && echo "  the link's target: $(cat "$travail/a_moi.txt")"
}

n=0
for vok in "$@"; do
  vok=$(realpath "$vok")
  n=$((n + 1))
  echo "== $vok"
  echo "interrompu:"
  (interrompu "$vok" "$travail/$n-interrompu")
  for quoi in dossier lien autre-utilisateur; do
    if [ "$quoi" = autre-utilisateur ] && { [ "$(id -u)" != 0 ] || ! command -v setpriv > /dev/null; }; then
      echo "verrou-$quoi: skipped (needs root and setpriv)"
      continue
    fi
    echo "verrou-$quoi:"
    (verrou "$vok" "$travail/$n-$quoi" "$quoi")
  done
done

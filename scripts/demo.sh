#!/usr/bin/env bash
# Builds vok (Release, build/release/src/app/vok) and runs it on a data file, by default
# examples/justification.vok, a verification that passes. The data file is copied into
# build/demo/run/ and run there; the notes, error file, trace and drawing folder are written
# beside that copy, and the last line names the HTML note to open.
#
# A copy you have edited is never overwritten: the script copies a data file only when its
# copy is absent or is still what the script copied last time (a checksum of each copy is
# kept beside it), and runs a file given in build/demo/run/ in place. So you may edit
# build/demo/run/justification.vok and run `bash scripts/demo.sh` again.
#
# VOK_DEMO_VOK=path uses that vok executable instead of building one, and VOK_DEMO_RUN=folder
# runs in that folder instead of build/demo/run (both for the tests of this script).
set -euo pipefail
cd "$(dirname "$0")/.."

# The checksum of the file $1.
empreinte() { sha256sum <"$1" | cut -d' ' -f1; }

# Brings the copy $2 of the data file $1 up to date, unless it was edited since it was
# copied: then it is kept, and the script runs it when $1 is the default example (the
# copy is the user's edit of it) and stops otherwise (the user asked for another file).
# The checksum of what was copied is kept in $2.copie.
mettre_a_jour_copie() {
  local source=$1 copie=$2 par_defaut=$3 trace="$2.copie"
  if [ -e "$copie" ] && ! cmp -s "$source" "$copie"; then
    if [ ! -e "$trace" ] || [ "$(empreinte "$copie")" != "$(cat "$trace")" ]; then
      echo "$copie was edited since it was copied: it is kept, not replaced by $source."
      if [ "$par_defaut" = 1 ]; then
        echo "Running the edited copy (delete it to get the example back)."
        return 0
      fi
      echo "Run it with: bash scripts/demo.sh $copie   or delete it to copy $source." >&2
      return 1
    fi
  fi
  if ! cmp -s "$source" "$copie" 2>/dev/null; then cp "$source" "$copie"; fi
  empreinte "$copie" >"$trace"
}

data=${1:-examples/justification.vok}
par_defaut=0
if [ $# -eq 0 ]; then par_defaut=1; fi
if [ ! -f "$data" ]; then
  echo "No data file $data" >&2
  exit 1
fi
run=${VOK_DEMO_RUN:-build/demo/run}
if [ -n "${VOK_DEMO_VOK:-}" ]; then
  vok=$(realpath "$VOK_DEMO_VOK")
else
  bash scripts/deps.sh scripts/packages/build.txt
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOK_TESTS=OFF >/dev/null
  cmake --build build/release --target vok
  vok=$(realpath build/release/src/app/vok)
fi
nom=$(basename "$data")
mkdir -p "$run"
# A file given in the run folder itself is run in place.
if [ "$(realpath "$data")" != "$(realpath -m "$run/$nom")" ]; then
  mettre_a_jour_copie "$data" "$run/$nom" "$par_defaut"
fi
cd "$run"
status=0
"$vok" "$nom" || status=$?
echo "vok ended with status $status; files in $run/"
echo "Open $run/${nom%.*}.html in a web browser (text note: $run/${nom%.*}.txt)"
exit "$status"

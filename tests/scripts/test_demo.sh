#!/usr/bin/env bash
# scripts/demo.sh with a vok already built (VOK_DEMO_VOK) and a run folder of its own
# (VOK_DEMO_RUN): the copy of the data file is made when absent, refreshed when the
# example changes and the copy does not, kept when the user edited it, and a file given
# in the run folder runs in place.
# Usage: test_demo.sh VOK_EXECUTABLE SOURCE_DIR
set -uo pipefail
vok=$1
source_dir=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A copy of the scripts beside a data file of their own, so that the test edits nothing of
# the source tree.
mkdir -p "$tmp/src/scripts" "$tmp/src/examples"
cp "$source_dir/scripts/demo.sh" "$tmp/src/scripts/"
printf 'VOK\nTITR %s\nFIN_CALC\n' "'Exemple'" >"$tmp/src/examples/justification.vok"
run="$tmp/run"
echecs=0
demo() { VOK_DEMO_VOK="$vok" VOK_DEMO_RUN="$run" bash "$tmp/src/scripts/demo.sh" "$@" >"$tmp/sortie" 2>&1; }
attendre() {  # attendre description condition...
  local description=$1
  shift
  if ! "$@"; then
    echo "FAILED: $description"
    cat "$tmp/sortie"
    echecs=$((echecs + 1))
  fi
}
contient() { grep -q "$1" "$2"; }

demo
attendre "the first run succeeds" test $? -eq 0
attendre "the example is copied" cmp -s "$tmp/src/examples/justification.vok" "$run/justification.vok"
attendre "the run writes its note beside the copy" contient "Exemple" "$run/justification.txt"

printf 'VOK\nTITR %s\nFIN_CALC\n' "'Exemple revu'" >"$tmp/src/examples/justification.vok"
demo
attendre "an unedited copy follows the example" contient "Exemple revu" "$run/justification.vok"

printf 'VOK\nTITR %s\nFIN_CALC\n' "'Ma poutre'" >"$run/justification.vok"
demo
attendre "a run with an edited copy succeeds" test $? -eq 0
attendre "the edited copy is kept" contient "Ma poutre" "$run/justification.vok"
attendre "the edited copy is the one run" contient "Ma poutre" "$run/justification.txt"
attendre "the script says it kept the copy" contient "was edited since it was copied" "$tmp/sortie"

demo "$run/justification.vok"
attendre "the copy given by its own name runs in place" test $? -eq 0
attendre "the copy given in place is unchanged" contient "Ma poutre" "$run/justification.vok"
attendre "nothing complains of copying a file onto itself" bash -c "! grep -q 'same file' '$tmp/sortie'"

mkdir -p "$tmp/autre"
printf 'VOK\nTITR %s\nFIN_CALC\n' "'Autre'" >"$tmp/autre/justification.vok"
demo "$tmp/autre/justification.vok"
attendre "another file of the same name as an edited copy is refused" test $? -ne 0
attendre "the edited copy survives another file of its name" contient "Ma poutre" "$run/justification.vok"

exit $((echecs > 0))

#!/usr/bin/env bash
# The example files printed in the input reference are valid input: each runs through its program
# without a stop or a warning, the story's members add up in storysum, the list of secondary
# members shown marks them, and the building file shown is the shipped example's.
#
# usage: examples_test.sh REFERENCE.md BIN_DIR EXAMPLE_DIR SCRATCH
# The examples are the fenced blocks that follow a line "<!-- file: NAME -->" in REFERENCE.md.
set -euo pipefail

doc=$1
bin=$(cd "$2" && pwd)
example=$(cd "$3" && pwd)
scratch=$4
rm -rf "$scratch"
mkdir -p "$scratch"

awk -v dir="$scratch" '
  /^<!-- file: [^ ]+ -->$/ { name = $3; want = 1; next }
  want && /^```/ { want = 0; inside = 1; out = dir "/" name; printf "" > out; next }
  inside && /^```/ { inside = 0; close(out); next }
  inside { print > out }
' "$doc"

expect_files="S1.col S1.wal S1.bwl school.idx school.sec pushover.idx"
for f in $expect_files; do
  [ -s "$scratch/$f" ] || { echo "the reference holds no example $f"; exit 1; }
done

cd "$scratch"
failed=0
run() {
  local out="$1"
  shift
  if ! "$bin/$1" "${@:2}" >console.txt 2>stderr.txt; then
    echo "FAIL: $* stopped:"
    cat console.txt stderr.txt; echo
    failed=1
  elif [ -s stderr.txt ]; then
    echo "FAIL: $* warned:"
    cat stderr.txt
    failed=1
  elif [ ! -s "$out" ]; then
    echo "FAIL: $* wrote no $out"
    failed=1
  fi
}
run S1.cin colqd S1 --biaxial=N
run S1.win wallqd S1
run S1.bin brickqd S1
run S1.sum storysum S1 --columns --walls --bricks
run pushover.rpd curvepga pushover

# Every member of the three examples fails once in the story curve: 2 columns, 2 walls, 2 brick walls.
if [ -s S1.sum ]; then
  events=$(awk 'NR > 1 && NF >= 4 && $3 != "-" { n++ } END { print n + 0 }' S1.sum)
  [ "$events" -eq 6 ] || { echo "FAIL: S1.sum lists $events member failures, expected 6"; failed=1; }
fi
# The list of secondary members shown is read without a stop and marks the shear failures of the
# story's two RC walls x (a warning that a wall is large for a secondary member is allowed here).
if "$bin/storysum" S1 --columns --walls --bricks --secondary=school.sec >console.txt 2>stderr.txt; then
  marked=$(awk 'NR > 1 && NF >= 4 && $3 == "x" { n++ } END { print n + 0 }' S1.sum)
  [ "$marked" -eq 2 ] || { echo "FAIL: the secondary list marks $marked failures of S1.sum, expected 2"; failed=1; }
else
  echo "FAIL: storysum stopped on the secondary list shown:"
  cat stderr.txt
  failed=1
fi
cmp school.idx "$example/school.idx" || { echo "FAIL: the building file shown is not examples/school/school.idx"; failed=1; }
[ "$failed" -eq 0 ] && echo "every example of the input reference runs"
exit "$failed"

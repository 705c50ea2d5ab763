#!/usr/bin/env bash
# chain_test.sh BIN EXAMPLE SCRATCH: runs the example building three ways and compares every file:
#   one-by-one: each program in turn, answering its console dialogue;
#   arguments:  each program in turn, answers given on the command line;
#   bldgeval:   the whole chain in one command;
#   outside:    the same, naming the building by its folder from outside it;
#   jobs:       two copies in two folders evaluated at the same time (--jobs=2).
set -euo pipefail
bin=$1 example=$2 scratch=$3
rm -rf "$scratch"
for d in one-by-one arguments bldgeval outside/nested jobs/a jobs/b; do
  mkdir -p "$scratch/$d"
  cp "$example"/*.idx "$example"/*.col "$example"/*.wal "$example"/*.bwl "$scratch/$d/"
done

cd "$scratch/one-by-one"
for s in S1 S2 S3; do
  printf '%s\nN\n' "$s" | "$bin/colqd" > /dev/null
  printf '%s\n' "$s" | "$bin/wallqd" > /dev/null
  printf '%s\n' "$s" | "$bin/brickqd" > /dev/null
  printf '%s\nY\nY\nY\n' "$s" | "$bin/storysum" > /dev/null
done
printf 'school\n' | "$bin/bldgpga" > /dev/null

cd "$scratch/arguments"
for s in S1 S2 S3; do
  "$bin/colqd" "$s" --biaxial=N < /dev/null > /dev/null
  "$bin/wallqd" "$s" < /dev/null > /dev/null
  "$bin/brickqd" "$s" < /dev/null > /dev/null
  "$bin/storysum" "$s" --columns --walls --bricks < /dev/null > /dev/null
done
"$bin/bldgpga" school < /dev/null > /dev/null

cd "$scratch/bldgeval"
"$bin/bldgeval" --no-plots --no-report school < /dev/null > /dev/null

cd "$scratch/outside"
"$bin/bldgeval" --no-plots --no-report nested/school < /dev/null > /dev/null

cd "$scratch/jobs"
"$bin/bldgeval" --no-plots --no-report --jobs=2 a/school b/school < /dev/null > /dev/null
rm bldgeval-summary.csv

cd "$scratch"
status=0
for d in arguments bldgeval outside/nested jobs/a jobs/b; do
  if ! diff -r one-by-one "$d"; then
    echo "FAIL: $d differs from the programs run one by one"
    status=1
  fi
done
n=$(ls one-by-one | wc -l)
[ "$n" -eq 36 ] || { echo "FAIL: expected 36 files (10 inputs, 26 written), found $n"; status=1; }
[ $status -eq 0 ] && echo "every file identical ($n files each)"
exit $status

#!/usr/bin/env bash
# verbose_test.sh BIN EXAMPLE SCRATCH: --verbose with --jobs keeps each building's text together:
# two copies of the example evaluated at the same time print, in the order given, each one's
# programs' console text and then its summary, byte for byte as two runs of one building each.
set -euo pipefail
bin=$1 example=$2 scratch=$3
rm -rf "$scratch"
for d in first second; do
  mkdir -p "$scratch/$d"
  cp "$example"/*.idx "$example"/*.col "$example"/*.wal "$example"/*.bwl "$scratch/$d/"
done
cd "$scratch"
fail() { echo "FAIL: $*"; exit 1; }
"$bin/bldgeval" --verbose --no-plots --no-report first/school > expected.txt
grep -q 'calculate_PGA() finished' expected.txt || fail "no console text of the programs"
"$bin/bldgeval" --verbose --no-plots --no-report second/school >> expected.txt
printf '\nsummary table: t.csv\n2 evaluated, 0 stopped\n' >> expected.txt
"$bin/bldgeval" --verbose --no-plots --no-report --jobs=2 --summary=t.csv first/school \
  second/school > both.txt
cmp expected.txt both.txt || fail "the text of the two buildings is not kept together"
echo "each building's text kept together"

#!/usr/bin/env bash
# biaxial_test.sh BIN EXAMPLE SCRATCH: biaxial bending lowers the columns' strength and leaves their
# deformations as they are, so the example building with it is no stronger than without it: its
# PGA(max) with --biaxial=Y is not above the PGA(max) with --biaxial=N (0.3604 g), and its Q(max)
# not above.
set -euo pipefail
bin=$1 example=$2 scratch=$3
rm -rf "$scratch"
for b in N Y; do
  mkdir -p "$scratch/$b"
  cp "$example"/*.idx "$example"/*.col "$example"/*.wal "$example"/*.bwl "$scratch/$b/"
  (cd "$scratch/$b" && "$bin/bldgeval" --no-plots --no-report --biaxial=$b school > console.txt 2> stderr.txt)
done
value() { awk -v key="$2" '$1 == key { print $2; exit }' "$scratch/$1/console.txt"; }
pga_n=$(value N "PGA(max)") pga_y=$(value Y "PGA(max)")
q_n=$(value N "Q(max)") q_y=$(value Y "Q(max)")
echo "PGA(max) $pga_n g without biaxial bending, $pga_y g with it; Q(max) $q_n kN, $q_y kN"
[ "$pga_n" = "0.3604" ] || { echo "FAIL: PGA(max) without biaxial bending changed: $pga_n"; exit 1; }
awk -v n="$pga_n" -v y="$pga_y" -v qn="$q_n" -v qy="$q_y" \
  'BEGIN { exit !(y + 0 <= n + 0 && qy + 0 <= qn + 0) }' ||
  { echo "FAIL: the building is stronger with biaxial bending"; exit 1; }
grep -q "biaxial bending: " "$scratch/Y/stderr.txt" ||
  { echo "FAIL: no column warned of its biaxial bending"; exit 1; }

# Biaxial bending by member: a list beside the first story's column file. The summary, the CSV and
# the report name the listed columns; the run-wide answer Y names every story's columns.
mkdir -p "$scratch/list"
cp "$example"/*.idx "$example"/*.col "$example"/*.wal "$example"/*.bwl "$scratch/list/"
printf '# corner columns\n1 3\n' > "$scratch/list/S1.biax"
(cd "$scratch/list" && "$bin/bldgeval" --no-plots --biaxial=N --summary=s.csv school > console.txt 2> stderr.txt)
grep -q '^  biaxial        S1: 1 3$' "$scratch/list/console.txt" ||
  { echo "FAIL: the summary does not name the listed columns"; cat "$scratch/list/console.txt"; exit 1; }
tail -1 "$scratch/list/s.csv" | grep -q ',S1: 1 3$' ||
  { echo "FAIL: the CSV does not name the listed columns"; cat "$scratch/list/s.csv"; exit 1; }
grep -q 'Columns computed with biaxial bending.*S1: 1 3</p>' "$scratch/list/school.html" ||
  { echo "FAIL: the report does not name the listed columns"; exit 1; }
[ "$(grep -c 'biaxial bending: the strength reduced' "$scratch/list/stderr.txt")" -eq 2 ] ||
  { echo "FAIL: not the two listed columns warned"; exit 1; }
grep -q '^  biaxial        S1: all; S2: all; S3: all$' "$scratch/Y/console.txt" ||
  { echo "FAIL: with --biaxial=Y the summary does not name every story's columns"; exit 1; }
grep -q 'biaxial' "$scratch/N/console.txt" && { echo "FAIL: biaxial bending named without it"; exit 1; }
echo "the listed columns named in the summary, the CSV and the report"

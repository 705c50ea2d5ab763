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

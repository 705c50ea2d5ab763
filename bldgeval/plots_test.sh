#!/usr/bin/env bash
# plots_test.sh BIN EXAMPLE SCRATCH: bldgeval draws the example building's plots by default: valid
# PNG and SVG pictures beside the results (roof result and story curves), their axis titles and
# the failure event labelled. Exit status 77 (skipped) when gnuplot is not installed.
set -euo pipefail
bin=$1 example=$2 scratch=$3
if ! command -v gnuplot > /dev/null; then
  echo "SKIPPED: gnuplot is not installed (rcplot/install-deps.sh installs it)"
  exit 77
fi
rm -rf "$scratch" && mkdir -p "$scratch" && cp "$example"/*.idx "$example"/*.col "$example"/*.wal \
  "$example"/*.bwl "$scratch/"
cd "$scratch"
"$bin/bldgeval" school > console.txt
status=0
check() { if ! "$@"; then echo "FAIL: $*"; status=1; fi; }
for plot in school.rpd.pushover school.rpd.spectrum school.rpd.pga S1.sum S2.sum S3.sum; do
  check test "$(head -c 8 $plot.png | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a"
  check grep -q '<svg' $plot.svg
  check test -s $plot.gp
  check grep -q "$plot.png" console.txt
done
check grep -q 'Roof displacement (mm)' school.rpd.pushover.svg
check grep -q 'Base shear (kN)' school.rpd.pushover.svg
check grep -q 'Drift ratio (%): roof displacement / roof level 10.200 m above the base' school.rpd.pushover.svg
check grep -q 'Spectral displacement SD (mm)' school.rpd.spectrum.svg
check grep -q 'Spectral acceleration SA (g)' school.rpd.spectrum.svg
check grep -q 'Roof displacement (mm)' school.rpd.pga.svg
check grep -q 'PGA (g)' school.rpd.pga.svg
check grep -q "W1 stair core 8/B-B'" school.rpd.pga.svg
check grep -q 'Story shear (kN)' S1.sum.svg
check grep -q 'font-family="WenQuanYi Micro Hei"' S1.sum.svg
[ $status -eq 0 ] && echo "plots of the example building drawn and labelled"
exit $status

#!/usr/bin/env bash
# plots_test.sh BIN EXAMPLE SCRATCH: bldgeval draws the example building's plots by default: valid
# PNG and SVG pictures beside the results (roof result and story curves), their axis titles and
# the failure event labelled; every picture 1200 x 900 pixels, all drawn by one gnuplot process,
# the story curves beyond what the roof curve reached marked as such. Exit status 77 (skipped) when
# gnuplot is not installed.
set -euo pipefail
bin=$1 example=$2 scratch=$3
if ! command -v gnuplot > /dev/null; then
  echo "SKIPPED: gnuplot is not installed (rcplot/install-deps.sh installs it)"
  exit 77
fi
rm -rf "$scratch" && mkdir -p "$scratch" && cp "$example"/*.idx "$example"/*.col "$example"/*.wal \
  "$example"/*.bwl "$scratch/"
cd "$scratch"
# a gnuplot that counts its starts, then is the real one
real=$(command -v gnuplot)
mkdir -p counting
printf '#!/bin/sh\necho started >> "%s/gnuplot-starts"\nexec "%s" "$@"\n' "$PWD" "$real" \
  > counting/gnuplot
chmod +x counting/gnuplot
PATH="$PWD/counting:$PATH" "$bin/bldgeval" school > console.txt
status=0
check() { if ! "$@"; then echo "FAIL: $*"; status=1; fi; }
for plot in school.rpd.pushover school.rpd.spectrum school.rpd.pga S1.sum S2.sum S3.sum; do
  check test "$(head -c 8 $plot.png | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a"
  check grep -q '<svg' $plot.svg
  check test -s $plot.gp
  check grep -q "$plot.png" console.txt
  # the PNG's size from its header: width and height, 4 bytes each, at byte 16
  check test "$(od -An -tu1 -j16 -N8 $plot.png | tr -s ' ' | sed 's/^ //')" = "0 0 4 176 0 0 3 132"
done
check test "$(wc -l < gnuplot-starts)" -eq 1
check grep -q 'not reached by the roof curve, so not part of the result' S1.sum.svg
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

#!/usr/bin/env bash
# report_browser_test.sh BIN EXAMPLE SCRATCH: the example's report opened in headless Chromium,
# with member names in Chinese and names holding markup: it loads without a console message, its
# screenshot is not blank, its text holds PGA(max), every floor and the first failure, the names
# show as text, every plot is well-formed SVG with titled axes, and 楼梯 has real glyphs.
# Exit status 77 (skipped) when chromium or python3 is not installed.
set -euo pipefail
bin=$1 example=$2 scratch=$3
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "SKIPPED: $*"; exit 77; }
command -v chromium > /dev/null || skip "chromium is not installed (rcplot/install-deps.sh --tests)"
command -v python3 > /dev/null || skip "python3 is not installed"

rm -rf "$scratch" && mkdir -p "$scratch/school" "$scratch/profile"
cp "$example"/*.idx "$example"/*.col "$example"/*.wal "$example"/*.bwl "$scratch/school/"
cd "$scratch/school"
sed -i 's|W1 stair core|W1 楼梯 stair core|' S1.wal
sed -i 's|B2 gable wall 1/A-B|<img src=x onerror=alert(1)>|' S1.bwl
sed -i 's|C2a end B-1|<script>alert(1)</script>|' S1.col
"$bin/bldgeval" --no-plots school > console.txt

# A fresh profile, nothing fetched or updated in the background; no sandbox only as root, where
# Chromium refuses to start with it.
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync "--user-data-dir=$scratch/profile"
       --enable-logging=stderr --v=0)
[ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
page="file://$PWD/school.html"
timeout 120 chromium "${flags[@]}" --dump-dom "$page" > dom.html 2> load.log
timeout 120 chromium "${flags[@]}" --hide-scrollbars --window-size=1000,1200 \
  --screenshot="$PWD/shot.png" "$page" > /dev/null 2> shot.log

# The width of 楼梯 in the report's own font list, against two characters no font has.
fonts=$(sed -n 's/^body { font-family: \([^;]*\);.*/\1/p' school.html)
cat > widths.html <<EOF
<!DOCTYPE html><html><head><meta charset="utf-8"></head><body style="font-size:100px">
<span id="c" style="font-family:$fonts">楼梯</span><br>
<span id="t" style="font-family:$fonts">&#x10FFFD;&#x10FFFD;</span>
<script>
const w = id => document.getElementById(id).getBoundingClientRect().width;
document.body.setAttribute('data-widths', w('c') + ' ' + w('t') + ' 100');
</script></body></html>
EOF
timeout 120 chromium "${flags[@]}" --dump-dom "file://$PWD/widths.html" > widths.dom 2> /dev/null

python3 "$here/report_browser_check.py" school.html dom.html load.log shot.png widths.dom
echo "the report loads in the browser and shows the example's results"

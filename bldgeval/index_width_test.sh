#!/usr/bin/env bash
# index_width_test.sh BIN EXAMPLE ANNEX SCRATCH: the index of a batch, opened in headless Chromium
# in a window 1280 CSS px wide, needs no horizontal scrolling and shows its last column: long
# folder names, a building with flags and warnings (masses typed in kg), a stopped one with a long
# message. The index is loaded into a frame of a measuring page (the index itself runs nothing).
# Exit status 77 (skipped) when chromium is not installed.
set -euo pipefail
bin=$1 example=$2 annex=$3 scratch=$4
skip() { echo "SKIPPED: $*"; exit 77; }
command -v chromium > /dev/null || skip "chromium is not installed (rcplot/install-deps.sh --tests)"
fail() { echo "FAIL: $*"; exit 1; }

long=the-primary-school-of-the-northern-district-main-building-with-annexes
rm -rf "$scratch" && mkdir -p "$scratch/$long" "$scratch/kg" "$scratch/annex" "$scratch/profile"
cp "$example"/*.idx "$example"/*.col "$example"/*.wal "$example"/*.bwl "$scratch/$long/"
cp "$example"/*.idx "$example"/*.col "$example"/*.wal "$example"/*.bwl "$scratch/kg/"
sed -i 's/390\.0/390000.0/; s/370\.0/370000.0/' "$scratch/kg/school.idx"
cp "$annex"/annex1.idx "$annex"/annex2.idx "$annex"/S3.* "$scratch/annex/"
cd "$scratch"
"$bin/bldgeval" --no-plots --demand=0.5 "$long" kg annex/annex1 annex/annex2 \
  "missing/$long/a-building-whose-folder-is-not-there" > console.txt 2> stderr.txt || true
[ -s index.html ] || fail "no index written"
grep -q 'implausible weight' index.html || fail "the index shows no flag of the building in kg"

cat > measure.html <<'HTML'
<!DOCTYPE html><html><head><meta charset="utf-8"></head><body style="margin:0">
<iframe id="f" src="index.html" style="width:1280px;height:1000px;border:0"></iframe>
<script>
document.getElementById('f').addEventListener('load', () => {
  const d = document.getElementById('f').contentDocument;
  const heads = d.querySelectorAll('th');
  const last = heads[heads.length - 1];
  document.body.setAttribute('data-measure', [d.documentElement.scrollWidth,
    Math.ceil(d.querySelector('table').getBoundingClientRect().right),
    Math.ceil(last.getBoundingClientRect().right), last.textContent].join(' '));
});
</script></body></html>
HTML
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync "--user-data-dir=$scratch/profile"
       --allow-file-access-from-files --virtual-time-budget=10000)
[ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
timeout 120 chromium "${flags[@]}" --dump-dom "file://$PWD/measure.html" > measure.dom 2> load.log
read -r page table last name < <(sed -n 's/.*data-measure="\([^"]*\)".*/\1/p' measure.dom)
[ -n "${page:-}" ] || fail "the index was not measured (see $scratch/load.log)"
[ "$name" = "Report" ] || fail "the last column is '$name', not Report"
[ "$page" -le 1280 ] || fail "the index is $page px wide: it scrolls sideways at 1280 px"
[ "$table" -le 1280 ] || fail "the table ends at $table px"
[ "$last" -le 1280 ] || fail "the Report column ends at $last px"
echo "the index fits 1280 px: page $page px, table to $table px"

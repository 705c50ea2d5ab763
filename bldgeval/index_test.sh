#!/usr/bin/env bash
# index_test.sh BIN EXAMPLE ANNEX SCRATCH: three buildings in two folders, evaluated two at a time
# against a design PGA of 0.5 g. PGA(max): school 0.3604 g, annex1 0.9530 g, annex2 1.0023 g
# (their result files). The index must rank them school, annex1, annex2, flag the school alone as
# below demand (0.3604 / 0.5 = 0.721), link each report, and list the stopped building last; the
# table says the same and the console ends with the tally.
set -euo pipefail
bin=$1 example=$2 annex=$3 scratch=$4
rm -rf "$scratch" && mkdir -p "$scratch/school" "$scratch/annex"
cp "$example"/*.idx "$example"/*.col "$example"/*.wal "$example"/*.bwl "$scratch/school/"
cp "$annex"/annex1.idx "$annex"/annex2.idx "$annex"/S3.* "$scratch/annex/"
cd "$scratch"
status=0
"$bin/bldgeval" --no-plots --jobs=2 --demand=0.5 annex/annex2 school/school missing/gone \
  annex/annex1 > console.txt || status=$?
fail() { echo "FAIL: $*"; exit 1; }
[ $status -eq 1 ] || fail "exit status $status with one building stopped"
[ "$(tail -n 1 console.txt)" = "3 evaluated, 1 stopped, 1 below demand" ] || fail "tally: $(tail -n 1 console.txt)"
# a building named after its folder is named by the folder alone
order=$(grep -o '<td><span class="path">[a-z/0-9]*</span></td>' index.html | sed 's/<[^>]*>//g' | tr '\n' ' ')
[ "$order" = "school annex/annex1 annex/annex2 missing/gone " ] ||
  fail "index order: $order"
[ "$(grep -c 'below demand</span></td>' index.html)" -eq 1 ] || fail "not one building below demand"
grep -q '<td><span class="path">school</span></td><td>evaluated</td><td class="n">0.3604</td><td class="n">0.721</td><td><span class="below">below demand</span>' index.html ||
  fail "the school's row"
for report in school/school.html annex/annex1.html annex/annex2.html; do
  grep -q "<a class=\"path\" href=\"$report\">" index.html || fail "no link to $report"
  [ -s "$report" ] || fail "$report not written"
done
grep -q '^school/school,ok,.*,0.5000,0.721,yes,school/school.html,,0.3604,$' bldgeval-summary.csv || fail "CSV row of the school"
grep -q '^annex/annex1,ok,.*,0.5000,1.906,no,annex/annex1.html,,0.9530,$' bldgeval-summary.csv || fail "CSV row of annex1"
echo "three buildings ranked, the one below demand flagged"

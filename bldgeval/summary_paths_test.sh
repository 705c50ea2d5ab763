#!/usr/bin/env bash
# summary_paths_test.sh BIN EXAMPLE SCRATCH: every file the console summary names can be opened from
# the folder bldgeval was started in: two buildings named from a folder above theirs (one by its
# folder), with the plots when gnuplot is there, the reports, the index and the summary table.
set -euo pipefail
bin=$1 example=$2 scratch=$3
rm -rf "$scratch"
for d in site/a site/b; do
  mkdir -p "$scratch/$d"
  cp "$example"/*.idx "$example"/*.col "$example"/*.wal "$example"/*.bwl "$scratch/$d/"
done
mkdir -p "$scratch/start"
cd "$scratch/start"
plots=()
command -v gnuplot > /dev/null || plots=(--no-plots)
"$bin/bldgeval" "${plots[@]}" --summary=../site/table.csv ../site/a/school ../site/b/ > console.txt
status=0
names=0
while read -r label rest; do
  case "$label" in
    story|results|report|index:|summary)
      [ "$label" = story ] && rest=${rest#* }   # "story curves", "story plots"
      [ "$label" = summary ] && rest=${rest#table: }
      for f in $rest; do
        names=$((names + 1))
        [ -s "$f" ] || { echo "FAIL: the summary names $f, which is not there from $PWD"; status=1; }
      done ;;
  esac
done < console.txt
[ "$names" -ge 12 ] || { echo "FAIL: only $names file names in the summary"; status=1; }
[ $status -eq 0 ] && echo "all $names files named in the summary are there"
exit $status

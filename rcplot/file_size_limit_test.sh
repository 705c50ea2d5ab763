#!/bin/sh
# file_size_limit_test.sh RCPLOT TESTDATA SCRATCH: under a file-size limit rcplot is not killed
# (SIGXFSZ is ignored): the picture that does not fit is an error of the run with its reason, exit
# status 1, and no cut picture or temporary is left. Exit status 77 (skipped) without gnuplot.
set -eu
rcplot=$1 testdata=$2 scratch=$3
if ! command -v gnuplot > /dev/null; then
  echo "SKIPPED: gnuplot is not installed (rcplot/install-deps.sh installs it)"
  exit 77
fi
rm -rf "$scratch" && mkdir -p "$scratch" && cp "$testdata/S1.sum" "$scratch/"
cd "$scratch"
status=0
(ulimit -f 40; exec "$rcplot" S1.sum) > out.txt 2> err.txt || status=$?
fail=0
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status, not 1"; fail=1; }
grep -q "cannot write: File too large" err.txt || { echo "FAIL: no reason:"; cat err.txt; fail=1; }
left=$(ls | grep -E '\.(png|svg)' || true)
[ -z "$left" ] || { echo "FAIL: left behind: $left"; fail=1; }
[ ! -s out.txt ] || { echo "FAIL: a picture listed:"; cat out.txt; fail=1; }
[ $fail -eq 0 ] && echo "a picture past the file-size limit is an error with its reason"
exit $fail

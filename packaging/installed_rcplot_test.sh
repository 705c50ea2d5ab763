#!/usr/bin/env bash
# The installed rcplot draws with the gnuplot it finds on PATH, with nothing of the build tree
# around. Skipped (77) when the system has no gnuplot.
#
# usage: installed_rcplot_test.sh PREFIX SCRATCH
set -euo pipefail
prefix=$1
scratch=$2
clean() { env -i PATH="$prefix/bin:/usr/bin:/bin" HOME="$scratch" LC_ALL=C "$@"; }
if ! clean sh -c 'command -v gnuplot' >/dev/null; then
  echo "SKIPPED: no gnuplot in /usr/bin:/bin"
  exit 77
fi
rm -rf "$scratch"
mkdir -p "$scratch"
cp "$prefix/share/doc/rcqd/examples/school/S1.bwl" "$scratch/"
cd "$scratch"
clean brickqd S1 >/dev/null
clean rcplot S1.bin
for f in S1.bin.png S1.bin.svg S1.bin.gp; do
  [ -s "$f" ] || { echo "FAIL: rcplot did not write $f"; exit 1; }
done
grep -q 'B1 partition' S1.bin.svg || { echo "FAIL: the picture does not name the members"; exit 1; }
echo "the installed rcplot draws"

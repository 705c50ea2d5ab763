#!/usr/bin/env bash
# The installed suite works with nothing but its prefix (and the system's /usr/bin:/bin) on PATH:
# every program is found there and answers --version, and bldgeval evaluates a copy of the
# installed example building to the published PGA(max) of 0.3604 g.
#
# usage: installed_example_test.sh PREFIX SCRATCH "PROGRAM..." VERSION
set -euo pipefail
prefix=$1
scratch=$2
programs=$3
[ -n "$programs" ] || { echo "no programs given"; exit 1; }
version=$4

rm -rf "$scratch"
mkdir -p "$scratch"
cp -r "$prefix/share/doc/rcqd/examples/school" "$scratch/school"
cd "$scratch/school"
clean() { env -i PATH="$prefix/bin:/usr/bin:/bin" HOME="$scratch" LC_ALL=C "$@"; }

failed=0
for p in $programs; do
  where=$(clean sh -c "command -v $p" || true)
  if [ "$where" != "$prefix/bin/$p" ]; then
    echo "FAIL: $p is found at '$where', not in $prefix/bin"
    failed=1
    continue
  fi
  v=$(clean "$p" --version)
  [ "$v" = "$p $version" ] || { echo "FAIL: '$p --version' prints '$v'"; failed=1; }
done

if ! clean bldgeval --no-plots school >console.txt 2>&1; then
  echo "FAIL: bldgeval stopped:"
  cat console.txt
  exit 1
fi
grep -q '^  PGA(max)       0.3604 g$' console.txt || { echo "FAIL: no PGA(max) of 0.3604 g:"; cat console.txt; failed=1; }
tail -n 1 school.rpd | grep -qx ' Caculation terminated by Shear Failure.' ||
  { echo "FAIL: school.rpd does not end with the shear-failure message"; failed=1; }
for f in S1.cin S1.win S1.bin S1.sum S2.sum S3.sum school.ack; do
  [ -s "$f" ] || { echo "FAIL: $f not written"; failed=1; }
done
[ "$failed" -eq 0 ] && echo "the installed suite evaluates the installed example"
exit "$failed"

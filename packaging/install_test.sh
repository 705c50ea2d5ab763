#!/usr/bin/env bash
# `cmake --install` puts every program, its manual page, rcplot's dependency script, the
# documentation and the example building where the README says.
#
# usage: install_test.sh BUILD_DIR PREFIX "PROGRAM..." MAN_PAGES(ON|OFF)
set -euo pipefail
build=$1
prefix=$2
programs=$3
[ -n "$programs" ] || { echo "no programs given"; exit 1; }
man_pages=$4

# this test's own install leaves the user's install_manifest.txt as it was
source "$(dirname "${BASH_SOURCE[0]}")/keep_manifest.sh"
keep_install_manifest "$build"

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

missing=0
need() {  # need TEST PATH: the installed path must pass the test (-x executable, -f file)
  if ! [ "$1" "$prefix/$2" ]; then
    echo "not installed: $2"
    missing=1
  fi
}
for p in $programs; do
  need -x "bin/$p"
  if [ "$man_pages" = ON ]; then need -f "share/man/man1/$p.1.gz"; fi
done
case " $programs " in *" rcplot "*) need -x share/rcqd/rcplot/install-deps.sh ;; esac
for f in README.md docs/input-files.md docs/output-files.md docs/method.md \
  examples/school/README.md examples/school/school.idx \
  examples/school/S1.col examples/school/S1.wal examples/school/S1.bwl; do
  need -f "share/doc/rcqd/$f"
done
# nothing of the build or the tests goes along
extra=$(cd "$prefix" && find . -type f | grep -E '_tests$|_bench$|fixture' || true)
if [ -n "$extra" ]; then
  echo "installed but not part of the suite:"
  echo "$extra"
  missing=1
fi
[ "$missing" -eq 0 ] && echo "installed into $prefix"
exit "$missing"

#!/usr/bin/env bash
# `cpack -G DEB` builds the Debian package: it holds every program (runnable as packaged), its
# manual page, the documentation and the example, and declares the plotting engine and the fonts as
# dependencies, and lintian finds no error or warning in it. Skipped (77) without dpkg-deb or
# lintian; the manual pages are checked when help2man made them.
#
# usage: deb_test.sh BUILD_DIR SCRATCH "PROGRAM..." MAN_PAGES(ON|OFF) VERSION
set -euo pipefail
build=$1
scratch=$2
programs=$3
[ -n "$programs" ] || { echo "no programs given"; exit 1; }
man_pages=$4
version=$5
if ! command -v dpkg-deb >/dev/null; then
  echo "SKIPPED: no dpkg-deb"
  exit 77
fi
# this test's own install leaves the user's install_manifest.txt as it was
source "$(dirname "${BASH_SOURCE[0]}")/keep_manifest.sh"
keep_install_manifest "$build"

rm -rf "$scratch"
mkdir -p "$scratch"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" >"$scratch/cpack.txt" 2>&1 ||
  { cat "$scratch/cpack.txt"; exit 1; }
debs=("$scratch"/rcqd_*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: no rcqd_*.deb in $scratch"; cat "$scratch/cpack.txt"; exit 1; }
deb=${debs[0]}

failed=0
list=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
has() { grep -qx -- "./usr/$1" <<<"$list" || { echo "FAIL: the package lacks /usr/$1"; failed=1; }; }
for p in $programs; do
  has "bin/$p"
  if [ "$man_pages" = ON ]; then has "share/man/man1/$p.1.gz"; fi
done
has share/doc/rcqd/copyright
has share/doc/rcqd/changelog.gz
has share/doc/rcqd/docs/input-files.md
has share/doc/rcqd/examples/school/school.idx
case " $programs " in *" rcplot "*) has share/rcqd/rcplot/install-deps.sh ;; esac

[ "$(dpkg-deb -f "$deb" Package)" = rcqd ] || { echo "FAIL: package name"; failed=1; }
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || { echo "FAIL: version $(dpkg-deb -f "$deb" Version)"; failed=1; }
depends=$(dpkg-deb -f "$deb" Depends)
for d in "gnuplot-nox | gnuplot" fonts-dejavu-core fonts-wqy-microhei; do
  grep -qF -- "$d" <<<"$depends" || { echo "FAIL: Depends lacks '$d': $depends"; failed=1; }
done

# the stripped programs of the package run
dpkg-deb -x "$deb" "$scratch/root"
for p in $programs; do
  v=$("$scratch/root/usr/bin/$p" --version 2>&1 || true)
  [ "$v" = "$p $version" ] || { echo "FAIL: packaged $p --version prints '$v'"; failed=1; }
done

# Debian's own checks of a package: no error and no warning (the informational tags are not asked)
if command -v lintian >/dev/null; then
  if ! lintian --fail-on error,warning "$deb" >"$scratch/lintian.txt" 2>&1 ||
    grep -qE '^[EW]: ' "$scratch/lintian.txt"; then
    echo "FAIL: lintian:"
    cat "$scratch/lintian.txt"
    failed=1
  fi
else
  echo "lintian missing: the package is not checked by it"
  lintian_missing=1
fi

[ "$failed" -eq 0 ] || exit 1
if [ "${lintian_missing:-0}" = 1 ]; then
  echo "SKIPPED: lintian missing"
  exit 77
fi
if [ "$man_pages" != ON ]; then
  echo "SKIPPED: the package was checked without its manual pages (help2man missing)"
  exit 77
fi
echo "$(basename "$deb"): every program, page and dependency; lintian clean"

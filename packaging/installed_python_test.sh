#!/usr/bin/env bash
# The Python module as installed: from the prefix of `cmake --install` (the dist-packages layout
# under it) and from the Debian package (/usr/lib/python3/dist-packages, with Debian's python3 and
# numpy among its dependencies), Debian's python3 imports rcqd and evaluates a copy of the installed
# example to the published PGA(max) of 0.3604 g, and `python3 -m rcqd.inventory --help` runs.
# Skipped (77) without dpkg-deb for the package's part.
#
# usage: installed_python_test.sh PREFIX BUILD_DIR SCRATCH PYTHON [PRELOAD]
# (PRELOAD: the sanitizers' runtimes, for a module built with them)
set -euo pipefail
prefix=$1
build=$2
scratch=$3
python=$4
sanitized=()
[ -z "${5:-}" ] || sanitized=(LD_PRELOAD="$5" ASAN_OPTIONS=detect_leaks=0)

rm -rf "$scratch"
mkdir -p "$scratch"
failed=0

# evaluate ROOT: the package under ROOT's dist-packages evaluates the example under ROOT
evaluate() {
  local root=$1 where=$2
  rm -rf "$scratch/$where"
  mkdir -p "$scratch/$where"
  cp -r "$root/share/doc/rcqd/examples/school" "$scratch/$where/school"
  local got
  got=$(cd "$scratch/$where" && env -i PATH=/usr/bin:/bin HOME="$scratch" LC_ALL=C "${sanitized[@]}" \
    PYTHONPATH="$root/lib/python3/dist-packages" PYTHONDONTWRITEBYTECODE=1 "$python" -c '
import rcqd
r = rcqd.evaluate("school", write_files=False)
print(rcqd.__file__.rsplit("/lib/", 1)[0], f"{r.PGA_max:.4f}", r.summary_row["PGA_max_g"])
') || { echo "FAIL: the $where module does not evaluate the example"; failed=1; return; }
  [ "$got" = "$root 0.3604 0.3604" ] || { echo "FAIL: $where: '$got'"; failed=1; }
  (cd "$scratch/$where" && env -i PATH=/usr/bin:/bin "${sanitized[@]}" \
    PYTHONPATH="$root/lib/python3/dist-packages" PYTHONDONTWRITEBYTECODE=1 "$python" -m rcqd.inventory --help | grep -q -- --scheduler) ||
    { echo "FAIL: $where: python3 -m rcqd.inventory --help"; failed=1; }
}

evaluate "$prefix" installed

if ! command -v dpkg-deb >/dev/null; then
  [ "$failed" -eq 0 ] || exit 1
  echo "SKIPPED: no dpkg-deb for the Debian package's module"
  exit 77
fi
source "$(dirname "${BASH_SOURCE[0]}")/keep_manifest.sh"
keep_install_manifest "$build"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/deb" >"$scratch/cpack.txt" 2>&1 ||
  { cat "$scratch/cpack.txt"; exit 1; }
debs=("$scratch"/deb/rcqd_*.deb)
deb=${debs[0]}
list=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
for f in rcqd/__init__.py rcqd/__init__.pyi rcqd/py.typed rcqd/inventory/__main__.py; do
  grep -qx -- "./usr/lib/python3/dist-packages/$f" <<<"$list" ||
    { echo "FAIL: the package lacks /usr/lib/python3/dist-packages/$f"; failed=1; }
done
grep -q -- '^./usr/lib/python3/dist-packages/rcqd/_rcqd\..*\.so$' <<<"$list" ||
  { echo "FAIL: the package lacks the module's extension"; failed=1; }
depends=$(dpkg-deb -f "$deb" Depends)
for d in "python3 (>= " python3-numpy; do
  grep -qF -- "$d" <<<"$depends" || { echo "FAIL: Depends lacks '$d': $depends"; failed=1; }
done
dpkg-deb -x "$deb" "$scratch/root"
evaluate "$scratch/root/usr" packaged

[ "$failed" -eq 0 ] || exit 1
echo "the installed and the packaged module evaluate the example"

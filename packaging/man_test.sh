#!/usr/bin/env bash
# Every program's installed manual page renders without a warning, carries the program's options
# and exit codes as its --help gives them, and is found by `man` through PATH alone.
# Skipped (77) when the pages were not made (no help2man) or `man` is missing.
#
# usage: man_test.sh PREFIX "PROGRAM..." MAN_PAGES(ON|OFF)
set -euo pipefail
prefix=$1
programs=$2
[ -n "$programs" ] || { echo "no programs given"; exit 1; }
man_pages=$3
if [ "$man_pages" != ON ]; then
  echo "SKIPPED: the manual pages were not made (help2man missing when the build was configured)"
  exit 77
fi
if ! command -v man >/dev/null; then
  echo "SKIPPED: no man"
  exit 77
fi
clean() { env -i PATH="$prefix/bin:/usr/bin:/bin" HOME="$prefix" LC_ALL=C MANWIDTH=80 "$@"; }

failed=0
for p in $programs; do
  page="$prefix/share/man/man1/$p.1.gz"
  if ! out=$(clean man --warnings -l "$page" 2>warnings.txt) || [ -s warnings.txt ]; then
    echo "FAIL: $p.1 does not render cleanly:"
    cat warnings.txt
    failed=1
    continue
  fi
  for section in NAME SYNOPSIS DESCRIPTION "SEE ALSO"; do
    grep -q "^$section" <<<"$out" || { echo "FAIL: $p.1 has no $section"; failed=1; }
  done
  # every option of the program's --help is on its page
  for opt in $(clean "$p" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "$opt" <<<"$out" || { echo "FAIL: $p.1 lacks $opt"; failed=1; }
  done
  if clean "$p" --help | grep -qi 'exit status'; then
    grep -qEi 'exit[[:space:]]+status' <<<"$out" || { echo "FAIL: $p.1 lacks the exit status"; failed=1; }
  fi
  # SEE ALSO names the other programs, never the page itself
  see_also=$(sed -n '/^SEE ALSO/,/^[A-Z]/p' <<<"$out")
  if grep -qE "(^|[^a-z])$p ?\(1\)" <<<"$see_also"; then
    echo "FAIL: $p.1 names itself under SEE ALSO"
    failed=1
  fi
  found=$(cd / && clean man -w "$p" 2>/dev/null || true)
  [ "$found" = "$page" ] || { echo "FAIL: 'man $p' finds '$found', not $page"; failed=1; }
done
rm -f warnings.txt
[ "$failed" -eq 0 ] && echo "every manual page renders and is found"
exit "$failed"

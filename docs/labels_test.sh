#!/usr/bin/env bash
# Every field name that an input reader prints in its read errors ("expected fcp (a number), found
# 'abc'") is explained in the input reference, so that the reference cannot drift from the code.
#
# usage: labels_test.sh REFERENCE.md SOURCE_ROOT FOLDER...
# The names are taken from the reads of the sources in each FOLDER (tests and benchmarks left out):
# the label argument of read_int, read_float, read_word, read_char, read_line and expect, either a
# string literal or a variable built by common::format("... %d ...") (taken with N for the number).
# A read whose label cannot be found that way fails the test, so a new way of naming a field cannot
# slip past it. The readers of the files the programs write themselves (the member curves,
# formats/*_curve.*, the story curve story_file.* and the result file result_file.*) are left out:
# their fields are the columns of the output reference.
set -euo pipefail

doc=$1
root=$2
shift 2
[ -r "$doc" ] || { echo "cannot read the reference $doc"; exit 1; }

quoted='"([^"\\]|\\.)*"'
call='(read_(int|float|word|char|line)|expect)'
char_arg="('[^']*' *, *)?"

unquote() { sed -E 's/^[^"]*"//; s/"$//; s/\\"/"/g; s/\\\\/\\/g'; }

missing=()
unresolved=()
total=0
for folder in "$@"; do
  for src in "$root/$folder"/*.cc "$root/$folder"/*.h; do
    [ -e "$src" ] || continue
    case "$src" in *_test.cc | *_bench.cc | */formats/*_curve.* | */story_file.* | */result_file.*) continue ;; esac
    text=$(tr '\n' ' ' <"$src")  # a call may be wrapped over two lines
    calls=$({ grep -oE "(\.|->)$call *\(" <<<"$text" || true; } | wc -l)
    [ "$calls" -gt 0 ] || continue

    labels=()
    while IFS= read -r m; do
      labels+=("$(unquote <<<"$m")")
    done < <(grep -oE "$call *\( *$char_arg$quoted" <<<"$text" || true)

    while IFS= read -r m; do
      var=$(sed -E "s/^[^(]*\( *$char_arg//; s/\.c_str.*//" <<<"$m")
      def=$({ grep -oE "$var *= *common::format\( *$quoted" <<<"$text" || true; } | head -1)
      if [ -z "$def" ]; then
        unresolved+=("$src: $m")
        continue
      fi
      labels+=("$(unquote <<<"$def" | sed -E 's/%[-0-9.]*[a-z]+/N/g')")
    done < <(grep -oE "$call *\( *$char_arg[A-Za-z_][A-Za-z0-9_]*\.c_str\(\)" <<<"$text" || true)

    if [ "${#labels[@]}" -ne "$calls" ]; then
      unresolved+=("$src: ${#labels[@]} field names found for $calls reads")
    fi
    for label in "${labels[@]}"; do
      total=$((total + 1))
      grep -qF -- "$label" "$doc" || missing+=("$label   ($src)")
    done
  done
done

status=0
if [ "${#unresolved[@]}" -gt 0 ]; then
  echo "reads whose field name this test cannot take from the source:"
  printf '  %s\n' "${unresolved[@]}"
  status=1
fi
if [ "$total" -eq 0 ]; then
  echo "no reads found under $root in: $*"
  status=1
fi
if [ "${#missing[@]}" -gt 0 ]; then
  echo "field names of read errors that $(basename "$doc") does not mention:"
  printf '  %s\n' "${missing[@]}"
  status=1
fi
[ "$status" -ne 0 ] || echo "all $total field names of the readers appear in $(basename "$doc")"
exit "$status"

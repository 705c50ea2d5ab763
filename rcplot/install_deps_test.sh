#!/bin/sh
# Runs install-deps.sh against a stand-in apt-get on a PATH without gnuplot, fonts or chromium: it
# must update the package lists first, install what is missing without asking, do nothing once it
# is there, and install the test browser only when asked to (--tests).
set -eu
script="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for tool in env sh cat chmod; do ln -s "$(command -v $tool)" "$work/bin/$tool"; done
printf '#!/bin/sh\necho 0\n' > "$work/bin/id"  # as root, as on the project's machines
chmod +x "$work/bin/id"
# The stand-in apt-get "installs" a package by putting a stand-in of what it brings on PATH; fonts
# are found by a stand-in fc-list that knows the installed families.
cat > "$work/bin/apt-get" <<'FAKE'
#!/bin/sh
echo "apt-get $* DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-unset}" >> "$LOG"
[ "$1" = install ] || exit 0
for p in "$@"; do
  case "$p" in
    gnuplot-nox) printf '#!/bin/sh\necho "gnuplot 5.4 stand-in"\n' > "$FAKEBIN/gnuplot"; chmod +x "$FAKEBIN/gnuplot" ;;
    chromium) printf '#!/bin/sh\n' > "$FAKEBIN/chromium"; chmod +x "$FAKEBIN/chromium" ;;
    fonts-dejavu-core) echo "DejaVu Sans" >> "$FAKEBIN/fonts" ;;
    fonts-wqy-microhei) echo "WenQuanYi Micro Hei" >> "$FAKEBIN/fonts" ;;
  esac
done
printf '#!/bin/sh\nwhile read -r f; do [ "$f" = "$1" ] && echo "$f"; done < "%s/fonts"\n' "$FAKEBIN" > "$FAKEBIN/fc-list"
chmod +x "$FAKEBIN/fc-list"
FAKE
chmod +x "$work/bin/apt-get"
export LOG="$work/log" FAKEBIN="$work/bin"

fail() { echo "$1; apt-get was called as:"; cat "$LOG"; exit 1; }

PATH="$work/bin" sh "$script" > "$work/out1"
expected="apt-get update -q DEBIAN_FRONTEND=noninteractive
apt-get install -y -q --no-install-recommends gnuplot-nox fonts-dejavu-core fonts-wqy-microhei DEBIAN_FRONTEND=noninteractive"
[ "$(cat "$LOG")" = "$expected" ] || fail "first run: expected gnuplot and both fonts"

: > "$LOG"
PATH="$work/bin" sh "$script" > "$work/out2"
[ ! -s "$LOG" ] || fail "second run installed again"
grep -q "gnuplot found" "$work/out2" || { echo "second run did not find gnuplot:"; cat "$work/out2"; exit 1; }

PATH="$work/bin" sh "$script" --tests > "$work/out3"
expected="apt-get update -q DEBIAN_FRONTEND=noninteractive
apt-get install -y -q --no-install-recommends chromium DEBIAN_FRONTEND=noninteractive"
[ "$(cat "$LOG")" = "$expected" ] || fail "--tests: expected the browser alone"

if PATH="$work/bin" sh "$script" --bogus > /dev/null 2>&1; then echo "an unknown option was accepted"; exit 1; fi
echo "install-deps.sh: 4 passed, 0 failed"

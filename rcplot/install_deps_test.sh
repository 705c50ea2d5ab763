#!/bin/sh
# Runs install-deps.sh against a stand-in apt-get on a PATH without gnuplot: it must update the
# package lists first, install gnuplot-nox without asking, and do nothing once gnuplot is there.
set -eu
script="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for tool in env sh cat chmod; do ln -s "$(command -v $tool)" "$work/bin/$tool"; done
printf '#!/bin/sh\necho 0\n' > "$work/bin/id"  # as root, as on the project's machines
chmod +x "$work/bin/id"
cat > "$work/bin/apt-get" <<'FAKE'
#!/bin/sh
echo "apt-get $* DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-unset}" >> "$LOG"
case "$1" in
  install) printf '#!/bin/sh\necho "gnuplot 5.4 stand-in"\n' > "$FAKEBIN/gnuplot"; chmod +x "$FAKEBIN/gnuplot" ;;
esac
FAKE
chmod +x "$work/bin/apt-get"
export LOG="$work/log" FAKEBIN="$work/bin"

PATH="$work/bin" sh "$script" > "$work/out1"
PATH="$work/bin" sh "$script" > "$work/out2"

expected="apt-get update -q DEBIAN_FRONTEND=noninteractive
apt-get install -y -q --no-install-recommends gnuplot-nox fonts-dejavu-core DEBIAN_FRONTEND=noninteractive"
if [ "$(cat "$LOG")" != "$expected" ]; then
  echo "apt-get was called as:"; cat "$LOG"; echo "expected:"; echo "$expected"; exit 1
fi
grep -q "gnuplot found" "$work/out2" || { echo "second run did not find gnuplot:"; cat "$work/out2"; exit 1; }
echo "install-deps.sh: 1 passed, 0 failed"

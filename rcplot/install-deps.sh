#!/bin/sh
# Installs what rcplot needs to draw: gnuplot with its cairo terminals (pngcairo, svg) and the fonts
# the plots name (DejaVu Sans; WenQuanYi Micro Hei for member names in Chinese or Japanese).
# With --tests, also the browser that the tests open the building reports in (Chromium, run
# headless). Installs only what is missing, from Debian's packages gnuplot-nox, fonts-dejavu-core,
# fonts-wqy-microhei and chromium, without asking. Run as root (or through sudo when it is there).
set -eu

tests=no
for arg in "$@"; do
  case "$arg" in
    --tests) tests=yes ;;
    *) echo "usage: install-deps.sh [--tests]" >&2; exit 2 ;;
  esac
done

has_font() { command -v fc-list >/dev/null 2>&1 && [ -n "$(fc-list "$1" family)" ]; }

missing=""
command -v gnuplot >/dev/null 2>&1 || missing="$missing gnuplot-nox"
has_font "DejaVu Sans" || missing="$missing fonts-dejavu-core"
has_font "WenQuanYi Micro Hei" || missing="$missing fonts-wqy-microhei"
if [ "$tests" = yes ] && ! command -v chromium >/dev/null 2>&1; then missing="$missing chromium"; fi

if [ -z "$missing" ]; then
  echo "rcplot: gnuplot found at $(command -v gnuplot), fonts found"
  exit 0
fi

if ! command -v apt-get >/dev/null 2>&1; then
  echo "rcplot: missing:$missing; apt-get is not available: install them by hand" >&2
  exit 1
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    echo "rcplot: missing:$missing; run this script as root to install them" >&2
    exit 1
  fi
fi

# shellcheck disable=SC2086 # the package list is split on purpose
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing

status=0
command -v gnuplot >/dev/null 2>&1 || { echo "rcplot: gnuplot is still not on PATH" >&2; status=1; }
for font in "DejaVu Sans" "WenQuanYi Micro Hei"; do
  has_font "$font" || { echo "rcplot: fontconfig does not find the font $font" >&2; status=1; }
done
if [ "$tests" = yes ] && ! command -v chromium >/dev/null 2>&1; then
  echo "rcplot: chromium is still not on PATH" >&2
  status=1
fi
[ $status -eq 0 ] && echo "rcplot: installed$missing"
exit $status

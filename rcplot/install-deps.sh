#!/bin/sh
# Installs what rcplot needs to draw: gnuplot with its cairo terminals (pngcairo, svg) and a font.
# Does nothing when gnuplot is already on PATH; otherwise installs Debian's gnuplot-nox without
# asking. Run as root (or through sudo when it is there).
set -eu

if command -v gnuplot >/dev/null 2>&1; then
  echo "rcplot: gnuplot found at $(command -v gnuplot)"
  exit 0
fi

if ! command -v apt-get >/dev/null 2>&1; then
  echo "rcplot: gnuplot is missing and apt-get is not available; install gnuplot (with cairo) by hand" >&2
  exit 1
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    echo "rcplot: gnuplot is missing; run this script as root to install gnuplot-nox" >&2
    exit 1
  fi
fi

export DEBIAN_FRONTEND=noninteractive
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends gnuplot-nox fonts-dejavu-core

if ! command -v gnuplot >/dev/null 2>&1; then
  echo "rcplot: gnuplot-nox was installed but gnuplot is not on PATH" >&2
  exit 1
fi
echo "rcplot: installed $(gnuplot --version)"

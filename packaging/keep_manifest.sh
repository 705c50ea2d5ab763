# Sourced by the packaging tests that install (bash). The build's install_manifest.txt lists what
# the user last installed; a test's own install must not replace it.
#
# keep_install_manifest BUILD_DIR: saves the manifest now and puts it back (or removes the test's
# own) when the test ends, however it ends.
keep_install_manifest() {
  manifest="$1/install_manifest.txt"
  saved=""
  if [ -f "$manifest" ]; then
    saved=$(mktemp)
    cp -p "$manifest" "$saved"
  fi
  trap restore_install_manifest EXIT
}
restore_install_manifest() { if [ -n "$saved" ]; then mv "$saved" "$manifest"; else rm -f "$manifest"; fi; }

# Shared by the end-to-end scripts (sourced, not run): a work folder that is removed at exit, and
# fail, which prints its message and what the run left in the work folder (logs, error output,
# the closing line, the preference file), then exits 1.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  for f in "$work"/*.log "$work"/*.err "$work"/*.out "$work"/data/prefs.json; do
    [ -f "$f" ] && { echo "--- $f" >&2; tail -n 200 "$f" >&2; }
  done
  exit 1
}

# keep_screenshot FILE NAME: FILE must be a PNG the run wrote; with ZG_SCREENSHOTS set to a
# folder (ZG_SCREENSHOTS=$PWD/docs/screenshots ctest -R e2e refreshes the pictures of the docs)
# it is kept there as NAME.png. Without it nothing outside the work folder is written.
keep_screenshot() {
  head -c 8 "$1" 2>/dev/null | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a' ||
    fail "no screenshot $1"
  if [ -n "${ZG_SCREENSHOTS:-}" ]; then
    mkdir -p "$ZG_SCREENSHOTS" && cp "$1" "$ZG_SCREENSHOTS/$2.png"
  fi
}

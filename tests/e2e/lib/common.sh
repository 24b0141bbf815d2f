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

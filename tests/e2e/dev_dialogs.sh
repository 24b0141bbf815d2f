#!/usr/bin/env bash
# The shared dialogs in a headless run of the development scene DevDialogs: the confirm dialog
# opened over the closed curtain answers a click on its confirm button (the confirm action runs
# and the curtain opens again), and the dialog answers the keyboard's or controller's "Cancel"
# and "Action" too. Takes a screenshot of the dialog over the curtain.
# Usage: dev_dialogs.sh PATH_TO_ZOBLE_GIXO [SCREENSHOT_COPY.png]
set -u
exe="$1"
copy="${2:-}"
. "$(dirname "$0")/lib/common.sh"

cat >"$work/script.txt" <<SCRIPT
wait_scene DevDialogs
wait_object "Confirm Over Curtain"
click "Confirm Over Curtain"
wait_object "Confirm Button" 60
wait 15
screenshot $work/dialog_over_curtain.png
log step: click confirm
click "Confirm Button"
wait 30
log step: cancel key
click "Open Confirm"
wait 15
press Cancel
wait 1
release Cancel
wait 20
log step: action key
click "Open Confirm"
wait 15
press Action
wait 1
release Action
wait 20
quit
SCRIPT

run_game --ends-in DevDialogs run --data-dir "$work/data" --scene DevDialogs \
  --script "$work/script.txt"

# The answers, in the order they must come, each after the step that asked for it.
expect_steps run DevDialogs "the dialog's answers" <<'EXPECTED'
[DevDialogs] curtain closed
step: click confirm
[DevDialogs] confirm action ran
[DevDialogs] curtain opened
step: cancel key
[DevDialogs] cancel action ran
step: action key
[DevDialogs] confirm action ran
EXPECTED

expect_png "$work/dialog_over_curtain.png" "of the dialog"
[ -z "$copy" ] || cp "$work/dialog_over_curtain.png" "$copy"
echo "ok"

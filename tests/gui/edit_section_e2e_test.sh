#!/bin/bash
# The everyday road with the real programs under Xvfb, by the keyboard: the
# workbench opens a project, a section is chosen in the list and opened
# with Enter, a sentence is typed into kvt-editor and saved with Ctrl+S,
# the editor is closed with Ctrl+W and the project saved with Ctrl+S. The
# project file then holds a new Edited version with the sentence, and no
# temporary file is left. A picture of each step goes to the screenshot
# folder. Run inside xvfb-run.
set -u
KVTPRO="$1"
KVT="$2"
EDITOR="$3"
SAMPLES="$4"
SHOTS="$5"
work=$(mktemp -d)
bench=""
cleanup() {
  [ -n "$bench" ] && kill "$bench" 2>/dev/null && wait "$bench" 2>/dev/null
  pkill -f "^$EDITOR $TMP" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [ -f "$work/kvtpro.log" ] && cat "$work/kvtpro.log"
  exit 1
}
[ -n "${DISPLAY:-}" ] || fail "needs an X display (run inside xvfb-run)"
command -v xdotool >/dev/null || fail "xdotool is not installed"

export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/run"
export KVT_CONFIG_HOME="$work/config"
export KVT_EDITOR_COMMAND="$EDITOR"
export TMP="$work/tmp"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$TMP" "$SHOTS"
shot() { import -window root "$SHOTS/$1.png" 2>/dev/null; }
# The first visible window whose name holds $1, focused for the keyboard.
focus() {
  local id
  id=$(timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -1)
  [ -n "$id" ] || return 1
  timeout 10 xdotool windowfocus --sync "$id"
}

"$KVT" new "$work/riverside.spp" --name "Riverside Centre" >/dev/null || fail "kvt new"
"$KVT" add "$work/riverside.spp" "$SAMPLES/09910_painting.kvt" >/dev/null || fail "kvt add"

"$KVTPRO" --no-splash --new-instance "$work/riverside.spp" </dev/null >"$work/kvtpro.log" 2>&1 &
bench=$!
focus "KVT-Edit Professional" || fail "no workbench window"
sleep 0.5
shot edit_1_project
# The list has the focus; its one section is chosen with the arrow keys
# and opened with Enter.
xdotool key Down Up Return
focus "of Project riverside.spp" || fail "no editor window for the section"
sleep 0.5
shot edit_2_editor
xdotool key ctrl+End Return
xdotool type --delay 20 "Typed in the section editor."
xdotool key ctrl+s
sleep 1
shot edit_3_saved
focus "of Project riverside.spp" || fail "the editor window is gone"
xdotool key ctrl+w
# The editor runs on the index file in the temporary folder.
for _ in $(seq 1 100); do
  pgrep -f "^$EDITOR $TMP" >/dev/null || break
  sleep 0.1
done
pgrep -f "^$EDITOR $TMP" >/dev/null && fail "the editor did not close"

# The workbench has stored the section once its index file and its text
# file are gone (the comparison page it shows then stays until it quits).
for _ in $(seq 1 200); do
  ls "$TMP" | grep -qE '^ZOR|^KVT.*\.kvt$' || break
  sleep 0.1
done
focus "KVT-Edit Professional" || fail "the workbench window is gone"
sleep 0.5
shot edit_4_new_version
xdotool key ctrl+s
sleep 1
xdotool key ctrl+q
for _ in $(seq 1 100); do
  kill -0 "$bench" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$bench" 2>/dev/null && fail "the workbench did not quit"
bench=""

listing=$("$KVT" list "$work/riverside.spp") || fail "kvt list"
echo "$listing"
handle=$(echo "$listing" | awk '$3 == "Edited" { print $1 }' | tail -1)
[ -n "$handle" ] || fail "no Edited version in the project"
"$KVT" cat "$work/riverside.spp" "$handle" | grep -aq "Typed in the section editor." \
  || fail "the Edited version does not hold the sentence"
"$KVT" check "$work/riverside.spp" >/dev/null || fail "kvt check finds a fault"
left=$(ls "$TMP" | grep -E '^(ZOR|KVT)' || true)
[ -z "$left" ] || fail "temporary files left behind: $left"
echo "PASS: the section was edited in kvt-editor and stored as version $handle"

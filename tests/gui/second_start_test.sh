#!/bin/bash
# Starts the real workbench twice: the second start hands its project file
# (as an absolute path, given relative here) to the first and exits, and
# the first opens it (it then holds the file open). A socket left behind by
# a crash is replaced by the first start.
set -u
KVTPRO="$1"
KVT="$2"
work=$(mktemp -d)
first=""
cleanup() {
  [ -n "$first" ] && kill "$first" 2>/dev/null && wait "$first" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$work/run"
export KVT_CONFIG_HOME="$work/config"
export TMP="$work"
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$KVT" new "$work/handed.spp" --name "Handed Over" >/dev/null || fail "kvt new"

# A crash's leftover: a socket nobody listens on.
mkdir -m 700 "$XDG_RUNTIME_DIR/kvt"
python3 -c "import socket,sys; s=socket.socket(socket.AF_UNIX); s.bind(sys.argv[1])" "$XDG_RUNTIME_DIR/kvt/kvtpro" \
  || fail "could not make a stale socket"

stale=$(stat -c %i "$XDG_RUNTIME_DIR/kvt/kvtpro")
"$KVTPRO" --no-splash </dev/null >"$work/first.log" 2>&1 &
first=$!
# Wait until the first start listens: its socket takes the stale one's place.
for _ in $(seq 1 200); do
  now=$(stat -c %i "$XDG_RUNTIME_DIR/kvt/kvtpro" 2>/dev/null)
  [ -S "$XDG_RUNTIME_DIR/kvt/kvtpro" ] && [ -n "$now" ] && [ "$now" != "$stale" ] && break
  kill -0 "$first" 2>/dev/null || { cat "$work/first.log"; fail "the first start ended"; }
  sleep 0.1
done

cd "$work" || exit 1
timeout 20 "$KVTPRO" handed.spp </dev/null >"$work/second.log" 2>&1
rc=$?
[ $rc -eq 0 ] || { cat "$work/second.log"; fail "the second start exited with $rc"; }
kill -0 "$first" 2>/dev/null || fail "the first start is gone"

for _ in $(seq 1 100); do
  if ls -l "/proc/$first/fd" 2>/dev/null | grep -q "$work/handed.spp"; then
    echo "PASS: the running workbench opened $work/handed.spp"
    exit 0
  fi
  sleep 0.1
done
cat "$work/first.log"
fail "the running workbench did not open the handed-over file"

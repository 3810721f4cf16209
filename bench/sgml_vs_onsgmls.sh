#!/usr/bin/env bash
# The master SGML conversion against a peer: OpenSP's `onsgmls -s` parsing
# and validating a generated master document (with a permissive DTD), and
# `kvt convert -d` converting the same document into one section text file
# per section (parse, layout and writing; the files go to a memory file
# system when there is one, so that the disk's write-back does not blur the
# figures). Two sizes, about 5 MB and 50 MB;
# each command runs five times and the best wall time counts. Peak memory is
# the resident set size.
set -euo pipefail

KVT=${KVT:-build/release/tools/kvt/kvt}
GENERATOR=${KVT_MASTER_GENERATOR:-../shared/bench/gen_master_sgml.py}
RUNS=${RUNS:-5}
if ! command -v onsgmls >/dev/null; then echo "onsgmls is not installed (Debian package opensp)" >&2; exit 1; fi
if [ ! -f "$GENERATOR" ]; then echo "no master generator at $GENERATOR (set KVT_MASTER_GENERATOR)" >&2; exit 1; fi
KVT=$(realpath "$KVT")
work=$(mktemp -d)
if [ -d /dev/shm ] && [ -w /dev/shm ]; then out=$(mktemp -d -p /dev/shm); else out="$work/out"; fi
trap 'rm -rf "$work" "$out"' EXIT

# best wall time (s) and peak memory (KB) of RUNS runs of a command, timed
# to the microsecond (the 10 ms steps of time(1) are too coarse for the
# smaller document)
best() {
  python3 - "$RUNS" "$work/time" "$@" <<'PY'
import subprocess, sys, time
runs, memfile, cmd = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
best_wall, peak = None, 0
for _ in range(runs):
    # time(1) only for the peak memory: a child started from this interpreter
    # would count the interpreter's own pages as its peak
    start = time.perf_counter()
    subprocess.run(["/usr/bin/time", "-o", memfile, "-f", "%M"] + cmd,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    wall = time.perf_counter() - start
    best_wall = wall if best_wall is None else min(best_wall, wall)
    with open(memfile) as f:
        peak = max(peak, int(f.read().split()[-1]))
print("%.4f %d" % (best_wall, peak))
PY
}

printf '%-8s %10s %12s %12s %12s %8s %10s\n' size doc_MB onsgmls_s kvt_s kvt_MB ratio mem/doc
for sections in 300 3000; do
  dir="$work/$sections"
  mkdir -p "$dir"
  # the generator fails on a few seeds at this size; the first that works counts
  for seed in 7 8 9 10 11; do
    python3 "$GENERATOR" -o "$dir/m.sgm" --sections "$sections" --seed "$seed" --dtd "$dir/kvt.dtd" 2>/dev/null && break
  done
  bytes=$(stat -c %s "$dir/m.sgm")
  cd "$dir"
  read -r ons _ < <(best onsgmls -s m.sgm)
  read -r kvt mem < <(best "$KVT" convert m.sgm -d "$out/$sections")
  cd - >/dev/null
  python3 - "$sections" "$bytes" "$ons" "$kvt" "$mem" <<'PY'
import sys
sections, size, ons, kvt, mem = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5])
print("%-8s %10.1f %12.4f %12.4f %12.1f %8.3f %10.2f" % (sections + "s", size / 1e6, ons, kvt, mem / 1e3, kvt / ons, mem * 1e3 / size))
PY
done

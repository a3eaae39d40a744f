#!/bin/sh
# Frames per second of velmora-sim over one stage (the whole map scroll, up to
# 8192 updated frames): drawing every frame, fast-forward playback, no drawing,
# and a playback without drawing that checks the hash of every frame against
# the recording's log. Prints the figures; asserts nothing.
#   tools/sim/bench_stage.sh <build dir> [stage]
set -e
build=${1:?build dir}
stage=${2:-1}
sim=$build/tools/sim/velmora-sim
script=$(dirname "$0")/examples/sweep.txt
tmp=${TMPDIR:-/tmp}/velmora-bench-$$
rate() { grep '^frames '; }
echo "stage $stage, drawing every frame:"
"$sim" record --script "$script" --out /dev/null --stage "$stage" --frames 8192 | rate
"$sim" record --script "$script" --out "$tmp.dat" --stage "$stage" --frames 8192 --no-draw --hash-log "$tmp.log" >/dev/null
echo "stage $stage, playback fast-forward (every 16th frame drawn):"
"$sim" play --replay "$tmp.dat" --stage "$stage" --frames 8192 --fast | rate
echo "stage $stage, no drawing:"
"$sim" play --replay "$tmp.dat" --stage "$stage" --frames 8192 --no-draw | rate
echo "stage $stage, no drawing, every frame's hash checked:"
"$sim" play --replay "$tmp.dat" --stage "$stage" --frames 8192 --no-draw --check "$tmp.log" | rate
rm -f "$tmp.dat" "$tmp.log"

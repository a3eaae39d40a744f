#!/bin/sh
# Frames per second of velmora-sim over one stage (the whole map scroll, 8192
# updated frames), with drawing and without. Prints the figures; asserts nothing.
#   tools/sim/bench_stage.sh <build dir> [stage]
set -e
build=${1:?build dir}
stage=${2:-1}
sim=$build/tools/sim/velmora-sim
script=$(dirname "$0")/examples/sweep.txt
echo "stage $stage, drawing every frame:"
"$sim" record --script "$script" --out /dev/null --stage "$stage" --frames 8192 | tail -1
echo "stage $stage, playback fast-forward (every 16th frame drawn):"
"$sim" record --script "$script" --out "${TMPDIR:-/tmp}/velmora-bench.dat" --stage "$stage" --frames 8192 >/dev/null
"$sim" play --replay "${TMPDIR:-/tmp}/velmora-bench.dat" --stage "$stage" --frames 8192 --fast | tail -1
echo "stage $stage, no drawing:"
"$sim" record --script "$script" --out /dev/null --stage "$stage" --frames 8192 --no-draw | tail -1
rm -f "${TMPDIR:-/tmp}/velmora-bench.dat"

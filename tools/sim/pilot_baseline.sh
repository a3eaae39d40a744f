#!/usr/bin/env bash
# Proves that a change did not change play: records the pilot through every
# stage before the change, with each frame's state hash, and checks the same
# replays against a later build frame by frame.
#
#   tools/sim/pilot_baseline.sh record DIR [--build B] [--characters "0 3"] [--difficulties "1 2"] [--stages "1 2 3 4 5 6"]
#   tools/sim/pilot_baseline.sh check DIR [--build B]
#
# record: for the stages (default 1..6) x the characters x the difficulties (0
#         easy, 1 normal, 2 hard), the pilot plays the stage alone from a fresh
#         attempt with world updates only; DIR gets sS-dD-cC.rep, .hashes and
#         .log per cell (a stage's cells are recorded anew after its map changed).
# check:  plays every replay in DIR with the build's runner and its hash log
#         checked; prints one line per cell and exits 0 when every frame of
#         every cell matched.
# B is the build folder holding tools/sim/velmora-sim and game/ (default
# build/release). Two cells run at a time, niced.
set -uo pipefail

usage() { sed -n '2,/^set -uo/p' "$0" | sed -e '$d' -e 's/^# \{0,1\}//' >&2; exit 2; }
[ $# -ge 2 ] || usage
mode=$1 dir=$2
shift 2
build=build/release characters="0 3" difficulties="1 2" stages="1 2 3 4 5 6"
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=${2:?}; shift ;;
    --characters) characters=${2:?}; shift ;;
    --difficulties) difficulties=${2:?}; shift ;;
    --stages) stages=${2:?}; shift ;;
    *) usage ;;
  esac
  shift
done
sim=$build/tools/sim/velmora-sim game=$build/game
[ -x "$sim" ] || { echo "pilot_baseline: no runner at $sim" >&2; exit 2; }

# one_cell MODE NAME STAGE DIFFICULTY CHARACTER: prints the cell's line.
one_cell() {
  local mode=$1 name=$2 s=$3 d=$4 c=$5 t0=$SECONDS rc
  local -a where=(--stage "$s" --difficulty "$d" --no-draw --game "$game")
  if [ "$mode" = record ]; then
    nice "$sim" record --bot --character "$c" "${where[@]}" --out "$dir/$name.rep" \
      --hash-log "$dir/$name.hashes" >"$dir/$name.log" 2>&1
    rc=$?
    printf '%-10s record %s  %ds  %s\n' "$name" "$([ $rc -eq 0 ] && echo ok || echo "FAIL($rc)")" \
      $((SECONDS - t0)) "$(grep -m1 -oE 'result: .*' "$dir/$name.log")"
  else
    # A run the pilot's frame cap ended stops at the same frame on playback.
    local frames
    frames=$(grep -m1 -oE '^report: frames [0-9]+' "$dir/$name.log" 2>/dev/null | cut -d' ' -f3)
    nice "$sim" play --replay "$dir/$name.rep" "${where[@]}" ${frames:+--frames "$frames"} \
      --check "$dir/$name.hashes" >"$dir/$name.check.log" 2>&1
    rc=$?
    printf '%-10s check  %s  %ds  %s\n' "$name" "$([ $rc -eq 0 ] && echo ok || echo FAIL)" \
      $((SECONDS - t0)) "$(grep -m1 -E '^MISMATCH|frames' "$dir/$name.check.log" | cut -c1-90)"
  fi
  return $rc
}

mkdir -p "$dir"
cells=()
if [ "$mode" = record ]; then
  for s in $stages; do
    for d in $difficulties; do
      for c in $characters; do cells+=("s$s-d$d-c$c $s $d $c"); done
    done
  done
elif [ "$mode" = check ]; then
  for rep in "$dir"/s*-d*-c*.rep; do
    [ -e "$rep" ] || { echo "pilot_baseline: no replays in $dir" >&2; exit 2; }
    name=$(basename "$rep" .rep)
    IFS=- read -r s d c <<<"$name"
    cells+=("$name ${s#s} ${d#d} ${c#c}")
  done
else
  usage
fi

failed=0 running=0
results=$(mktemp)
for cell in "${cells[@]}"; do
  read -r name s d c <<<"$cell"
  ( one_cell "$mode" "$name" "$s" "$d" "$c" || echo FAILED >>"$results" ) &
  running=$((running + 1))
  if [ "$running" -ge 2 ]; then wait -n; running=$((running - 1)); fi
done
wait
failed=$(grep -c FAILED "$results")
rm -f "$results"
echo "pilot_baseline: ${#cells[@]} cells, $failed failed"
[ "$failed" -eq 0 ]

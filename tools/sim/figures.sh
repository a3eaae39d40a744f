#!/usr/bin/env bash
# Difficulty figures: the autoplay pilot plays every stage alone from a fresh
# attempt, for every pilot (character), difficulty and reaction time, and the
# table shows what each stage cost, so a level designer sees the curve.
#
#   tools/sim/figures.sh [options]
#
# A cell is one stage run: velmora-sim record --bot --stage S --difficulty D
# --character C --reaction R --no-draw. It prints one progress line per cell as
# it ends, then:
#   - one table per difficulty and reaction: a row per pilot, a column per
#     stage, each "L/B M.M" (lives lost / bombs used, minutes played) or
#     "G@F" (game over at frame F), and a last row with the mean lives lost;
#   - every hit the ship took: the cell, the frame, life or bomb (easy's
#     emergency bomb), the enemy bullets and the kinds running then.
#
# Options:
#   --build DIR         the build holding tools/sim/velmora-sim (default build/release)
#   --game DIR          the game folder (default: the runner's own)
#   --stages L          stages, e.g. 1,3-6 (default 1-6)
#   --difficulties L    0 easy, 1 normal, 2 hard (default 0-2)
#   --reactions L       reaction times in frames (default 0,6,12,18: 0, 100, 200, 300 ms)
#   --characters L      pilots 0..5 (default 0-5)
#   --jobs N            cells run at once (default 2), each under nice -n 10
#   --frames N          frame limit per cell (default: the runner's, 36000)
#   --out DIR           cell logs and replays (default DIR/figures of --build); a cell
#                       whose log is already there is not run again unless --fresh
#   --fresh             run every cell again
#   --report            run nothing: the tables of the cells already logged ("-" for the others)
#   --sim PATH          the runner to use in place of DIR/tools/sim/velmora-sim
#
# Exit 0 when every cell ran, 1 when a run failed (its log stays in --out),
# 2 on a usage error.
set -uo pipefail

usage() { sed -n '2,/^set -uo/p' "$0" | sed -e '$d' -e 's/^# \{0,1\}//' >&2; exit 2; }
die() { echo "figures: $*" >&2; exit 2; }

build=build/release game="" stages=1-6 difficulties=0-2 reactions=0,6,12,18 characters=0-5
jobs=2 frames="" out="" fresh=0 sim="" report_only=0

while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=${2:?}; shift ;;
    --game) game=${2:?}; shift ;;
    --stages) stages=${2:?}; shift ;;
    --difficulties) difficulties=${2:?}; shift ;;
    --reactions) reactions=${2:?}; shift ;;
    --characters) characters=${2:?}; shift ;;
    --jobs) jobs=${2:?}; shift ;;
    --frames) frames=${2:?}; shift ;;
    --out) out=${2:?}; shift ;;
    --fresh) fresh=1 ;;
    --report) report_only=1 ;;
    --sim) sim=${2:?}; shift ;;
    -h|--help) usage ;;
    *) die "unknown option $1 (--help lists them)" ;;
  esac
  shift
done

# "1,3-6" -> "1 3 4 5 6"
expand() {
  local part out=""
  for part in ${1//,/ }; do
    if [[ $part =~ ^([0-9]+)-([0-9]+)$ ]]; then
      out+=" $(seq "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" | tr '\n' ' ')"
    elif [[ $part =~ ^[0-9]+$ ]]; then
      out+=" $part"
    else
      die "bad list '$1'"
    fi
  done
  echo $out
}

[[ $jobs =~ ^[1-9][0-9]*$ ]] || die "--jobs needs a positive number"
for list in "$stages" "$difficulties" "$reactions" "$characters"; do
  expand "$list" >/dev/null || exit 2
done
[ -z "$frames" ] || [[ $frames =~ ^[1-9][0-9]*$ ]] || die "--frames needs a positive number"
sim=${sim:-$build/tools/sim/velmora-sim}
out=${out:-$build/figures}
[ -x "$sim" ] || die "no runner at $sim (build it first)"
mkdir -p "$out" || die "cannot make $out"

cells=()
for d in $(expand "$difficulties"); do
  for r in $(expand "$reactions"); do
    for c in $(expand "$characters"); do
      for s in $(expand "$stages"); do cells+=("$d $r $c $s"); done
    done
  done
done
total=${#cells[@]}

# One cell: runs it unless its log is already complete, then prints its line.
run_cell() {
  local d=$1 r=$2 c=$3 s=$4 index=$5
  local name="d${d}_r${r}_c${c}_s${s}" log="$out/d${d}_r${r}_c${c}_s${s}.log"
  if [ "$fresh" = 1 ] || ! grep -q '^report:.*result:' "$log" 2>/dev/null; then
    local args=(record --bot --no-draw --stage "$s" --difficulty "$d" --character "$c" --reaction "$r"
                --out "$out/$name.dat")
    [ -n "$game" ] && args+=(--game "$game")
    [ -n "$frames" ] && args+=(--frames "$frames")
    { echo "# $sim ${args[*]}"; nice -n 10 "$sim" "${args[@]}" 2>&1; } >"$log.part"
    mv "$log.part" "$log"
  fi
  local result
  result=$(grep -o 'result: .*' "$log" | tail -1)
  local frames_played
  frames_played=$(grep -o '^report: frames [0-9]*' "$log" | tail -1 | awk '{print $3}')
  printf '[%d/%d] difficulty %s reaction %s pilot %s stage %s: %s frames %s\n' \
    "$index" "$total" "$d" "$r" "$c" "$s" "${result:-run failed}" "${frames_played:-?}"
}
export -f run_cell
export sim out game frames fresh total

if [ "$report_only" = 0 ]; then
  echo "figures: $total cells, $jobs at a time, logs in $out"
  for i in "${!cells[@]}"; do echo "${cells[$i]} $((i + 1))"; done |
    xargs -P "$jobs" -L 1 bash -c 'run_cell "$@"' _
fi
status=0

# The tables, from the cell logs.
cell_text() {  # prints "L/B M.M", "G@F", "limit", "fail", or "-" (not run)
  local log="$out/d$1_r$2_c$3_s$4.log"
  if [ "$report_only" = 1 ] && [ ! -f "$log" ]; then echo "-"; return; fi
  local line frames_played
  line=$(grep -o 'result: .*' "$log" 2>/dev/null | tail -1)
  frames_played=$(grep -o '^report: frames [0-9]*' "$log" 2>/dev/null | tail -1 | awk '{print $3}')
  set -- $line
  case "${2:-}" in
    cleared) awk -v l="$4" -v b="$6" -v f="$frames_played" 'BEGIN { printf "%s/%s %.1f", l, b, f / 3600 }' ;;
    game-over) echo "G@$frames_played" ;;
    frame-limit) echo "limit" ;;
    *) echo "fail" ;;
  esac
}

echo
echo "Each stage from a fresh attempt: lives lost/bombs used and minutes, G@F game over at frame F."
for d in $(expand "$difficulties"); do
  for r in $(expand "$reactions"); do
    echo
    printf 'difficulty %s, reaction %s frames (%s ms)\n' "$d" "$r" "$(( r * 50 / 3 ))"
    printf '%-7s' "pilot"
    for s in $(expand "$stages"); do printf '%-11s' "stage $s"; done
    echo
    declare -A sum=() count=()
    for c in $(expand "$characters"); do
      printf '%-7s' "$c"
      for s in $(expand "$stages"); do
        text=$(cell_text "$d" "$r" "$c" "$s")
        [ "$text" = fail ] && status=1
        printf '%-11s' "$text"
        lives=$(grep -o 'lives-lost [0-9]*' "$out/d${d}_r${r}_c${c}_s${s}.log" 2>/dev/null | awk '{print $2}')
        if [ -n "$lives" ]; then
          sum[$s]=$(( ${sum[$s]:-0} + lives ))
          count[$s]=$(( ${count[$s]:-0} + 1 ))
        fi
      done
      echo
    done
    printf '%-7s' "mean"
    for s in $(expand "$stages"); do
      if [ -n "${count[$s]:-}" ]; then
        awk -v a="${sum[$s]}" -v n="${count[$s]}" 'BEGIN { printf "%-11.2f", a / n }'
      else
        printf '%-11s' "-"
      fi
    done
    echo
    unset sum count
  done
done

echo
echo "Hits: difficulty reaction pilot stage: frame, life or bomb, enemy bullets and kinds running then."
for d in $(expand "$difficulties"); do
  for r in $(expand "$reactions"); do
    for c in $(expand "$characters"); do
      for s in $(expand "$stages"); do
        grep '^loss:' "$out/d${d}_r${r}_c${c}_s${s}.log" 2>/dev/null | sed "s/^loss:/d$d r$r c$c s$s:/"
      done
    done
  done
done
exit $status

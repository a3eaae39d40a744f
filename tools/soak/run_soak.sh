#!/usr/bin/env bash
# Sanitizer soak: the autoplay pilot plays stages in the sanitizer build, each
# run is recorded and then played back with every frame's state hash checked.
#
#   tools/soak/run_soak.sh [options]
#
# The matrix is stage 1..6 x difficulty 0..3 x character 0..5 (144 cells);
# difficulty 3 is score attack on the cell's stage (difficulty code stage + 2,
# through the real screen loop), 0..2 play the stage alone from a fresh attempt.
# A cell passes when neither the recording nor the playback prints a sanitizer
# report (ASan, LSan, UBSan), both exit 0, and the playback matches the
# recording's hash log frame by frame.
#
# Options:
#   --build DIR         the sanitizer build holding tools/sim/velmora-sim (default build/sanitize)
#   --game DIR          the game folder (default DIR/game of --build)
#   --frames N          updated frames per cell (default 3000)
#   --stages L          stages to play, e.g. 1,3-6 (default 1-6)
#   --difficulties L    difficulties, 0..3 (default 0-3)
#   --characters L      characters, 0..5 (default 0-5)
#   --rotate K          only K cells of the chosen ones, spread over the matrix and
#                       picked by --seed, so successive runs cover different cells
#   --seed N            the rotation's seed (default: the commit count, else the day number)
#   --no-debug-lives    play without the lives key held (a cell may end in a game over)
#   --no-draw           update the world only (faster; drawing is not exercised)
#   --timeout S         seconds allowed for each recording or playback (default 900)
#   --out DIR           logs, replays and hash logs (default DIR/soak of --build)
#   --sim PATH          the runner to use in place of DIR/tools/sim/velmora-sim
#   --whole-run CODE    also one whole run through the screen loop from the start of
#                       the run to its end (no frame cap but the pilot's per stage), at
#                       difficulty code CODE (0..2 every stage, 3..8 score attack on stage
#                       CODE - 2), character from --seed, world updates only (--no-draw);
#                       checked like a cell
#   --list              print the chosen cells and exit
#
# Prints one line per cell, then a table (rows stage x difficulty, columns the
# characters: ok, FAIL or -- for not run). Exit 0 when every cell passed, 1 when
# one failed, 2 on a usage error. A failing cell's replay and logs stay in --out.
set -uo pipefail

usage() { sed -n '2,/^set -uo/p' "$0" | sed -e '$d' -e 's/^# \{0,1\}//' >&2; exit 2; }
die() { echo "run_soak: $*" >&2; exit 2; }

build=build/sanitize game="" frames=3000 stages=1-6 difficulties=0-3 characters=0-5
rotate=0 seed="" debug_lives=1 draw=1 timeout_s=900 out="" sim="" list_only=0 whole_run=""

while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=${2:?}; shift ;;
    --game) game=${2:?}; shift ;;
    --frames) frames=${2:?}; shift ;;
    --stages) stages=${2:?}; shift ;;
    --difficulties) difficulties=${2:?}; shift ;;
    --characters) characters=${2:?}; shift ;;
    --rotate) rotate=${2:?}; shift ;;
    --seed) seed=${2:?}; shift ;;
    --no-debug-lives) debug_lives=0 ;;
    --no-draw) draw=0 ;;
    --timeout) timeout_s=${2:?}; shift ;;
    --out) out=${2:?}; shift ;;
    --sim) sim=${2:?}; shift ;;
    --whole-run) whole_run=${2:?}; shift ;;
    --list) list_only=1 ;;
    -h|--help) usage ;;
    *) die "unknown option $1 (--help lists them)" ;;
  esac
  shift
done

is_count() { [[ $1 =~ ^[0-9]+$ ]] && [ "$1" -ge "$2" ]; }
is_count "$frames" 1 || die "--frames needs a positive number, not '$frames'"
is_count "$rotate" 0 || die "--rotate needs a number, not '$rotate'"
is_count "$timeout_s" 1 || die "--timeout needs a positive number of seconds, not '$timeout_s'"
if [ -n "$whole_run" ]; then
  [[ $whole_run =~ ^[0-8]$ ]] || die "--whole-run needs a difficulty code 0..8, not '$whole_run'"
fi

# "1,3-5" -> "1 3 4 5", each within low..high.
expand_list() {  # expand_list NAME TEXT LOW HIGH
  local name=$1 text=$2 low=$3 high=$4 part a b v
  local -a result=()
  IFS=, read -ra parts <<<"$text"
  [ ${#parts[@]} -gt 0 ] || die "$name is empty"
  for part in "${parts[@]}"; do
    if [[ $part =~ ^([0-9]+)-([0-9]+)$ ]]; then
      a=${BASH_REMATCH[1]} b=${BASH_REMATCH[2]}
    elif [[ $part =~ ^[0-9]+$ ]]; then
      a=$part b=$part
    else
      die "$name: '$part' is not a number or a range"
    fi
    [ "$a" -ge "$low" ] && [ "$b" -le "$high" ] && [ "$a" -le "$b" ] || die "$name: '$part' is outside $low..$high"
    for ((v = a; v <= b; v++)); do result+=("$v"); done
  done
  echo "${result[@]}"
}

read -ra stage_list <<<"$(expand_list --stages "$stages" 1 6)" || exit 2
read -ra difficulty_list <<<"$(expand_list --difficulties "$difficulties" 0 3)" || exit 2
read -ra character_list <<<"$(expand_list --characters "$characters" 0 5)" || exit 2
[ ${#stage_list[@]} -gt 0 ] && [ ${#difficulty_list[@]} -gt 0 ] && [ ${#character_list[@]} -gt 0 ] || exit 2

# The chosen cells as "stage difficulty character", in matrix order.
cells=()
for s in "${stage_list[@]}"; do
  for d in "${difficulty_list[@]}"; do
    for c in "${character_list[@]}"; do cells+=("$s $d $c"); done
  done
done

# A rotating slice: K cells of the chosen ones, starting at seed * K in an order
# that strides through the matrix (a stride coprime to the cell count), so each
# slice mixes stages, difficulties and characters, and seeds 0, 1, 2... cover
# every cell before repeating one.
if [ -z "$seed" ]; then
  seed=$(git -C "$(dirname "$0")" rev-list --count HEAD 2>/dev/null) || seed=""
  [ -n "$seed" ] || seed=$(($(date -u +%s) / 86400))
fi
is_count "$seed" 0 || die "--seed needs a number, not '$seed'"
if [ "$rotate" -gt 0 ] && [ "$rotate" -lt ${#cells[@]} ]; then
  n=${#cells[@]}
  stride=$((n * 5 / 8 + 1))
  gcd() { local a=$1 b=$2 t; while [ "$b" -gt 0 ]; do t=$((a % b)); a=$b; b=$t; done; echo "$a"; }
  while [ "$(gcd "$stride" "$n")" -ne 1 ]; do stride=$((stride + 1)); done
  picked=()
  for ((i = 0; i < rotate; i++)); do picked+=("${cells[$(((((seed * rotate + i) % n) * stride) % n))]}"); done
  cells=("${picked[@]}")
fi

if [ "$list_only" -eq 1 ]; then
  for cell in "${cells[@]}"; do echo "$cell"; done
  exit 0
fi

[ -n "$sim" ] || sim=$build/tools/sim/velmora-sim
[ -x "$sim" ] || die "no runner at $sim (build it: cmake --build $build --target velmora-sim)"
[ -n "$game" ] || game=$build/game
[ -d "$game" ] || die "no game folder at $game"
[ -n "$out" ] || out=$build/soak
mkdir -p "$out" || die "cannot make $out"

# The same sanitizer settings as the test command, unless the caller set its own.
here=$(cd "$(dirname "$0")" && pwd)
: "${ASAN_OPTIONS:=detect_leaks=1:abort_on_error=1}"
: "${LSAN_OPTIONS:=suppressions=$here/../../tests/lsan.supp:print_suppressions=0}"
: "${UBSAN_OPTIONS:=print_stacktrace=1:halt_on_error=1}"
export ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS

sanitizer_report='ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|SUMMARY: UndefinedBehaviorSanitizer'

# run_step LOG ARGS...: runs the runner, its output to LOG; prints why it failed, if it did.
run_step() {
  local log=$1 status
  shift
  echo "$sim $*" >"$log"
  timeout --kill-after=10 "$timeout_s" "$sim" "$@" >>"$log" 2>&1
  status=$?
  if grep -qE "$sanitizer_report" "$log"; then
    grep -m1 -E "$sanitizer_report" "$log" | sed 's/^==[0-9]*==//' | cut -c1-100
  elif [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "hung (over ${timeout_s} s)"
  elif [ "$status" -eq 1 ] && grep -q '^MISMATCH' "$log"; then
    grep -m1 '^MISMATCH' "$log" | cut -c1-100
  elif [ "$status" -ne 0 ]; then
    echo "exit $status: $(grep -m1 -E 'velmora-sim:|Sanitizer|error' "$log" | cut -c1-80)"
  fi
}

difficulty_name=(easy normal hard attack)
declare -A verdict
passed=0 failed=0
start_all=$SECONDS

# play_cell NAME LABEL CHARACTER FRAME-OPTIONS -- WHERE...: records the pilot's
# run and plays it back with its hashes checked; prints the cell's line and
# sets `problem` (empty when it passed).
play_cell() {
  local name=$1 label=$2 c=$3 t0=$SECONDS result played
  local -a common=()
  shift 3
  while [ "$1" != "--" ]; do common+=("$1"); shift; done
  shift
  [ "$debug_lives" -eq 1 ] && common+=(--debug-lives)
  [ "$draw" -eq 0 ] && common+=(--no-draw)
  rm -f "$out/$name".*
  problem=$(run_step "$out/$name.record.log" record --bot "$@" --character "$c" "${common[@]}" \
    --game "$game" --out "$out/$name.rep" --hash-log "$out/$name.hashes")
  [ -n "$problem" ] && problem="record: $problem"
  if [ -z "$problem" ]; then
    problem=$(run_step "$out/$name.play.log" play --replay "$out/$name.rep" "$@" "${common[@]}" \
      --game "$game" --check "$out/$name.hashes")
    [ -n "$problem" ] && problem="play: $problem"
  fi
  result=$(grep -m1 -oE 'result: [a-z-]+ lives-lost [0-9]+ bombs-used [0-9]+' "$out/$name.record.log" 2>/dev/null)
  played=$(grep -m1 -oE '^report: frames [0-9]+' "$out/$name.record.log" 2>/dev/null | cut -d' ' -f3)
  if [ -z "$problem" ]; then
    passed=$((passed + 1))
    rm -f "$out/$name".*
    printf '%-10s %-6s ok    %5s frames %4ds  %s\n' "$name" "$label" "${played:-?}" $((SECONDS - t0)) \
      "${result#result: }"
  else
    failed=$((failed + 1))
    printf '%-10s %-6s FAIL  %s  (logs: %s/%s.*)\n' "$name" "$label" "$problem" "$out" "$name"
  fi
}

echo "soak: ${#cells[@]} cells, $frames frames each${whole_run:+, then a whole run}, runner $sim"
for cell in "${cells[@]}"; do
  read -r s d c <<<"$cell"
  # Score attack goes through the screen loop with its stage in the difficulty code.
  if [ "$d" -eq 3 ]; then
    where=(--difficulty $((s + 2)))
  else
    where=(--stage "$s" --difficulty "$d")
  fi
  play_cell "s${s}-d${d}-c${c}" "${difficulty_name[$d]}" "$c" --frames "$frames" -- "${where[@]}"
  if [ -z "$problem" ]; then verdict[$s,$d,$c]=ok; else verdict[$s,$d,$c]=FAIL; fi
done

# The whole run: every screen from the run's start to its end (clear tallies,
# results, ranking), with the clear bonus of a lives key held all the way.
if [ -n "$whole_run" ]; then
  c=$((seed % 6))
  draw=0  # drawn, its frames would be paced to 60 a second: minutes instead of seconds
  play_cell "run-d${whole_run}-c${c}" run "$c" -- --difficulty "$whole_run"
fi

echo
printf '%-5s %-10s' stage difficulty
printf ' c%-3s' 0 1 2 3 4 5
echo
for s in 1 2 3 4 5 6; do
  for d in 0 1 2 3; do
    row="" any=0
    for c in 0 1 2 3 4 5; do
      v=${verdict[$s,$d,$c]:---}
      [ "$v" != "--" ] && any=1
      row+=$(printf ' %-4s' "$v")
    done
    [ "$any" -eq 1 ] && printf '%-5s %-10s%s\n' "$s" "${difficulty_name[$d]}" "$row"
  done
done
echo "soak: $passed passed, $failed failed, $((SECONDS - start_all)) s"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# Start-up question under a real X server: every way of answering it must lead
# to a visible game window in the chosen mode, and a signal must end the game
# with exit code 0, during the question as well as later.
#
#   tools/xcheck/startup_window.sh GAME_BINARY [TRIES] [LOAD] [CASES]
#
# Runs each case TRIES times (default 3) on its own Xvfb, with LOAD busy
# processes beside it (default 2, `yes > /dev/null`) to shake out races. Keys
# are held about 0.15 s, as a person would. Prints one line per try and a
# summary; exits 1 when any try failed. CASES, a regular expression, picks
# cases by name (key:n, click:no, signal:TERM, ...). SETTLE (seconds, default
# 1) is how long after the box shows the answer comes. Needs Xvfb, xdotool, xev and xwininfo.
set -uo pipefail

game=$(readlink -f "$1")
tries=${2:-3}
load=${3:-2}
only=${4:-.}
pids=()

cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null
}
trap cleanup EXIT

# Xvfb picks a free display number and tells it through the file.
number_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$number_file" ] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$number_file")
rm -f "$number_file"
for _ in $(seq 50); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.1; done
for _ in $(seq "$load"); do
  yes >/dev/null &
  pids+=($!)
done

# Waits up to $2 seconds for a viewable window of the game: the question box
# ($1 = box, titled "Velmora４") or the game window ($1 = game, its title ends
# in "Quorvanne"). Prints its id.
wait_window() {
  local id name
  for _ in $(seq $(($2 * 5))); do
    for id in $(xdotool search --onlyvisible --name "Velmora" 2>/dev/null); do
      name=$(xdotool getwindowname "$id" 2>/dev/null)
      case $1:$name in
        game:*Quorvanne) echo "$id"; return 0 ;;
        box:*Quorvanne) ;;
        box:*) echo "$id"; return 0 ;;
      esac
    done
    sleep 0.2
  done
  return 1
}

# Starts the game from its folder; its exit code lands in $code_file.
start_game() {
  code_file=$(mktemp)
  rm -f "$code_file"
  local pid_file
  pid_file=$(mktemp)
  (cd "$(dirname "$game")" && { "$game" >/dev/null 2>&1 & echo $! >"$pid_file"; wait $!; echo $? >"$code_file"; }) &
  for _ in $(seq 50); do [ -s "$pid_file" ] && break; sleep 0.05; done
  game_pid=$(cat "$pid_file")
  rm -f "$pid_file"
}

# Waits up to $1 seconds for the game to end; prints its exit code or "running".
wait_exit() {
  for _ in $(seq $(($1 * 10))); do
    if [ -s "$code_file" ]; then
      cat "$code_file"
      return
    fi
    sleep 0.1
  done
  echo running
}

hold_key() {  # real key events (XTEST) to the focused window
  xdotool keydown "$1"
  sleep 0.15
  xdotool keyup "$1"
}

click_button() {  # click_button WINDOW yes|no: the buttons sit at the bottom right
  local w h x y
  eval "$(xdotool getwindowgeometry --shell "$1")"
  w=$WIDTH h=$HEIGHT x=$X y=$Y
  local from_right=1
  [ "$2" = yes ] && from_right=2
  xdotool mousemove $((x + w - from_right * 116 + 52)) $((y + h - 46 + 15))
  sleep 0.05
  xdotool mousedown 1
  sleep 0.1
  xdotool mouseup 1
}

# One try: answer ($1: key:NAME, click:yes|no, signal:TERM|INT) and the mode
# expected ($2: window, full, none). Prints "ok" or what went wrong.
try_case() {
  local answer=$1 expect=$2 box game_win
  xev_log=$(mktemp)
  xev -root -event substructure >"$xev_log" 2>&1 &
  xev_pid=$!
  trap 'kill $xev_pid 2>/dev/null; rm -f "$xev_log"' EXIT  # this try runs in its own subshell
  start_game
  if ! box=$(wait_window box 60); then
    echo "no question box"; kill "$game_pid"; return
  fi
  # A person answers a moment after the box shows; pressing within a few tenths
  # of a second under load can reach the box before it has settled its focus.
  sleep "${SETTLE:-1}"
  case $answer in
    key:*) xdotool windowfocus --sync "$box" 2>/dev/null; sleep 0.3; hold_key "${answer#key:}" ;;
    click:*) click_button "$box" "${answer#click:}" ;;
    signal:*) kill -s "${answer#signal:}" "$game_pid" ;;
  esac
  if [ "$expect" = none ]; then
    local code
    code=$(wait_exit 5)
    if [ "$code" != 0 ]; then echo "exit $code after the signal"; kill "$game_pid" 2>/dev/null; return; fi
    if xdotool search --name "Quorvanne" >/dev/null 2>&1; then echo "a game window appeared"; return; fi
    echo ok; return
  fi
  if ! game_win=$(wait_window game 30); then
    if wait_window box 1 >/dev/null; then echo "the box is still open"; else echo "no game window"; fi
    kill -9 "$game_pid"; return
  fi
  sleep 2  # still there a moment later, and in the chosen mode?
  if ! game_win=$(wait_window game 1); then
    echo "game window lost"; kill -9 "$game_pid"; return
  fi
  # Full screen is asked of the window manager with a _NET_WM_STATE message to
  # the root window (Xvfb has no manager to act on it, so the window itself
  # keeps its 640 x 480); a window asks for nothing.
  local size mode=window
  size=$(xwininfo -id "$game_win" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')
  grep -A1 "window $(printf '0x%x' "$game_win")," "$xev_log" | grep -q _NET_WM_STATE && mode=full
  if [ "$mode" != "$expect" ] || [ "$size" != 640x480 ]; then
    echo "$mode $size, expected $expect"; kill -9 "$game_pid"; return
  fi
  kill -s TERM "$game_pid"
  local code
  code=$(wait_exit 5)
  if [ "$code" != 0 ]; then echo "exit $code after SIGTERM in play"; kill -9 "$game_pid" 2>/dev/null; return; fi
  echo ok
}

cases=("key:y full" "key:n window" "key:Return full" "key:Escape window" "click:yes full" "click:no window"
       "signal:TERM none" "signal:INT none")
failed=0
total=0
for c in "${cases[@]}"; do
  read -r answer expect <<<"$c"
  [[ $answer =~ $only ]] || continue
  passes=0
  for t in $(seq "$tries"); do
    result=$(try_case "$answer" "$expect")
    total=$((total + 1))
    echo "$answer ($expect) try $t: $result"
    if [ "$result" = ok ]; then passes=$((passes + 1)); else failed=$((failed + 1)); fi
  done
  echo "== $answer: $passes/$tries"
done
echo "== all: $((total - failed))/$total passed (load $load)"
[ "$failed" -eq 0 ]

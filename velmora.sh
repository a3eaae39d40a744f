#!/usr/bin/env bash
# Set-up, build and run for Velmora4 on Debian 12.
#
#   ./velmora.sh play    install missing packages, build, generate the game data, start the game
#   ./velmora.sh test    the same set-up, then every test (optimised build, its Debian packages
#                        installed and run, then under ASan + UBSan)
#   ./velmora.sh build   set-up and build only
#   ./velmora.sh fuzz [seconds] [target...]
#                        fuzz the readers for as long as asked (default 600 s each)
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"

PACKAGES=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libcurl4-openssl-dev
  libcairo2-dev libvorbis-dev libogg-dev
  libgtest-dev libxxhash-dev
  libcpp-httplib-dev libmicrohttpd-dev libsqlite3-dev libpq-dev postgresql slowhttptest
  fonts-ipafont-gothic fonts-misaki unifont fonts-mplus fonts-dejavu-core
  xvfb xauth xdotool x11-utils chromium
  clang-14 libclang-rt-14-dev
  dpkg-dev file lintian desktop-file-utils appstream x11-apps adduser curl
)
JOBS=$(nproc 2>/dev/null || echo 2)

install_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {  # build <dir> [cmake options...]
  local dir=$1
  shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$dir" -j "$JOBS"
}

run_tests() {  # run_tests <dir>
  ctest --test-dir "$1" --output-on-failure -j "$JOBS" --timeout 600
}

# The libFuzzer targets of tests/fuzz, in a clang build of their own.
build_fuzzers() {
  CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
    -DVELMORA_SANITIZE=ON -DVELMORA_FUZZ=ON -DVELMORA_BUILD_TESTS=OFF -DVELMORA_WERROR=ON
  cmake --build build/fuzz -j "$JOBS" --target fuzz_all
}

case "${1:-}" in
  play)
    install_packages
    build build/release
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      echo "No display found. The game needs one; to try it without a screen run:"
      echo "  xvfb-run -s '-screen 0 800x600x24' build/release/game/velmora4"
      exit 1
    fi
    exec build/release/game/velmora4
    ;;
  test)
    install_packages
    build build/release -DVELMORA_WERROR=ON
    run_tests build/release
    # The Debian packages, installed and run as a player and a server host would.
    packaging/test_packages.sh build/release
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
    export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    # The data generators need no sanitizers: borrow the optimised ones.
    build build/sanitize -DVELMORA_WERROR=ON -DVELMORA_SANITIZE=ON -DVELMORA_TOOLS_DIR="$PWD/build/release/tools"
    run_tests build/sanitize
    # A rotating slice of the sanitizer soak: the pilot plays a few cells of the
    # stage x difficulty x character matrix, each recorded and played back with its
    # hashes checked; the commit count picks the cells (tools/soak/run_soak.sh).
    # Then one whole score-attack run through every screen with the lives key
    # of debug mode held, whose clear bonus grows with the lives it piles up.
    tools/soak/run_soak.sh --build build/sanitize --rotate 3 --frames 2000 --whole-run 3
    # Every fuzz target over its corpus, then a few seconds of fuzzing each.
    build_fuzzers
    tests/fuzz/run_fuzzers.sh build/fuzz 5
    ;;
  fuzz)
    install_packages
    build_fuzzers
    shift
    tests/fuzz/run_fuzzers.sh build/fuzz "${1:-600}" "${@:2}"
    ;;
  build)
    install_packages
    build build/release
    ;;
  *)
    echo "usage: $0 play | test | build | fuzz [seconds] [target...]" >&2
    exit 2
    ;;
esac

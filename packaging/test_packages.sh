#!/usr/bin/env bash
# The Debian packages as a player and a server host get them. Makes velmora4 and
# velmora-rankd from an existing build, checks them with lintian (no errors),
# desktop-file-validate and appstreamcli, installs both, then:
#   - starts the installed game (from its menu entry's command, answered
#     "window") under Xvfb with HOME a fresh folder, until its start-up is over
#     and the title shows, keeps a screenshot of it (title.xwd), and checks that
#     the saves appeared in that home's .local/share/velmora4 and that nothing
#     was written into the installed data folder;
#   - starts the installed server with its service's command line, as its own
#     user, on a free loopback port, and downloads a list;
#   - purges both packages and checks that nothing of them is left.
#
#   packaging/test_packages.sh BUILD_DIR
#
# Needs root (or sudo), and leaves an existing installation of the packages
# alone: it stops instead. Its output goes to BUILD_DIR/package-test/.
set -euo pipefail
build=$(readlink -f "${1:?usage: $0 BUILD_DIR}")
here=$(dirname "$(readlink -f "$0")")
out=$build/package-test
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
started=$(date +%s)

fail() {
  echo "package test: $*" >&2
  exit 1
}

# One installation at a time on this machine.
exec 9>/tmp/velmora-package-test.lock
flock 9
for p in velmora4 velmora-rankd; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install"; then
    fail "$p is installed already; remove it (dpkg --purge $p) to run this test"
  fi
done

rm -rf "$out" "$build/packages"
mkdir -p "$out"
cmake --build "$build" --target package -j 2 >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; fail "cpack failed"; }
game_deb=$(ls "$build"/packages/velmora4_*.deb)
rankd_deb=$(ls "$build"/packages/velmora-rankd_*.deb)
echo "package test: made $(basename "$game_deb") ($(du -h "$game_deb" | cut -f1)) and $(basename "$rankd_deb")"

echo "package test: lintian"
lintian --fail-on error "$game_deb" "$rankd_deb" || fail "lintian reports errors"
desktop-file-validate "$here/velmora4.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$build"/packaging/*.metainfo.xml || fail "appstreamcli validate"

# Everything of ours on the file system and among the accounts (all our paths
# and names say "velmora"; the rest of the system may change meanwhile, other
# programs run here), taken before the installation and after the purge.
system_state() {
  { find /usr /etc /lib /opt /srv /var -xdev -iname '*velmora*' -print 2>/dev/null || true; } |
    { grep -v -e '^/var/lib/dpkg/' -e '^/var/cache/apt/' -e '^/var/tmp/' || true; } | sort
  getent passwd | cut -d: -f1 | { grep velmora || true; }
  getent group | cut -d: -f1 | { grep velmora || true; }
}
system_state >"$out/before.txt"

cleanup() {
  set +e
  for pid in "${game_pid:-}" "${server_pid:-}" "${xvfb_pid:-}"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
  done
  [ -n "${home:-}" ] && rm -rf "$home"
  [ -n "${installed:-}" ] && $sudo dpkg --purge velmora4 velmora-rankd >/dev/null 2>&1
}
trap cleanup EXIT

installed=1
$sudo dpkg -i "$game_deb" "$rankd_deb" >"$out/dpkg-install.log" 2>&1 || { cat "$out/dpkg-install.log"; fail "dpkg -i"; }
data_dir=/usr/share/games/velmora4
dpkg -L velmora4 | sort >"$out/velmora4.files"

# --- The game, as a player starts it from the menu ------------------------------
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/velmora4.desktop)
[ "$exec_line" = velmora4 ] || fail "the menu entry runs '$exec_line'"
game=$(PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games command -v velmora4) || fail "velmora4 is not on the PATH"
"$game" --version | grep -q '^velmora4 ' || fail "velmora4 --version"
set +e
"$game" --no-such-option 2>/dev/null
[ $? -eq 2 ] || fail "an unknown option does not exit 2"
set -e

number_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 9>&- &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$number_file" ] && break; sleep 0.1; done
display=:$(head -1 "$number_file")
rm -f "$number_file"

home=$(mktemp -d)
saves=$home/.local/share/velmora4
(cd / && exec env -i HOME="$home" DISPLAY="$display" PATH=/usr/bin:/bin "$game" --window) >"$out/game.log" 2>&1 9>&- &
game_pid=$!
# The save data is written at the end of the start-up, which the title follows.
for _ in $(seq 600); do
  [ -s "$saves/config_v111.dat" ] && break
  kill -0 "$game_pid" 2>/dev/null || { cat "$out/game.log"; fail "the game ended during its start-up"; }
  sleep 0.1
done
[ -s "$saves/config_v111.dat" ] || fail "no save data in $saves after 60 s"
window=$(DISPLAY=$display xdotool search --sync --onlyvisible --name "Quorvanne" | head -1)
sleep 2
DISPLAY=$display xwd -id "$window" -silent >"$out/title.xwd"
# A drawn title has many colours; a black or blank window has one or two.
colours=$(tail -c $((640 * 480 * 4)) "$out/title.xwd" | od -An -v -tx4 -w4 | sort -u | wc -l)
[ "$colours" -gt 64 ] || fail "the game window shows $colours colours: no title"
kill -TERM "$game_pid"
wait "$game_pid" || fail "the game did not end well on SIGTERM"
game_pid=""
for f in config_v111.dat key.dat rank_list2.dat; do
  [ -f "$saves/$f" ] || fail "$f was not written into $saves"
done
[ "$(stat -c %a "$saves")" = 700 ] || fail "$saves is not the player's own"
find "$data_dir" | sort >"$out/data-after.txt"
grep "^$data_dir" "$out/velmora4.files" | sort >"$out/data-shipped.txt"
diff "$out/data-shipped.txt" "$out/data-after.txt" || fail "the game wrote into $data_dir"
echo "package test: the installed game showed its title ($colours colours) and saved into $saves"

# --- The server, with its service's command line, as its own user --------------
unit=$(dpkg -L velmora-rankd | grep '/velmora-rankd.service$')
server_line=$(sed -n 's/^ExecStart=//p' "$unit")
read -r -a server_args <<<"$server_line"
# A free port instead of the service's own, which may be taken on this machine.
$sudo setpriv --reuid=velmora-rankd --regid=velmora-rankd --init-groups -- "${server_args[@]}" --port 0 \
  >"$out/server.log" 2>&1 9>&- &
server_pid=$!
port=""
for _ in $(seq 100); do
  port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$out/server.log")
  [ -n "$port" ] && break
  kill -0 "$server_pid" 2>/dev/null || { cat "$out/server.log"; fail "the server ended at its start"; }
  sleep 0.1
done
[ -n "$port" ] || fail "the server did not say its port"
curl -fsS "http://127.0.0.1:$port/velmora4_v110_t_01.log" >"$out/list_01.log" || fail "no list from the server"
kill -TERM "$server_pid"
wait "$server_pid" || fail "the server did not end well on SIGTERM"
server_pid=""
[ "$($sudo stat -c %U /var/lib/velmora-rankd/ranking.sqlite)" = velmora-rankd ] || fail "the database is not the service's"
echo "package test: the installed server answered on port $port from /var/lib/velmora-rankd"

# --- The verifier, as a host runs it by hand: it finds the installed game's data --
verifier=$(PATH=/usr/local/bin:/usr/bin:/bin command -v velmora-verify) || fail "velmora-verify is not on the PATH"
# The demonstration is cut off after five minutes, so its score is not proven; what counts is
# that the verifier played it with the installed data.
verdict=$(cd / && env -i PATH=/usr/bin:/bin "$verifier" "$data_dir/save/replay_00.dat" 2>&1) || true
echo "$verdict" | grep -Eq '^(verified|rejected): the replay scores ' || fail "velmora-verify without --game: $verdict"
echo "package test: the installed verifier played the demonstration ($verdict)"

# --- Purge ----------------------------------------------------------------------
$sudo dpkg --purge velmora4 velmora-rankd >"$out/dpkg-purge.log" 2>&1 || { cat "$out/dpkg-purge.log"; fail "dpkg --purge"; }
installed=""
system_state >"$out/after.txt"
diff "$out/before.txt" "$out/after.txt" || fail "the packages left the lines above behind"
while read -r file; do
  [ "$file" = /. ] || [ -d "$file" ] || [ ! -e "$file" ] || fail "$file is still there"
done <"$out/velmora4.files"
echo "package test: purged without a trace, in $(($(date +%s) - started)) s"

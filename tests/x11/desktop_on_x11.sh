#!/usr/bin/env bash
# The desktop program on a real X server, under a stacking window manager (openbox) and a
# compositor (xcompmgr): a click on a Dock tile goes through the dots window and launches the app,
# no overlay is framed or listed by the window manager, and the menu-bar strip is an unframed
# dock-type panel that reserves its height. Everything runs on a private display with private
# settings, and every process started here is ended by its pid.
#
# usage: tests/x11/desktop_on_x11.sh [build-dir]    exit 0 passed, 77 skipped, else failed
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../../build}" && pwd)"
program="$build/rivurazi"
defaults_tool="$build/rivurazi-defaults"

for tool in Xvfb openbox xcompmgr xdotool xprop xwininfo; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "desktop_on_x11: SKIPPED ($tool is not installed)"
    exit 77
  fi
done
for binary in "$program" "$defaults_tool"; do
  [ -x "$binary" ] || { echo "desktop_on_x11: $binary is not built"; exit 1; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/rivurazi-x11.XXXXXX")"
pids=()
cleanup() {
  local pid deadline
  # Last started, first ended: the program before the compositor, the window manager and the server.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid="${pids[i]}"
    kill -TERM "$pid" 2>/dev/null || continue
    deadline=$((SECONDS + 10))
    while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.05; done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# Runs "$@" every 50 ms until it succeeds or `seconds` have passed.
wait_for() {
  local seconds="$1"
  shift
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# A display of our own: the first free number from 90 on, as the X server itself decides.
display=""
for n in $(seq 90 140); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 1440x900x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  pid=$!
  if wait_for 10 xdpyinfo -display ":$n"; then
    pids+=("$pid")
    display=":$n"
    break
  fi
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
done
[ -n "$display" ] || { echo "desktop_on_x11: no X server could be started"; cat "$work/xvfb.log"; exit 1; }

mkdir -p "$work/home" "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
export DISPLAY="$display" HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
  { echo "desktop_on_x11: the window manager did not start"; cat "$work/openbox.log"; exit 1; }

xcompmgr >"$work/xcompmgr.log" 2>&1 &
pids+=($!)
# xcompmgr names the window that holds its compositing-manager selection.
wait_for 10 sh -c 'xwininfo -root -children | grep -q "\"xcompmgr\""' ||
  { echo "desktop_on_x11: the compositor did not start"; cat "$work/xcompmgr.log"; exit 1; }

"$defaults_tool" write app.rivurazi.Rivurazi indicatorsEnabled -bool true
log="$work/rivurazi.log"
RIVURAZI_SCENARIO="$here/three_apps.json" "$program" >"$log" 2>&1 &
program_pid=$!
pids+=("$program_pid")

# The program restarts the Dock once at launch; the Dock is settled once the new one is read.
wait_for 30 grep -q "recovery poll success" "$log" ||
  { echo "desktop_on_x11: the Dock never settled"; cat "$log"; exit 1; }
wait_for 10 grep -q "dots=2 " "$log" || fail "the two running apps have no dots"
grep -q "no compositing manager" "$log" && fail "the compositor went unnoticed"

# Our visible windows: the plate, the Dock, the dots and the strip.
windows_of_program() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null || true; }
wait_for 10 sh -c "[ \$(xdotool search --onlyvisible --pid $program_pid | wc -l) -ge 4 ]" ||
  fail "fewer than four windows of the program are on screen"

clients="$(xprop -root _NET_CLIENT_LIST)"
root="$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')"
strip=""
overlays=0
for id in $(windows_of_program); do
  hex="$(printf '0x%x' "$id")"
  info="$(xwininfo -id "$hex")"
  name="$(xprop -id "$hex" WM_NAME | sed -n 's/^WM_NAME([A-Z_]*) = "\(.*\)"$/\1/p')"
  listed=no
  grep -qw "$hex" <<<"$clients" && listed=yes
  if [ "$name" = "Menu bar" ]; then
    strip="$hex"
    continue
  fi
  overlays=$((overlays + 1))
  [ "$listed" = no ] || fail "overlay $hex (\"$name\") is in the window manager's client list"
  grep -q "Override Redirect State: yes" <<<"$info" || fail "overlay $hex (\"$name\") is managed"
  parent="$(xwininfo -children -id "$hex" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')"
  [ "$parent" = "$root" ] || fail "overlay $hex (\"$name\") sits in a frame ($parent)"
done
[ "$overlays" -ge 3 ] || fail "only $overlays overlay windows (plate, Dock, dots) are on screen"

if [ -z "$strip" ]; then
  fail "no menu-bar strip is on screen"
else
  xprop -id "$strip" _NET_WM_WINDOW_TYPE | grep -q "_NET_WM_WINDOW_TYPE_DOCK" ||
    fail "the strip is not a dock-type window: $(xprop -id "$strip" _NET_WM_WINDOW_TYPE)"
  xprop -id "$strip" _NET_WM_STRUT_PARTIAL | grep -q "= 0, 0, 24, 0, 0, 0, 0, 0, 0, 1439, 0, 0" ||
    fail "the strip reserves no 24 pixels at the top: $(xprop -id "$strip" _NET_WM_STRUT_PARTIAL)"
  extents="$(xprop -id "$strip" _NET_FRAME_EXTENTS)"
  grep -q "= 0, 0, 0, 0" <<<"$extents" || fail "the strip has a frame: $extents"
  xprop -root _NET_WORKAREA | grep -q "= 0, 24, 1440, 876" ||
    fail "the work area leaves the strip's height free: $(xprop -root _NET_WORKAREA)"
fi

# Mail's tile in the scenario spans x 690..750 and y 828..894 of the screen; the dots window
# covers it.
before="$(wc -l <"$log")"
xdotool mousemove 720 861
under="$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')"
under_name="$(xprop -id "$under" WM_NAME 2>/dev/null || true)"
grep -q '"Dock (pid' <<<"$under_name" || fail "the pointer over the tile is on $under_name, not on the Dock"
xdotool click 1
launched() { tail -n +"$((before + 1))" "$log" | grep -q "dots=3 "; }
wait_for 10 launched || fail "clicking Mail's tile through the dots window launched nothing"

# One Dock restart from outside (a user's "killall Dock", or a crash) while the Dock's own
# indicators are hidden stays one restart: the program starts no Dock of its own for it, and
# show-process-indicators stays false all along. Self-contained: it switches the hiding on and
# back off itself, and needs only the running program, its log, the tool, `wait_for` and `fail`.
#   usage: check_one_dock_restart_stays_one <program's log>
check_one_dock_restart_stays_one() {
  local log="$1" mark samples=0 shown=0 value launches end content
  local dock_file="$XDG_CONFIG_HOME/rivurazi/com.apple.dock.json"
  restart_check_indicators() { "$defaults_tool" read com.apple.dock show-process-indicators 2>/dev/null || echo absent; }
  # Read in the shell itself, so that a sample takes no more than its 50 ms. The file is replaced
  # whole, never written in place.
  restart_check_sample() {
    content=""
    read -r -d '' content <"$dock_file" || true
    if [[ $content =~ \"show-process-indicators\"[^}]*\"value\":\ *(true|false) ]]; then
      value="${BASH_REMATCH[1]}"
    else
      value=absent
    fi
  }
  mark="$(wc -l <"$log")"
  "$defaults_tool" write app.rivurazi.Rivurazi hideAppleIndicators -bool true
  # The program hides them with a restart of its own; past that restart's settling, the Dock is
  # as a user meets it.
  restart_check_settled() { [ "$(restart_check_indicators)" = false ] && tail -n +"$((mark + 1))" "$log" | grep -q "recovery poll success"; }
  if ! wait_for 30 restart_check_settled; then
    fail "hiding the Dock's indicators never settled (show-process-indicators: $(restart_check_indicators))"
    return
  fi
  sleep 4
  mark="$(wc -l <"$log")"
  "$defaults_tool" restart-dock || { fail "restart-dock was refused"; return; }
  end=$((SECONDS + 10))
  while ((SECONDS < end)); do
    restart_check_sample
    samples=$((samples + 1))
    [ "$value" = false ] || shown=$((shown + 1))
    sleep 0.05
  done
  ((shown == 0)) || fail "show-process-indicators was not false in $shown of $samples samples after one restart-dock"
  launches="$(tail -n +"$((mark + 1))" "$log" | sed -n 's/.*NSWorkspace dock launched pid=\([0-9]*\).*/\1/p' | sort -u | wc -l)"
  ((launches == 1)) ||
    fail "one restart-dock was followed by $launches Dock launches: $(tail -n +"$((mark + 1))" "$log" | grep -o 'dock [a-z]* pid=[0-9]*' | tr '\n' ' ')"
  echo "desktop_on_x11: one restart-dock: $launches Dock launch, show-process-indicators false in $((samples - shown)) of $samples samples"
  "$defaults_tool" write app.rivurazi.Rivurazi hideAppleIndicators -bool false
  restart_check_restored() { [ "$(restart_check_indicators)" = true ]; }
  wait_for 30 restart_check_restored || fail "switching the hiding off left show-process-indicators $(restart_check_indicators)"
}
check_one_dock_restart_stays_one "$log"

if ((failures)); then
  echo "desktop_on_x11: $failures check(s) failed; the program's log:"
  cat "$log"
  exit 1
fi
echo "desktop_on_x11: passed"

#!/usr/bin/env bash
# The desktop program on a real X server, under real window managers: openbox with the xcompmgr
# compositor, and icewm (with a task bar and a system tray of its own). Each round starts the
# program afresh and checks what only a window manager shows: a click on a Dock tile goes through
# the dots window; no overlay is framed or listed; the menu-bar strip is an unframed dock-type
# panel that reserves its height; the Dock stand-in sits inside the work area; a second start
# brings the settings window (and a sheet open on it) to the current workspace with the focus,
# exactly where it was; the settings and About windows offer only closing and carry the program's
# icon; a tooltip follows its control when the window manager moves the window; the tray icon
# stands out on light and dark trays. Everything runs on a private display with private settings,
# and every process started here is ended by its pid.
#
# usage: tests/x11/desktop_on_x11.sh [build-dir]    exit 0 passed, 77 skipped, else failed
#   RIVURAZI_X11_WMS="openbox icewm"  the window managers to run under (also fluxbox, xfwm4, i3)
#   RIVURAZI_X11_SHOTS=dir            keep the screenshots taken on the way there
#   RIVURAZI_X11_TIME_LIMIT=seconds   the whole run's limit (240)
# No pipefail: `… | grep -q` may end its writer early, and that is no failure here.
set -eu

here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../../build}" && pwd)"
program="$build/rivurazi"
defaults_tool="$build/rivurazi-defaults"
window_managers="${RIVURAZI_X11_WMS:-openbox icewm}"

for tool in Xvfb xcompmgr xdotool xprop xwininfo wmctrl import convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "desktop_on_x11: SKIPPED ($tool is not installed)"
    exit 77
  fi
done
for wm in $window_managers; do
  command -v "$wm" >/dev/null 2>&1 || { echo "desktop_on_x11: SKIPPED ($wm is not installed)"; exit 77; }
done
for binary in "$program" "$defaults_tool"; do
  [ -x "$binary" ] || { echo "desktop_on_x11: $binary is not built"; exit 1; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/rivurazi-x11.XXXXXX")"
pids=()
# Ends one process started here: politely, then for sure.
end_pid() {
  local pid="$1" deadline
  kill -TERM "$pid" 2>/dev/null || return 0
  deadline=$((SECONDS + 10))
  while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.05; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
# Ends what a round started (everything after the first `keep` pids), last started first.
end_pids_after() {
  local keep="$1"
  for ((i = ${#pids[@]} - 1; i >= keep; i--)); do end_pid "${pids[i]}"; done
  pids=("${pids[@]:0:keep}")
}
watchdog=""
cleanup() {
  [ -z "$watchdog" ] || kill "$watchdog" 2>/dev/null || true
  end_pids_after 0
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

failures=0
round=""
fail() {
  echo "FAIL [$round]: $*"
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
shot() {
  import -window root "$work/$1.png"
  [ -z "${RIVURAZI_X11_SHOTS:-}" ] || cp "$work/$1.png" "$RIVURAZI_X11_SHOTS/"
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
export DISPLAY="$display"
# Bounded in time whatever hangs: the X server goes first, so that every client waiting on it ends.
time_limit="${RIVURAZI_X11_TIME_LIMIT:-240}"
(
  trap 'kill "$sleeper" 2>/dev/null; exit 0' TERM
  sleep "$time_limit" &
  sleeper=$!
  wait "$sleeper"
  echo "desktop_on_x11: FAIL: still running after ${time_limit}s; ending"
  kill -TERM "${pids[0]}" "$$" 2>/dev/null
) &
watchdog=$!
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# --- What the X server says --------------------------------------------------------------------

hex() { printf '0x%x\n' "$1"; }
# "x y width height" of a window's client area on the screen. (Without an id xwininfo would wait
# for a click, so none is asked about no window.)
geometry() {
  [ -n "$1" ] || { echo 0 0 0 0; return 1; }
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}
viewable() { [ -n "$1" ] && xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"; }
# The work area the window manager publishes; without one (i3), the screen above i3's bar.
work_area() {
  local bottom=0 id
  for id in $(xdotool search --onlyvisible --class i3bar 2>/dev/null); do
    bottom=$(xprop -id "$id" _NET_WM_STRUT_PARTIAL | sed -n 's/.*= //p' | awk -F', ' -v b=$bottom '{print ($4 > b ? $4 : b)}')
  done
  xprop -root _NET_WORKAREA | sed -n 's/.*= //p' | tr -d ',' | awk -v b="$bottom" '{print $1, $2, $3, $4; found = 1}
    END {if (!found) print 0, 0, 1440, 900 - b}'
}
current_desktop() { xprop -root _NET_CURRENT_DESKTOP | sed 's/.*= //'; }
# Shows workspace n (from 0) as a user would; i3 makes its numbered workspaces as they are named.
switch_desktop() {
  local n="$1"
  if [ "$wm" = i3 ]; then i3-msg -q workspace $((n + 1)); else wmctrl -s "$n"; fi
  wait_for 5 sh -c "[ \"\$(xprop -root _NET_CURRENT_DESKTOP | sed 's/.*= //')\" = $n ]" ||
    [ "$wm" = i3 ] || fail "no workspace $n to switch to"
}
# Closes the focused window with the keyboard, the pointer on it (some managers focus under it).
close_with_keyboard() {
  local x y w h
  [ -n "$1" ] || return 1
  read -r x y w h <<<"$(geometry "$1")"
  xdotool mousemove $((x + w / 2)) $((y + h - 20))
  xdotool key --clearmodifiers ctrl+w
  wait_for 5 sh -c "! xwininfo -id $1 2>/dev/null | grep -q IsViewable"
}
active_window() { xprop -root _NET_ACTIVE_WINDOW | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p'; }
window_desktop() { [ -n "$1" ] && xprop -id "$1" _NET_WM_DESKTOP | sed -n 's/.*= //p'; }
name_of() { [ -n "$1" ] && xprop -id "$1" WM_NAME 2>/dev/null | sed -n 's/^WM_NAME([A-Z_]*) = "\(.*\)"$/\1/p'; }
# The newest window of the program with this exact name (mapped or not: a window manager unmaps
# windows of other workspaces).
named_window() {
  local id
  id="$(xdotool search --all --pid "$program_pid" --name "^$1\$" 2>/dev/null | tail -n 1)"
  [ -n "$id" ] && hex "$id"
}
visible_windows() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | while read -r id; do hex "$id"; done; }
# The program's window in the tray: a small managed-by-the-tray window of its own.
tray_icon() {
  local id g
  for id in $(visible_windows); do
    read -r _ _ w h <<<"$(geometry "$id")"
    ((w <= 32 && h <= 32 && w >= 8)) && { echo "$id"; return 0; }
  done
  return 1
}

# Contrast ratio of the most distinct pixel of an area to the mean of its four corners (its
# background), by the relative luminance of sRGB.
contrast_in() {
  convert "$1" -crop "$2" +repage -depth 8 txt:- |
    sed -n 's/^\([0-9]*\),\([0-9]*\): *(\([0-9.]*\),\([0-9.]*\),\([0-9.]*\).*/\1 \2 \3 \4 \5/p' |
    awk 'function lin(v) { v /= 255; return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ^ 2.4 }
      { n++; X[n] = $1; Y[n] = $2; L[n] = 0.2126 * lin($3) + 0.7152 * lin($4) + 0.0722 * lin($5)
        if ($1 > w) w = $1; if ($2 > h) h = $2 }
      END {
        for (i = 1; i <= n; i++) if ((X[i] == 0 || X[i] == w) && (Y[i] == 0 || Y[i] == h)) { bg += L[i]; c++ }
        bg /= c; best = 1
        for (i = 1; i <= n; i++) {
          hi = L[i] > bg ? L[i] : bg; lo = L[i] > bg ? bg : L[i]
          if ((hi + 0.05) / (lo + 0.05) > best) best = (hi + 0.05) / (lo + 0.05)
        }
        printf "%.2f\n", best
      }'
}

# --- One round: a window manager, the program, its checks --------------------------------------

# A home of the round's own, for the window manager and the program alike.
private_home() {
  local home="$work/$round"
  mkdir -p "$home/home" "$home/config" "$home/runtime" "$home/cache"
  chmod 700 "$home/runtime"
  export HOME="$home/home" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/runtime" \
    XDG_CACHE_HOME="$home/cache" NO_AT_BRIDGE=1
}

start_window_manager() {
  local wm="$1" bus extra_settle=0
  private_home
  case "$wm" in
    openbox) openbox --sm-disable >"$work/$wm.log" 2>&1 & ;;
    icewm) icewm >"$work/$wm.log" 2>&1 & ;;
    fluxbox) fluxbox -rc /dev/null >"$work/$wm.log" 2>&1 & ;;
    # Its settings come over a session bus of its own, ended by its pid as the rest.
    xfwm4)
      bus="$(dbus-daemon --session --fork --print-address=1 --print-pid=1)"
      pids+=("$(sed -n 2p <<<"$bus")")
      DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$bus")" xfwm4 --compositor=on >"$work/$wm.log" 2>&1 &
      # Its compositor comes up a moment after the window manager; the program looks at start.
      extra_settle=2
      ;;
    i3) i3 -c /etc/i3/config >"$work/$wm.log" 2>&1 & ;;
    *) echo "desktop_on_x11: no way to start $wm"; exit 1 ;;
  esac
  pids+=($!)
  wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    { echo "desktop_on_x11: $wm did not start"; cat "$work/$wm.log"; exit 1; }
  # The desktop's panels are up once the work area leaves room for them, or after a moment.
  wait_for 3 sh -c 'xprop -root _NET_WORKAREA | grep -q "= "' || true
  sleep 0.5
  sleep "$extra_settle"
}

start_compositor() {
  xcompmgr >"$work/xcompmgr.log" 2>&1 &
  pids+=($!)
  # xcompmgr names the window that holds its compositing-manager selection.
  wait_for 10 sh -c 'xwininfo -root -children | grep -q "\"xcompmgr\""' ||
    { echo "desktop_on_x11: the compositor did not start"; cat "$work/xcompmgr.log"; exit 1; }
}

start_program() {
  local home="$work/$round"
  "$defaults_tool" write app.rivurazi.Rivurazi indicatorsEnabled -bool true
  log="$home/rivurazi.log"
  RIVURAZI_SCENARIO="$here/three_apps.json" "$program" >"$log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
  # The program restarts the Dock once at launch; the Dock is settled once the new one is read.
  wait_for 30 grep -q "recovery poll success" "$log" ||
    { echo "desktop_on_x11 [$round]: the Dock never settled"; cat "$log"; exit 1; }
  wait_for 10 grep -q "dots=2 " "$log" || fail "the two running apps have no dots"
  dock="$(visible_windows | while read -r id; do name_of "$id" | grep -q '^Dock (pid' && echo "$id"; done | head -n 1)"
  [ -n "$dock" ] || { echo "desktop_on_x11 [$round]: the Dock is not on screen"; cat "$log"; exit 1; }
}

# A second start asks the running program to open its settings; it ends at once with status 0.
start_again() {
  timeout 10 "$program" >>"$work/again.log" 2>&1 || fail "a second start ended with status $?"
}

# The overlays and the Dock are unmanaged; the strip is an unframed dock-type panel.
check_overlays_unmanaged() {
  local clients root hex info name parent overlays=0
  clients="$(xprop -root _NET_CLIENT_LIST)"
  root="$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')"
  strip=""
  for hex in $(visible_windows); do
    name="$(name_of "$hex")"
    if [ "$name" = "Menu bar" ]; then
      strip="$hex"
      continue
    fi
    [ "$hex" = "$(tray_icon || true)" ] && continue
    overlays=$((overlays + 1))
    info="$(xwininfo -id "$hex")"
    grep -qw "$hex" <<<"$clients" && fail "overlay $hex (\"$name\") is in the window manager's client list"
    grep -q "Override Redirect State: yes" <<<"$info" || fail "overlay $hex (\"$name\") is managed"
    parent="$(xwininfo -children -id "$hex" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')"
    [ "$parent" = "$root" ] || fail "overlay $hex (\"$name\") sits in a frame ($parent)"
  done
  [ "$overlays" -ge 3 ] || fail "only $overlays overlay windows (plate, Dock, dots) are on screen"
}

check_strip() {
  if tray_icon >/dev/null; then
    [ -z "$strip" ] || fail "a menu-bar strip shows although the status item is in the tray"
    return
  fi
  [ -n "$strip" ] || { fail "no menu-bar strip and no tray icon are on screen"; return; }
  xprop -id "$strip" _NET_WM_WINDOW_TYPE | grep -q "_NET_WM_WINDOW_TYPE_DOCK" ||
    fail "the strip is not a dock-type window: $(xprop -id "$strip" _NET_WM_WINDOW_TYPE)"
  xprop -id "$strip" _NET_WM_STRUT_PARTIAL | grep -q "= 0, 0, 24, 0, 0, 0, 0, 0, 0, 1439, 0, 0" ||
    fail "the strip reserves no 24 pixels at the top: $(xprop -id "$strip" _NET_WM_STRUT_PARTIAL)"
  local extents
  extents="$(xprop -id "$strip" _NET_FRAME_EXTENTS)"
  grep -q "= 0, 0, 0, 0" <<<"$extents" || fail "the strip has a frame: $extents"
  [ "$(work_area | awk '{print $2}')" -ge 24 ] || fail "the work area leaves the strip's height free: $(work_area)"
}

# The Dock stand-in sits inside the work area, clear of the desktop's own panels.
check_dock_in_work_area() {
  local ax ay aw ah dx dy dw dh
  read -r ax ay aw ah <<<"$(work_area)"
  read -r dx dy dw dh <<<"$(geometry "$dock")"
  ((dx >= ax && dy >= ay && dx + dw <= ax + aw && dy + dh <= ay + ah)) ||
    fail "the Dock ($dw x $dh at $dx,$dy) leaves the work area ($aw x $ah at $ax,$ay)"
  # At the bottom edge of the work area, as on a Mac: 4 pixels above it.
  ((ay + ah - (dy + dh) <= 8)) || fail "the Dock (bottom at $((dy + dh))) is not at the work area's bottom ($((ay + ah)))"
}

# Mail's tile is the middle of three, 60 pixels wide, in a list 200 x 70: a click on it goes
# through the dots window to the Dock and launches Mail.
check_click_through() {
  local dx dy under before
  read -r dx dy _ _ <<<"$(geometry "$dock")"
  before="$(wc -l <"$log")"
  xdotool mousemove $((dx + 100)) $((dy + 35))
  under="$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')"
  # Some window managers' pointer query names no window over unmanaged ones (0): the launch below
  # then tells alone.
  if [ "${under:-0}" != 0 ] && ! name_of "$under" | grep -q '^Dock (pid'; then
    fail "the pointer over the tile is on \"$(name_of "$under")\" ($under), not on the Dock"
  fi
  xdotool click 1
  launched() { tail -n +"$((before + 1))" "$log" | grep -q "dots=3 "; }
  wait_for 10 launched || fail "clicking Mail's tile through the dots window launched nothing"
}

settings_is_forward() {
  local id
  id="$(named_window General)" || return 1
  viewable "$id" && [ "$(window_desktop "$id")" = "$(current_desktop)" ] && [ "$(active_window)" = "$id" ]
}

# A second start shows the settings window centred in the visible frame (the work area above the
# Dock), and every later one, from any workspace, brings it there, raised and focused, exactly
# where it was.
check_settings_reopen() {
  local id x y w h x2 y2 ax ay aw ah dy
  start_again
  wait_for 5 settings_is_forward || { fail "a second start shows no focused settings window"; return; }
  id="$(named_window General)"
  sleep 0.5  # settled on screen
  read -r x y w h <<<"$(geometry "$id")"
  read -r ax ay aw ah <<<"$(work_area)"
  read -r _ dy _ _ <<<"$(geometry "$dock")"
  ((w == 440 && h == 538)) || fail "the settings window is $w x $h, not 440 x 480 under a 58-pixel tab bar"
  ((y >= ay && y + h <= dy)) || fail "the settings window (y $y..$((y + h))) is not between the work area's top ($ay) and the Dock ($dy)"
  start_again
  sleep 0.5
  read -r x2 y2 _ _ <<<"$(geometry "$id")"
  [ "$x2,$y2" = "$x,$y" ] || fail "brought forward again, the settings window moved from $x,$y to $x2,$y2"

  switch_desktop 1
  start_again
  wait_for 5 settings_is_forward ||
    fail "from another workspace, a second start left the settings window away (on $(window_desktop "$id"), now on $(current_desktop), active $(active_window))"
  read -r x2 y2 _ _ <<<"$(geometry "$id")"
  [ "$x2,$y2" = "$x,$y" ] || fail "brought to another workspace, the settings window moved from $x,$y to $x2,$y2"

  # Closed and opened again it comes back at the same place.
  close_with_keyboard "$id" || fail "Ctrl+W did not close the settings window"
  start_again
  wait_for 5 settings_is_forward || { fail "after closing, a second start shows no focused settings window"; return; }
  read -r x2 y2 _ _ <<<"$(geometry "$(named_window General)")"
  [ "$x2,$y2" = "$x,$y" ] || fail "closed and opened again, the settings window moved from $x,$y to $x2,$y2"
}

# Titled and closable only: no resizing, minimising or maximising is offered (openbox offers
# minimising to every normal window whatever the hints say, so only the rest is asked of it).
check_close_only() {
  local what="$1" id="$2" actions
  [ -n "$id" ] || { fail "no $what window"; return; }
  actions="$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)"
  # A tiling manager (i3) tells no actions at all.
  if grep -q "not found\|no such atom" <<<"$actions"; then
    [ "$wm" = i3 ] || fail "the $what window has no allowed actions"
  else
    grep -q "_NET_WM_ACTION_CLOSE" <<<"$actions" || fail "the $what window cannot be closed: $actions"
  fi
  grep -q "_NET_WM_ACTION_RESIZE\|_NET_WM_ACTION_MAXIMIZE" <<<"$actions" && fail "the $what window offers resizing: $actions"
  if [ "$wm" != openbox ]; then
    grep -q "_NET_WM_ACTION_MINIMIZE" <<<"$actions" && fail "the $what window offers minimising: $actions"
  fi
  # The program's own icon in its sizes from 16 to 128 pixels, not the toolkit's one stand-in.
  local icons
  icons="$(xprop -id "$id" _NET_WM_ICON | grep -o "Icon ([0-9]* x [0-9]*)" | tr '\n' ' ')"
  [ "$icons" = "Icon (16 x 16) Icon (24 x 24) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) Icon (128 x 128) " ] ||
    fail "the $what window has not the program's icon: ${icons:-none}"
}

open_status_menu() {
  local icon x y w h
  if icon="$(tray_icon)"; then
    read -r x y w h <<<"$(geometry "$icon")"
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
  else
    xdotool mousemove 1420 12 click 1
  fi
  sleep 0.5
}

check_window_chrome() {
  check_close_only settings "$(named_window General)"
  # About is the menu's first item; its title bar shows no title.
  open_status_menu
  xdotool key Down Return
  local about=""
  find_about() { about="$(named_window ' ')"; viewable "$about"; }
  wait_for 5 find_about || { fail "the menu's first item opened no untitled About window"; return; }
  check_close_only About "$about"
  close_with_keyboard "$about" || fail "Ctrl+W did not close the About window"
}

# A sheet open on the settings window comes forward with it and takes the keyboard: Escape then
# closes it at once. The per-app sheet opens from the Dots tab's "Edit…" button.
check_sheet_takes_focus() {
  local id x y sheet
  id="$(named_window General)"
  start_again
  wait_for 5 settings_is_forward || { fail "no settings window to open a sheet on"; return; }
  read -r x y _ _ <<<"$(geometry "$id")"
  xdotool mousemove $((x + 303)) $((y + 28)) click 1
  wait_for 3 sh -c "[ \"\$(xprop -id $id WM_NAME | sed 's/.*= //')\" = '\"Dots\"' ]" || fail "no Dots tab at the tab bar's right"
  xdotool mousemove $((x + 375)) $((y + 451)) click 1
  find_sheet() { sheet="$(named_window 'Per-app colors')"; viewable "$sheet"; }
  wait_for 5 find_sheet || { fail "\"Edit…\" opened no per-app sheet"; return; }
  switch_desktop 2
  start_again
  sheet_forward() { viewable "$sheet" && [ "$(active_window)" = "$sheet" ]; }
  wait_for 5 sheet_forward || fail "a second start did not give the open sheet the focus (active $(active_window), sheet $sheet)"
  xdotool key Escape
  wait_for 3 sh -c "! xwininfo -id $sheet 2>/dev/null | grep -q IsViewable" || fail "Escape did not close the focused sheet"
  # Back to the General tab for the next checks.
  xdotool mousemove $((x + 137)) $((y + 28)) click 1
  switch_desktop 0
}

# Hovering "Check for Updates…" shows its bubble; when the window manager moves the window a
# little, the pointer still on the control, the bubble moves with it.
check_tooltip_follows() {
  local id x y x2 y2 before bubble bx by bx2 by2
  id="$(named_window General)"
  start_again
  wait_for 5 settings_is_forward || { fail "no settings window for the tooltip"; return; }
  read -r x y _ _ <<<"$(geometry "$id")"
  before="$(visible_windows | sort)"
  xdotool mousemove $((x + 333)) $((y + 183))
  find_bubble() {
    bubble="$(comm -13 <(echo "$before") <(visible_windows | sort) | head -n 1)"
    [ -n "$bubble" ]
  }
  wait_for 3 find_bubble || { fail "hovering \"Check for Updates…\" showed no tooltip"; return; }
  sleep 0.2
  read -r bx by _ _ <<<"$(geometry "$bubble")"
  xdotool windowmove "$id" $((x + 30)) $((y + 8))
  window_moved() { read -r x2 y2 _ _ <<<"$(geometry "$id")"; [ "$x2,$y2" != "$x,$y" ]; }
  wait_for 3 window_moved || { fail "xdotool windowmove did not move the settings window"; return; }
  bubble_moved() {
    read -r bx2 by2 _ _ <<<"$(geometry "$bubble")"
    ((bx2 == bx + x2 - x && by2 == by + y2 - y)) && viewable "$bubble"
  }
  wait_for 2 bubble_moved ||
    fail "the window moved by $((x2 - x)),$((y2 - y)); the tooltip from $bx,$by to $bx2,$by2"
  shot "tooltip-after-move-$wm"
  xdotool mousemove 10 450
}

# The tray icon stands out on the tray's background by at least 3 : 1.
check_tray_icon() {
  local icon x y w h ratio
  icon="$(tray_icon)" || return 0
  sleep 1  # the icon takes the tray's colours once it sits in it
  read -r x y w h <<<"$(geometry "$icon")"
  shot "tray-$round"
  ratio="$(contrast_in "$work/tray-$round.png" "${w}x${h}+${x}+${y}")"
  awk -v r="$ratio" 'BEGIN {exit !(r >= 3)}' || fail "the tray icon stands out only $ratio : 1 on its tray"
  echo "desktop_on_x11 [$round]: tray icon contrast $ratio : 1"
}

run_round() {
  wm="$1"
  round="$wm"
  local keep=${#pids[@]}
  start_window_manager "$wm"
  [ "$wm" = xfwm4 ] || start_compositor
  start_program
  grep -q "no compositing manager" "$log" && fail "the compositor went unnoticed"
  check_overlays_unmanaged
  check_strip
  check_dock_in_work_area
  check_click_through
  check_settings_reopen
  check_window_chrome
  check_sheet_takes_focus
  [ "$wm" = openbox ] && check_tooltip_follows
  check_tray_icon
  [ "$wm" = openbox ] && check_one_dock_restart_stays_one "$log"
  shot "desktop-$wm"
  ((failures == 0)) || { echo "desktop_on_x11 [$round]: the program's log:"; cat "$log"; }
  end_pids_after "$keep"
}

# A dark tray (trayer) under openbox: the icon takes a light colour there.
run_dark_tray_round() {
  command -v trayer >/dev/null 2>&1 || return 0
  wm=openbox
  round="openbox+dark tray"
  local keep=${#pids[@]}
  start_window_manager openbox
  start_compositor
  trayer --edge bottom --align right --widthtype request --height 24 --transparent true --alpha 0 \
    --tint 0x202024 --SetDockType true >"$work/trayer.log" 2>&1 &
  pids+=($!)
  wait_for 10 sh -c 'xprop -root | grep -q "_NET_SYSTEM_TRAY_S0"' ||
    xwininfo -root -tree | grep -q trayer || { echo "desktop_on_x11: trayer did not start"; cat "$work/trayer.log"; exit 1; }
  start_program
  check_dock_in_work_area
  wait_for 5 tray_icon || fail "no icon in the tray"
  check_tray_icon
  ((failures == 0)) || { echo "desktop_on_x11 [$round]: the program's log:"; cat "$log"; }
  end_pids_after "$keep"
}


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
for wm in $window_managers; do run_round "$wm"; done
case " $window_managers " in *" openbox "*) run_dark_tray_round ;; esac

if ((failures)); then
  echo "desktop_on_x11: $failures check(s) failed"
  exit 1
fi
echo "desktop_on_x11: passed under $window_managers"

#!/usr/bin/env bash
# Runs build/rivurazi offscreen on the built-in scenario and reports what it costs a machine:
# CPU over 30 s of idling, CPU over a one-second refresh burst (started by a settings change made
# through rivurazi-defaults, as another process would), and the peak resident memory.
# Goals: idle below 0.5 % of one core, peak RSS below 80 MB. Not a test: the figures are printed.
#
#   bench/desktop/program_load.sh [build-dir] [idle-seconds]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
idle_seconds=${2:-30}
program=$build/rivurazi
tool=$build/rivurazi-defaults
[ -x "$program" ] && [ -x "$tool" ] || { echo "build $program and $tool first" >&2; exit 2; }

work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
now() { date +%s.%N; }
percent() { awk -v t="$1" -v s="$2" -v hz="$ticks" 'BEGIN { printf "%.2f", 100 * t / hz / s }'; }

# No capture for a day: the program keeps running until it is told to quit.
(cd "$work" && RIVURAZI_CAPTURE_AFTER=86400 exec "$OLDPWD/$program") 2>"$work/stderr.log" &
pid=$!

# Launching includes one restart of the Dock and a burst of refreshes; let them pass.
sleep 6

start_ticks=$(cpu_ticks "$pid"); start=$(now)
sleep "$idle_seconds"
idle_ticks=$(( $(cpu_ticks "$pid") - start_ticks )); idle_time=$(awk -v a="$start" -v b="$(now)" 'BEGIN{print b-a}')

# One settings change from outside: the program hears of it and refreshes for a second.
start_ticks=$(cpu_ticks "$pid"); start=$(now)
"$tool" write app.rivurazi.Rivurazi indicatorSize -float 6 >/dev/null
sleep 1.2
burst_ticks=$(( $(cpu_ticks "$pid") - start_ticks )); burst_time=$(awk -v a="$start" -v b="$(now)" 'BEGIN{print b-a}')

peak_kb=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
kill -TERM "$pid"; status=0; wait "$pid" || status=$?

echo "idle CPU over ${idle_time%.*} s:  $(percent "$idle_ticks" "$idle_time") % of one core (goal < 0.5 %)"
echo "burst CPU over ${burst_time:0:4} s: $(percent "$burst_ticks" "$burst_time") % of one core"
echo "peak RSS:               $(awk -v k="$peak_kb" 'BEGIN { printf "%.1f", k / 1024 }') MB (goal < 80 MB)"
echo "exit status after SIGTERM: $status"

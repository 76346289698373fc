#!/usr/bin/env bash
# Time from process start until the window is on screen, and the resident
# memory of the idle program, on a private X server.
# Usage: startup.sh PATH/TO/Tintarama
set -euo pipefail
program=$1
work=$(mktemp -d)
exec {fdpipe}<> <(:)
Xvfb -displayfd "$fdpipe" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
read -r -t 10 display <&"$fdpipe"
export DISPLAY=:$display
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
cp "$program" "$work/Tintarama"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

times=()
for round in 1 2 3 4 5; do
  start=$(now_ms)
  "$work/Tintarama" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name 'Tintarama' >/dev/null 2>&1; do sleep 0.005; done
  times+=($(( $(now_ms) - start )))
  if [[ $round == 5 ]]; then
    sleep 2
    idle_rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  fi
  kill -TERM "$pid"
  wait "$pid" || true
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "window shown after start: ${sorted[2]} ms (median of 5: ${times[*]})"
echo "idle resident memory: ${idle_rss} KiB"

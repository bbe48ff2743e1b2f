#!/usr/bin/env bash
# Installs what is missing, builds, and prints the program's figures, one line
# per figure as "name value unit" under short headings:
# - the SNTP offset our client measures against a real NTP server 3 days ahead,
#   beside ntpdig's on the same server, queries taken in turns;
# - the step 立即同步 asks of the system, against the server's true shift, and
#   how soon its notice is drawn after the press (median of 5 presses);
# - how soon the first server time is on screen, after start-up and after the
#   answer arrived, and after the machine woke from a sleep (WM_POWERBROADCAST);
# - how soon the program is gone after its close button is pressed while its
#   query waits on a server that drops every packet (median of 3);
# - the cost of a full repaint and of the clocks' repaint;
# - idle CPU, working set and GDI/USER objects, at start and after a soak of
#   BENCH_SOAK_SECONDS (default 600) of refreshing;
# - the size of timesync.exe;
# - the HTTPS time check: what it adds to 立即同步, the step it asks alone with
#   UDP 123 silent, and how narrow its interval gets (tests/app/https-check.sh).
# The server is chronyd under faketime in a private namespace
# (tests/support/with-chronyd.sh), the windows are on a virtual display, and
# the program runs in a Wine prefix of its own (build/wineprefix-bench). Under
# Wine a step of 0.5 s or more is refused, and Wine's log says by how much the
# clock was asked to move: nothing changes the machine's clock.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bin=$build/bin
export BUILD_DIR=$build

# Closing while the query waits on a server that drops every packet, inside
# a namespace of its own. Under Xvfb no window manager confirms that a window
# was withdrawn, and Wine's X11 driver waits 2 s for it on every managed
# window it hides; unmanaged windows take that wait out of the figure.
if [ "${1:-}" = --measure-exit ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  for run in 1 2 3; do
    WINEDEBUG=-all wine "$bin/timesync.exe" >/dev/null 2>&1 </dev/null &
    app=$!
    WINEDEBUG=-all wine "$bin/close_driver.exe" 1500 2>/dev/null | tr -d '\r' |
      sed -n 's/^exit_after_close \([0-9.]*\) ms$/\1/p' >>"$work/exits" || true
    wait "$app" 2>/dev/null || true
  done
  sort -g "$work/exits" | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "exit_after_close nan ms"; exit }
    printf "exit_after_close %.0f ms (median of %d, %.0f to %.0f)\n", v[int((NR + 1) / 2)], NR, v[1], v[NR] }'
  exit 0
fi

# The figures, taken inside the namespace beside the server (second half).
if [ "${1:-}" = --measure ]; then
  soak=$2
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  shift_seconds=$TIMESYNC_NTPDIG_OFFSET

  # Prints median, spread (max - min) and minimum of a column of numbers.
  stats() {
    sort -g | awk '{ v[NR] = $1 } END {
      m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%.9f %.9f %.9f\n", m, v[NR] - v[1], v[1] }'
  }
  # Runs timesync.exe in the background; its pid in $app.
  start_program() {
    wine "$bin/timesync.exe" >"$work/$1.out" 2>"$work/$1.log" </dev/null &
    app=$!
  }
  stop_program() {
    wineserver -k >/dev/null 2>&1 || true
    wait "$app" 2>/dev/null || true
    wineserver -p >/dev/null 2>&1 </dev/null
    wineboot >/dev/null 2>&1 </dev/null
  }

  echo "# SNTP offset against chronyd shifted +3d, 9 queries each, in turns"
  for _ in 1 2 3 4 5 6 7 8 9; do
    WINEDEBUG=-all wine "$bin/sntpq.exe" 127.0.0.1 >>"$work/sntpq" || true
    ntpdig -t 1 -j 127.0.0.1 2>/dev/null >>"$work/ntpdig" || true
  done
  tr -d '\r' <"$work/sntpq" | sed -n 's/.* offset \([-+0-9.]*\) delay .*/\1/p' >"$work/ours"
  tr -d '\r' <"$work/sntpq" | sed -n 's/.* delay \([-0-9.]*\)$/\1/p' >"$work/delays"
  sed -n 's/.*"offset":\([-+0-9.eE]*\).*/\1/p' "$work/ntpdig" >"$work/theirs"
  read -r ours_median ours_spread _ < <(stats <"$work/ours")
  read -r _ _ delay_min < <(stats <"$work/delays")
  # The answer least delayed on its way is the least disturbed one.
  offset_at_min_delay=$(paste "$work/delays" "$work/ours" | sort -g | awk 'NR == 1 { print $2 }')
  read -r theirs_median theirs_spread _ < <(stats <"$work/theirs")
  awk -v om="$ours_median" -v os="$ours_spread" -v dm="$delay_min" \
    -v oa="$offset_at_min_delay" -v tm="$theirs_median" -v ts="$theirs_spread" \
    -v n="$(wc -l <"$work/ours")" -v neg="$(awk '$1 < 0' "$work/delays" | wc -l)" \
    -v tn="$(wc -l <"$work/theirs")" 'BEGIN {
      printf "sntpq_answers %d of 9\n", n
      printf "sntpq_offset_median %.6f s\n", om
      printf "sntpq_offset_spread %.3f ms\n", os * 1000
      printf "sntpq_delay_min %.3f ms\n", dm * 1000
      printf "sntpq_negative_delays %d answers\n", neg
      printf "sntpq_offset_at_min_delay %.6f s\n", oa
      printf "ntpdig_answers %d of 9\n", tn
      printf "ntpdig_offset_median %.6f s\n", tm
      printf "ntpdig_offset_spread %.3f ms\n", ts * 1000
      printf "offset_median_difference %.3f ms\n", (om - tm) * 1000
      printf "offset_at_min_delay_difference %.3f ms\n", (oa - tm) * 1000 }'

  echo "# 立即同步: the step asked of the system against the true shift"
  # One traced run: Wine stamps every drawn text and socket call, and logs
  # the refused step.
  WINEDEBUG=+timestamp,+pid,+loaddll,+text,+winsock start_program traced
  # The end-to-end tests' driver presses the button through the window's
  # accessible object once it is usable, and reads the notice that follows;
  # five times, each notice closed before the next press.
  WINEDEBUG=-all wine "$bin/sync_now_driver.exe" 5 >"$work/notice" 2>&1 || true
  stop_program
  step_ms=$(sed -n 's/.*NtSetSystemTime not allowed: difference \(-\?[0-9]*\) ms.*/\1/p' \
    "$work/traced.log" | head -n 1)
  awk -v asked="${step_ms:-nan}" -v shift="$shift_seconds" 'BEGIN {
    printf "sync_step_asked %s ms\n", asked
    printf "sync_true_shift %.3f ms\n", shift * 1000
    if (asked == "nan") print "sync_step_error nan ms"
    else printf "sync_step_error %.3f ms\n", asked - shift * 1000 }'

  # From each press to the first drawing of a notice's sentence after it:
  # "时间同步完毕", "没有…" or "授时服务器…".
  tr -d '\r' <"$work/notice" | sed -n 's/^pressed //p' >"$work/presses"
  awk -v presses="$work/presses" '
    BEGIN { while ((getline line < presses) > 0) press[++n] = line * 1000 }
    function stamp() { split($0, f, ":"); return f[1] * 1000 }
    /trace:text:DrawTextExW L"(\\65f6\\95f4\\540c\\6b65\\5b8c|\\6ca1\\6709|\\6388\\65f6)/ {
      t = stamp()
      for (i = 1; i <= n; ++i) if (!drawn[i] && t >= press[i] && (i == n || t < press[i + 1])) drawn[i] = t - press[i]
    }
    END {
      m = 0
      for (i = 1; i <= n; ++i) if (i in drawn) v[++m] = drawn[i]
      if (m == 0) { print "sync_click_to_notice nan ms"; exit }
      for (i = 1; i <= m; ++i) for (j = i + 1; j <= m; ++j) if (v[j] < v[i]) { x = v[i]; v[i] = v[j]; v[j] = x }
      median = (m % 2) ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2
      printf "sync_click_to_notice %.0f ms (median of %d presses, %.0f to %.0f)\n", median, m, v[1], v[m]
    }' "$work/traced.log"

  echo "# First server time on screen"
  # Lines read "SECONDS.MS:PID:TID:trace:CHANNEL:FUNCTION ...". Start-up: the
  # process's executable loaded, and its first socket call (WSAStartup, early
  # in wWinMain). The answer: the first reply read. On screen: the first text
  # drawn that is the server's date (3 days from ours), with "年", "月" and
  # "日" written as \5e74, \6708 and \65e5.
  server_date=$(date -d "@$(($(date +%s) + ${shift_seconds%.*}))" +%Y-%m-%d)
  awk -v day="$server_date" '
    function stamp() { split($0, f, ":"); return f[1] * 1000 }
    /trace:loaddll:.*timesync\.exe/ && !loaded { loaded = stamp(); pid = $0; sub(/^[^:]*:/, "", pid); sub(/:.*/, "", pid) }
    index($0, ":" pid ":") == 0 { next }
    /trace:winsock:WSAStartup/ && !main { main = stamp() }
    /trace:winsock:(WS2_recv_base status 0\.|async_recv_proc got status 0,)/ && !answer { answer = stamp() }
    /trace:text:DrawTextExW L"/ && !shown {
      text = $0; sub(/.*DrawTextExW L"/, "", text)
      gsub(/\\5e74|\\6708/, "-", text); sub(/\\65e5/, "", text)
      if (index(text, day " ") == 1) shown = stamp()
    }
    END {
      if (!shown || !answer) { print "first_server_time_after_start nan ms"; print "first_server_time_after_answer nan ms"; exit }
      printf "first_server_time_after_process_start %.0f ms\n", shown - loaded
      printf "first_server_time_after_winmain %.0f ms\n", shown - main
      printf "first_server_time_after_answer %.0f ms\n", shown - answer
    }' "$work/traced.log"

  # The machine sleeps for a second and wakes: nothing is to be shown of the
  # server's time from the sleep until the first answer after the wake, and
  # that answer is to be on screen at once.
  WINEDEBUG=+timestamp,+pid,+loaddll,+text,+winsock start_program resumed
  sleep 5
  WINEDEBUG=-all wine "$bin/power_driver.exe" 1000 >"$work/power" 2>&1 || true
  sleep 2
  stop_program
  awk -v day="$server_date" -v power="$work/power" '
    BEGIN { while ((getline line < power) > 0) { split(line, w, " "); at[w[1]] = w[2] * 1000 } }
    function stamp() { split($0, f, ":"); return f[1] * 1000 }
    /trace:loaddll:.*timesync\.exe/ && !pid { pid = $0; sub(/^[^:]*:/, "", pid); sub(/:.*/, "", pid) }
    index($0, ":" pid ":") == 0 { next }
    /trace:winsock:(WS2_recv_base status 0\.|async_recv_proc got status 0,)/ && stamp() >= at["resumed"] && !answer { answer = stamp() }
    /trace:text:DrawTextExW L"/ {
      text = $0; sub(/.*DrawTextExW L"/, "", text)
      gsub(/\\5e74|\\6708/, "-", text); sub(/\\65e5/, "", text)
      if (index(text, day " ") != 1) next
      t = stamp()
      if (t >= at["suspended"] && (!answer || t < answer)) ++stale
      if (answer && !shown) shown = t
    }
    END {
      printf "server_times_shown_from_sleep_to_answer %d texts\n", stale
      if (!answer || !shown) { print "first_server_time_after_resume_answer nan ms"; exit }
      printf "first_answer_after_resume %.0f ms\n", answer - at["resumed"]
      printf "first_server_time_after_resume_answer %.0f ms\n", shown - answer
    }' "$work/resumed.log"

  echo "# Paint cost, into the back buffer"
  WINEDEBUG=-all wine "$bin/paint_bench.exe" 1000 2>"$work/paint.log"
  echo "# The same on a screen at 200 %"
  WINEDEBUG=-all wine "$bin/paint_bench.exe" 1000 192 2>>"$work/paint.log" |
    sed 's/^paint_/paint_200pc_/'

  echo "# The running program"
  # CPU time as the kernel counts it for the process, every thread of it
  # (Wine's own work in the process included), in clock ticks.
  cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$app/stat"; }
  WINEDEBUG=-all start_program quiet
  sleep 5
  WINEDEBUG=-all wine "$bin/process_figures.exe" >"$work/start" 2>&1 || true
  ticks_before=$(cpu_ticks)
  sleep 60
  ticks_after=$(cpu_ticks)
  remaining=$((soak - 65))
  [ $remaining -gt 0 ] && sleep $remaining
  WINEDEBUG=-all wine "$bin/process_figures.exe" >"$work/soaked" 2>&1 || true
  stop_program
  awk -v ticks=$((ticks_after - ticks_before)) -v hz="$(getconf CLK_TCK)" \
    'BEGIN { printf "idle_cpu %.3f %% of one core over 60 s\n", ticks / hz / 60 * 100 }'
  for name in process_working_set process_gdi_objects process_user_objects; do
    sed -n "s/^$name /${name}_at_start /p" "$work/start"
    sed -n "s/^$name /${name}_after_${soak}s /p" "$work/soaked"
  done
  exit 0
fi

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" >/dev/null
"$root/scripts/wine-prefix.sh" "$build/wineprefix-bench"

echo "# Build"
echo "timesync_exe_size $(stat -c %s "$bin/timesync.exe") bytes"

export WINEPREFIX=$build/wineprefix-bench
xvfb-run -a -s "-screen 0 1024x768x24" \
  "$root/tests/support/with-chronyd.sh" +3d -- "$0" --measure "${BENCH_SOAK_SECONDS:-600}"
echo "# Closing during a query to a server that drops every packet"
xvfb-run -a -s "-screen 0 1024x768x24" \
  "$root/tests/support/with-chronyd.sh" drop -- "$0" --measure-exit

echo "# HTTPS time check, sites with their own clocks on loopback"
# Its own namespace: SNTP servers and HTTPS sites under faketime, a test CA
# the prefix's copy trusts (tests/app/https-check.sh --figures).
xvfb-run -a -s "-screen 0 1024x768x24" \
  "$root/tests/app/https-check.sh" --figures "$bin/timesync.exe" "$bin/sync_now_driver.exe"

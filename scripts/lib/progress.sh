# Progress of long work, sourced by scripts/soak and scripts/kills; the same rule as the host's
# monkey: on a terminal a line at least every 4 s, elsewhere (a pipe, a CI log) one at every
# tenth of the total. Each line: done of total, the rate and the time left.
#   progress_start <prefix> <units> <total>
#   progress <done>
progress_start() {
    progress_prefix=$1 progress_units=$2 progress_total=$3
    progress_began=$(date +%s.%N)
    progress_last=$progress_began
    progress_tenths=0
    progress_tty=0
    if [ -t 1 ]; then progress_tty=1; fi
}
progress() {
    local state
    state=$(awk -v done="$1" -v total="$progress_total" -v began="$progress_began" \
        -v last="$progress_last" -v tenths="$progress_tenths" -v tty="$progress_tty" \
        -v now="$(date +%s.%N)" -v prefix="$progress_prefix" -v units="$progress_units" 'BEGIN {
        if (total <= 0) { print last, tenths; exit }
        t = int(done * 10 / total); if (done >= total) t = 10
        if (tty) { show = now - last >= 4; if (show) last = now }
        else { show = t > tenths }
        if (t > tenths) tenths = t
        print last, tenths
        if (!show) exit
        e = now - began; rate = e > 0 ? done / e : 0
        line = sprintf("%s: %d of %d %s (%d %%)", prefix, done, total, units, int(done * 100 / total))
        if (done >= total) line = line sprintf(", %.1f a second, done in %.0f s", rate, e)
        else if (rate > 0) line = line sprintf(", %.1f a second, about %.0f s left", rate, (total - done) / rate)
        print line
    }')
    read -r progress_last progress_tenths <<<"$(head -n 1 <<<"$state")"
    tail -n +2 <<<"$state"
}

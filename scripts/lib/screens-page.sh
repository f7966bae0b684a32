#!/usr/bin/env bash
# Prints the page of every screen for the shots under <dir> (as scripts/screens leaves them): one
# row per screen, a column per character where the screen depends on her. It fits a phone's width:
# the thumbnails shrink with their column, each opens at full size, and the characters' header
# comes back every few rows.
#
# usage: scripts/lib/screens-page.sh <dir> >index.html
set -euo pipefail
out=$1
here=$(cd "$(dirname "$0")/../.." && pwd)
commit=$(git -C "$here" rev-parse --short HEAD 2>/dev/null || echo unknown)
git -C "$here" diff --quiet HEAD 2>/dev/null || commit="$commit (with changes not committed)"
made=$(date -u '+%Y-%m-%d %H:%M UTC')

cell() { # <file relative to $out>
    if [ -f "$out/$1" ]; then
        printf '<td><a href="%s" title="%s at full size"><img src="%s" alt="%s" loading="lazy"></a></td>' \
            "$1" "$1" "$1" "$1"
    else
        printf '<td class="missing">missing: %s</td>' "$1"
    fi
}
row() { # <label> <file>...
    local label=$1 file
    shift
    printf '<tr><th>%s</th>' "$label"
    for file in "$@"; do cell "$file"; done
    printf '</tr>\n'
}
header() { echo '<tr class="head"><th></th><th>Character 1</th><th>Character 2</th><th>Character 3</th><th>Character 4</th></tr>'; }
rows=0
per_character() { # <label> <run kind> <shot>: the header again every sixth row
    [ $((rows % 6)) -ne 0 ] || header
    rows=$((rows + 1))
    row "$1" "character-1-$2/$3" "character-2-$2/$3" "character-3-$2/$3" "character-4-$2/$3"
}

cat <<EOF2
<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Glamzy: every screen</title>
<style>
body { font-family: sans-serif; margin: 16px; }
table { border-collapse: collapse; margin-bottom: 24px; width: 100%; max-width: 1000px; table-layout: fixed; }
th, td { border: 1px solid #ccc; padding: 4px; vertical-align: top; overflow-wrap: anywhere; }
th { text-align: left; }
tr.head th { background: #f3f3f3; }
col.label { width: 16%; }
td img { display: block; width: 100%; height: auto; }
td.missing { color: #b00; }
@media (max-width: 600px) {
  body { margin: 6px; font-size: 12px; }
  th, td { padding: 1px; }
  col.label { width: 20%; }
}
</style></head><body>
<h1>Glamzy: every screen</h1>
<p>Commit $commit, made $made. Tap a picture to see it at full size.</p>
EOF2
echo '<h2>Start-up and menus</h2><table><col class="label"><col><col><col><col>'
row "Loading" menus/loading.png
row "Play-game, built-in list / backend list" menus/play-game-local.png \
    backend-again/play-game-server.png
row "Main menu with the privacy notice / accepted" menus/main-menu-privacy.png \
    menus/main-menu.png
row "Daily bonus board: first launch / all unlocked" menus/daily-bonus-board.png \
    board/daily-bonus-board-unlocked.png
row "Exit dialog" menus/exit-dialog.png
row "Parental gate / congratulation" menus/parental-gate.png congratulation/congratulation.png
row "Character selection, backend banner" backend/selection-banner-server.png
echo '</table><h2>On each character</h2><table><col class="label"><col><col><col><col>'
per_character "Character selection" full selection.png
for shot in 01-spa-start 02-shower 03-mask 04-mask-wash 05-pimples 06-cream 07-steamer 08-done; do
    per_character "Facial: ${shot#*-}" full "$shot.png"
done
for shot in start blush eyeshadow tweezers lipstick accessory earrings hair lenses; do
    per_character "Make-up: $shot" full "makeup-$shot.png"
done
per_character "End game, full make-up: before the frame" full end-game-start.png
per_character "End game, full make-up" full end-game.png
per_character "End game, one lipstick" one end-game.png
echo '</table><h2>Runs</h2><p>Each run'"'"'s own report page (frames, script, dumps) and logs:</p><ul>'
for dir in "$out"/*/; do
    [ -d "$dir" ] || continue
    run_name=$(basename "$dir")
    [ -f "$dir/report.html" ] || continue
    printf '<li>%s: <a href="%s/report.html">report</a>, <a href="%s/log.txt">host log</a>' \
        "$run_name" "$run_name" "$run_name"
    [ -f "$dir/game.log" ] && printf ', <a href="%s/game.log">game log</a>' "$run_name"
    printf '</li>\n'
done
echo '</ul></body></html>'

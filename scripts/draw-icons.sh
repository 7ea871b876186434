#!/usr/bin/env bash
# Draws the program's own icons (folders, ranks, sort states, the jukebox window) into
# src/explorer/icons/. They are kept in the repository; run this again (it needs ImageMagick's
# convert) only to change them.
set -euo pipefail
cd "$(dirname "$0")/../src/explorer/icons"
# The same drawing gives the same bytes: no time stamps or other chunks that change between runs.
png() { convert "${@:1:$#-1}" -strip -define png:exclude-chunks=date,time "${@: -1}"; }
new() { png -size 32x32 xc:none "$@"; }

new -fill '#e8b83a' -stroke '#8a6410' -strokewidth 1.5 \
    -draw 'roundrectangle 3,7 14,12 2,2' -draw 'roundrectangle 3,10 29,27 2,2' folder_closed.png
new -fill '#c99a26' -stroke '#8a6410' -strokewidth 1.5 \
    -draw 'roundrectangle 3,7 14,12 2,2' -draw 'roundrectangle 3,10 27,27 2,2' \
    -fill '#f6d77a' -draw 'polygon 7,15 31,15 26,27 3,27' folder_open.png

# Ranks 2 (worst) .. 7 (best): a meter of six bars, as many lit as the rank is above 1,
# from red for the worst to green for the best. Twice as wide as high, so that six bars
# still read at the list's row height.
colours=(unused unused '#d9452b' '#e8822a' '#e8c12a' '#a9c62c' '#5fb234' '#2e9e3e')
for rank in 2 3 4 5 6 7; do
    args=()
    for bar in 1 2 3 4 5 6; do
        x=$((1 + (bar - 1) * 5)); top=$((14 - bar * 2))
        if [ "$bar" -le $((rank - 1)) ]; then fill=${colours[$rank]}; else fill='#dddddd'; fi
        args+=(-fill "$fill" -stroke '#555555' -strokewidth 1 -draw "rectangle $x,$top $((x + 3)),15")
    done
    png -size 32x16 xc:none "${args[@]}" "rank$rank.png"
done

# Sort states 0..3: name ascending, name descending (blue), rank best to worst, rank worst to
# best (green, the colour of the best rank).
new -fill '#2f6fce' -stroke '#1b3f75' -draw 'polygon 16,6 28,26 4,26' sort0.png
new -fill '#2f6fce' -stroke '#1b3f75' -draw 'polygon 4,6 28,6 16,26' sort1.png
new -fill '#2e9e3e' -stroke '#1d5f27' -draw 'polygon 4,6 28,6 16,26' sort2.png
new -fill '#2e9e3e' -stroke '#1d5f27' -draw 'polygon 16,6 28,26 4,26' sort3.png

# The jukebox window: a note on a rounded square.
new -fill '#34495e' -draw 'roundrectangle 1,1 30,30 6,6' \
    -fill '#f6d77a' -draw 'ellipse 11,23 5,4 0,360' -draw 'ellipse 23,20 5,4 0,360' \
    -draw 'rectangle 14,7 16,23' -draw 'rectangle 26,5 28,20' -draw 'polygon 14,7 28,4 28,9 14,12' jukebox.png

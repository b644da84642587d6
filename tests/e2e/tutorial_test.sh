#!/bin/sh
# The tutorial's first lesson played through the real window by the test player: from
# the main menu's TUTORIAL to the lesson selection, then every step of the lesson by
# taps (Next, the tiles the steps ask for, TSUMO) to its end with its controls; the
# pictures of the selection and of a step that asks for a tap are checked.
#   tutorial_test.sh RIICHI PNG_CHECK XVFB_RUN OUT_DIR
set -eu
riichi=$1 png_check=$2 xvfb=$3 out=$4
rm -rf "$out" && mkdir -p "$out/shots" "$out/data"

"$xvfb" -a -s '-screen 0 1280x720x24' "$riichi" --autoplay --tutorial --shots "$out/shots" \
  --seed 7 --data "$out/data" >"$out/tutorial.txt" 2>"$out/tutorial.log" ||
  { tail -40 "$out/tutorial.log"; tail -40 "$out/tutorial.txt"; echo "the lesson did not finish"; exit 1; }

for shot in menu tutorial_select tutorial_tap tutorial_end; do
  grep -q "^milestone: $shot " "$out/tutorial.txt" || { echo "no $shot milestone"; exit 1; }
done
"$png_check" "$out/shots/tutorial_select.png" 1280 720 panel
"$png_check" "$out/shots/tutorial_tap.png" 1280 720 table
"$png_check" "$out/shots/tutorial_end.png" 1280 720 panel

need() { grep -q "$1" "$out/tutorial.txt" || { echo "missing text: $1"; exit 1; }; }
need '^ui: TUTORIAL$'
need '^ui: 1  THE BASICS$'
need '^Not this one either\.'
need '^Nice win\. This is the end of the first tutorial\.'
need '^ui: NEXT LESSON$'
need '^ui: MAIN MENU$'
need '^ui: YOU WIN$'
# Nothing played in the tutorial is recorded.
if [ -f "$out/data/playerInfo.dat" ]; then
  "$riichi" --settings-roundtrip "$out/roundtrip.dat" --data "$out/data" >"$out/records.txt"
  grep -q '^records: 0 0 0 0 0 0$' "$out/records.txt" || { cat "$out/records.txt"; echo "the tutorial's win was recorded"; exit 1; }
fi
echo "tutorial test ok"

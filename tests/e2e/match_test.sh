#!/bin/sh
# A whole one-wind match played through the real window by the test player (its taps
# and the back key are input events), with pictures of the milestones checked; then the settings file
# it left is read back and written again byte for byte, and a second start finds the
# records and skips the first-launch panel.
#   match_test.sh RIICHI PNG_CHECK XVFB_RUN OUT_DIR
set -eu
riichi=$1 png_check=$2 xvfb=$3 out=$4
rm -rf "$out" && mkdir -p "$out/shots" "$out/data" "$out/portrait" "$out/portrait-data"

"$xvfb" -a -s '-screen 0 1280x720x24' "$riichi" --autoplay --records --shots "$out/shots" \
  --seed 7 --data "$out/data" >"$out/match.txt" 2>"$out/match.log" ||
  { tail -40 "$out/match.log"; tail -40 "$out/match.txt"; echo "the match did not finish"; exit 1; }

for shot in menu encyclopedia records options round pause call end_round summary history replay \
  replay_mid replay_result review review_mistake drill drill_answer statistics; do
  grep -q "^milestone: $shot " "$out/match.txt" || { echo "no $shot milestone"; exit 1; }
done
"$png_check" "$out/shots/menu.png" 1280 720 menu
"$png_check" "$out/shots/options.png" 1280 720 menu
"$png_check" "$out/shots/records.png" 1280 720 menu
"$png_check" "$out/shots/round.png" 1280 720 table
"$png_check" "$out/shots/pause.png" 1280 720 panel
"$png_check" "$out/shots/call.png" 1280 720 table
"$png_check" "$out/shots/encyclopedia.png" 1280 720 panel
"$png_check" "$out/shots/end_round.png" 1280 720 panel
"$png_check" "$out/shots/summary.png" 1280 720 panel
"$png_check" "$out/shots/history.png" 1280 720 screen
"$png_check" "$out/shots/replay.png" 1280 720 table
"$png_check" "$out/shots/replay_mid.png" 1280 720 table
"$png_check" "$out/shots/statistics.png" 1280 720 screen
"$png_check" "$out/shots/review_mistake.png" 1280 720 table
"$png_check" "$out/shots/drill_answer.png" 1280 720 panel

# A call on the table: taken when the match shows one (the test player takes the first).
if grep -q "^milestone: meld " "$out/match.txt"; then "$png_check" "$out/shots/meld.png" 1280 720 table; fi
if grep -q "^milestone: drawn " "$out/match.txt"; then "$png_check" "$out/shots/drawn.png" 1280 720 panel; fi

# The same match on a phone held upright.
"$xvfb" -a -s '-screen 0 540x960x24' "$riichi" --autoplay --records --size 540x960 --shots "$out/portrait" \
  --seed 7 --data "$out/portrait-data" >"$out/portrait.txt" 2>"$out/portrait.log" ||
  { tail -40 "$out/portrait.log"; echo "the upright match did not finish"; exit 1; }
for shot in round call end_round summary history replay review_mistake drill_answer statistics; do
  grep -q "^milestone: $shot " "$out/portrait.txt" || { echo "no upright $shot milestone"; exit 1; }
done
"$png_check" "$out/portrait/round.png" 540 960 table
"$png_check" "$out/portrait/call.png" 540 960 table
"$png_check" "$out/portrait/end_round.png" 540 960 panel
"$png_check" "$out/portrait/summary.png" 540 960 panel
"$png_check" "$out/portrait/history.png" 540 960 screen
"$png_check" "$out/portrait/replay.png" 540 960 table
"$png_check" "$out/portrait/statistics.png" 540 960 screen
"$png_check" "$out/portrait/review_mistake.png" 540 960 table
"$png_check" "$out/portrait/drill_answer.png" 540 960 panel

# Phones: upright (540x960), a tall modern one (1080x2400) and sideways (960x540), at once,
# each a whole match (drawn one frame in eight, and at every picture, to spare the CPU).
# The test player readies its hand (seed 1 does): pictures of a discard's waits under the
# pointer, the ready hand's waits panel, the end of a round and the summary. Seed 3 has
# the human win in East 4 (a win its test player once paid again and again): played to
# its end upright and sideways. At each picture the game measures what it shows: nothing
# may run past the screen's edges, and the ponds' narrowest tile must be wide enough to read.
phone() {  # NAME SIZE SCREEN SEED
  mkdir -p "$out/$1" "$out/$1-data"
  "$xvfb" -a -s "-screen 0 $3x24" "$riichi" --autoplay --shots "$out/$1" --size "$2" \
    --seed "$4" --draw-every 8 --data "$out/$1-data" >"$out/$1.txt" 2>"$out/$1.log"
}
phone phone 540x960 600x1000 1 & p1=$!
phone tall 1080x2400 1140x2440 1 & p2=$!
phone sideways 960x540 1000x600 1 & p3=$!
phone phone3 540x960 600x1000 3 & p4=$!
phone sideways3 960x540 1000x600 3 & p5=$!
ok=1
wait $p1 || ok=0; wait $p2 || ok=0; wait $p3 || ok=0; wait $p4 || ok=0; wait $p5 || ok=0
for run in phone3 sideways3; do
  test $ok = 1 && grep -q "^milestone: summary " "$out/$run.txt" ||
    { tail -40 "$out/$run.txt"; echo "the $run match did not end"; exit 1; }
done
for run in phone:540:960:24 tall:1080:2400:48 sideways:960:540:17; do
  IFS=: read -r name w h least <<EOF2
$run
EOF2
  test $ok = 1 || { tail -40 "$out/$name.txt"; echo "the $name match did not end"; exit 1; }
  for shot in waits ready end_round summary; do
    grep -q "^milestone: $shot " "$out/$name.txt" || { echo "no $name $shot milestone"; exit 1; }
  done
  "$png_check" "$out/$name/waits.png" "$w" "$h" table
  "$png_check" "$out/$name/ready.png" "$w" "$h" table
  "$png_check" "$out/$name/end_round.png" "$w" "$h" panel
  "$png_check" "$out/$name/summary.png" "$w" "$h" panel
  if grep '^layout: cut' "$out/$name.txt"; then echo "$name: something runs past the screen"; exit 1; fi
  narrowest=$(sed -n 's/^layout: narrowest pond tile \([0-9.]*\) px$/\1/p' "$out/$name.txt" | sort -n | head -1)
  echo "$name: the narrowest pond tile is $narrowest px wide"
  awk -v n="$narrowest" -v least="$least" 'BEGIN { exit !(n != "" && n >= least) }' ||
    { echo "$name: pond tiles below $least px"; exit 1; }
  grep -q '^ui: WAITS AFTER THIS DISCARD$' "$out/$name.txt" || { echo "$name: no discard's waits"; exit 1; }
  grep -q '^ui: WAITS$' "$out/$name.txt" || { echo "$name: no waits panel"; exit 1; }
  grep -q '^ui: AUTO WIN OFF$' "$out/$name.txt" || { echo "$name: no table toggles"; exit 1; }
done

# The texts a player reads at each milestone.
need() { grep -q "$1" "$out/match.txt" || { echo "missing text: $1"; exit 1; }; }
need '^ui: PLAY$'
need '^ui: You: -\{0,1\}[0-9,]*$'
need '^ui: PASS$'
need '^ui: PON$\|^ui: CHI$\|^ui: KAN$\|^ui: RIICHI$'
need '^ui: WINNER \|^ui: DRAWN GAME$'
need '^ui: [0-9]* han\|^ui: yakuman!$\|^ui: mangan$'
need '^ui: SCORE$'
need '^ui: MATCH OVER$'
need '^ui: 1st  [A-Za-z]*  -\{0,1\}[0-9,]*  (.*)$'
need '^ui: PLAY AGAIN$'
need '^ui: Tiles left [0-9]*$'
need '^ui: East [1-4]$'
need '^ui: Yaku encyclopedia$'
need '^ui: Closed Only, 2 han\.'
need '^ui: RESUME$'
need '^ui: Wins by tsumo: '
need '^ui: Times played into ron: '

# The match's record: listed in MATCH HISTORY, its EXPORT telling the path, replayed two
# actions forward and one back (the dealer's first draw), and counted by the statistics.
need '^ui: Match history$'
need '^record: .*/records/.*_seed-7\.json$'
grep -q "^record: $out/data/records/" "$out/match.txt" || { echo "EXPORT named no record of the data folder"; exit 1; }
test -f "$(sed -n 's/^record: //p' "$out/match.txt" | head -1)" || { echo "the exported path is no file"; exit 1; }
need '^ui: East 1   action 1 of [0-9]*$'
need '^ui: You draw \|^ui: Mir draws \|^ui: Cor draws \|^ui: Tav draws '
need '^ui: Matches played$'
need '^ui: Placements$'

# The round log in the data folder: a line for every round of the match (the simulator's
# format), written as the rounds end; no training before 700 rounds.
log="$out/data/mahjonglog.txt"
test -s "$log" || { echo "no round log"; exit 1; }
if grep -v -E '^((east|south|west|north) Win!|Loss\.	)	[01]\.[0-9]{6} win rate' "$log"; then
  echo "a round log line out of format"; exit 1
fi
test ! -e "$out/data/relevantlog.txt" || { echo "a training log before 700 rounds"; exit 1; }
cp "$log" "$out/round-log.txt"

# The match record: one file for the finished match, which replays to its scores.
records=$(ls "$out/data/records/"*_seed-7.json 2>/dev/null | wc -l)
test "$records" -eq 1 || { echo "$records match records instead of one"; exit 1; }
"$(dirname "$riichi")/riichi-replay" "$out/data/records/"*_seed-7.json >"$out/replay.txt" ||
  { cat "$out/replay.txt"; echo "the match record does not replay"; exit 1; }

# The settings file: written, the exact size of the format, read and written again
# without a byte changed.
file="$out/data/playerInfo.dat"
test -f "$file" || { echo "no settings file"; exit 1; }
test "$(wc -c <"$file")" -eq 413 || { echo "settings file is $(wc -c <"$file") bytes"; exit 1; }
"$riichi" --settings-roundtrip "$out/roundtrip.dat" --data "$out/data" >"$out/records.txt"
cmp "$file" "$out/roundtrip.dat" || { echo "the settings file changed on a round trip"; exit 1; }
cat "$out/records.txt"
# Refused: a round trip with no file to write, and a settings path that is no file
# (a link to a device is never read).
if "$riichi" --settings-roundtrip "" --data "$out/data" 2>/dev/null; then
  echo "--settings-roundtrip \"\" was not refused"; exit 1
fi
mkdir -p "$out/zero" && ln -sf /dev/zero "$out/zero/playerInfo.dat"
if timeout 20 "$riichi" --settings-roundtrip "$out/zero.dat" --data "$out/zero" 2>"$out/zero.txt"; then
  echo "a device was read as the settings file"; exit 1
fi
grep -q 'not a regular file' "$out/zero.txt" || { cat "$out/zero.txt"; exit 1; }

# A second start: the settings are there (no first-launch panel) and the records kept.
"$xvfb" -a -s '-screen 0 1280x720x24' "$riichi" --screenshot "$out/restart.png" --frames 5 \
  --data "$out/data" >"$out/restart.txt" 2>/dev/null
if grep -q 'You sit at the bottom of the table' "$out/restart.txt"; then echo "first-launch panel after a restart"; exit 1; fi
"$riichi" --settings-roundtrip "$out/roundtrip2.dat" --data "$out/data" >"$out/records2.txt"
cmp "$out/records.txt" "$out/records2.txt" || { echo "records changed across a restart"; exit 1; }
cmp "$log" "$out/round-log.txt" || { echo "a start that played no round changed the round log"; exit 1; }
echo "match test ok"

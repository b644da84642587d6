#!/bin/sh
# The game's start without a display, and where its debug sentences go. SDL's
# windowless driver is refused unless asked for by name; asked for, it draws a picture
# (so the rest needs no X server): stderr holds only warnings, the debug log in the
# data folder every sentence, and --verbose puts them on stderr as well.
#   start_test.sh RIICHI OUT_DIR
set -u
riichi=$1 out=$2
rm -rf "$out" && mkdir -p "$out"
fail() { echo "$*"; exit 1; }

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$riichi" --screenshot "$out/none.png" \
  --frames 5 --data "$out/data" >/dev/null 2>"$out/none.err"
status=$?
[ "$status" -ne 0 ] || fail "started without a display (exit 0)"
grep -q '^riichi: no display to open a window on' "$out/none.err" ||
  fail "no message without a display: $(cat "$out/none.err")"
[ ! -e "$out/none.png" ] || fail "a picture was made without a display"

SDL_VIDEODRIVER=offscreen "$riichi" --screenshot "$out/quiet.png" --frames 5 \
  --data "$out/data" >/dev/null 2>"$out/quiet.err" || fail "the offscreen driver asked for was refused: $(cat "$out/quiet.err")"
test -s "$out/quiet.png" || fail "no picture with the offscreen driver"
grep -q 'first frame after' "$out/quiet.err" && fail "a debug sentence on stderr without --verbose"
grep -q 'first frame after' "$out/data/debuglog.txt" || fail "the debug log lacks the debug sentences"

SDL_VIDEODRIVER=offscreen "$riichi" --screenshot "$out/verbose.png" --frames 5 --verbose \
  --data "$out/data" >/dev/null 2>"$out/verbose.err" || fail "--verbose run failed"
grep -q '^riichi: first frame after' "$out/verbose.err" || fail "--verbose shows no debug sentence"
[ "$(grep -c 'first frame after' "$out/data/debuglog.txt")" -eq 2 ] ||
  fail "the debug log does not keep both runs"

# Every match is dealt from a fresh seed unless --seed names one; the debug log says which.
deal() {  # DATA [ARGS]
  d=$1; shift
  SDL_VIDEODRIVER=offscreen "$riichi" --table-view --screenshot "$out/deal.png" --frames 3 \
    --data "$d" "$@" >/dev/null 2>&1 || fail "the table view did not start"
  sed -n 's/.*match 1 dealt from seed \([0-9]*\)$/\1/p' "$d/debuglog.txt" | tail -1
}
first=$(deal "$out/deal1") second=$(deal "$out/deal2")
[ -n "$first" ] && [ -n "$second" ] || fail "no match seed in the debug log"
[ "$first" != "$second" ] || fail "two starts dealt from the same seed $first"
[ "$(deal "$out/deal3" --seed "$first")" = "$first" ] || fail "--seed $first dealt from another seed"
echo "start test ok"

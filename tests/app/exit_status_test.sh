#!/bin/sh
# The programs' exit status when their input cannot be read or their output cannot be
# written: never 0.
#   exit_status_test.sh RIICHI_SCORE RIICHI_SIM OUT_DIR
set -u
score=$1 sim=$2 out=$3
rm -rf "$out" && mkdir -p "$out" && : >"$out/a-file"
fail() { echo "$*"; exit 1; }

# expect STATUS TEXT COMMAND...: the command exits STATUS and its stderr holds TEXT.
expect() {
  want=$1 text=$2
  shift 2
  "$@" >/dev/null 2>"$out/err"
  got=$?
  [ "$got" -eq "$want" ] || fail "$* exited $got, not $want: $(cat "$out/err")"
  grep -q "$text" "$out/err" || fail "$*: no \"$text\" in: $(cat "$out/err")"
}

expect 2 'cannot read standard input: Is a directory' sh -c "exec \"$score\" --batch - <\"$out\""
expect 1 'results could not be written' sh -c "exec \"$score\" --json 'b1 b2 b3 c4 c5 c6 m7 m8 m9 we we dr dr *dr' >/dev/full"
expect 1 'logs of this run are incomplete' "$sim" --rounds 1 --out "$out/a-file/logs"
expect 1 'summary could not be written' sh -c "exec \"$sim\" --rounds 1 --out \"$out\" >/dev/full"
echo "exit status test ok"

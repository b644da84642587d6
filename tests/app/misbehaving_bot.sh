#!/bin/sh
# An mjai program that misbehaves in every way a seat can, one way per question: too
# late, an illegal reply, garbage, and then it exits. $1 is its seat.
n=0
while IFS= read -r line; do
  n=$((n + 1))
  case $n in
    1) sleep 0.3; echo '{"type":"none"}' ;;
    2) echo "{\"type\":\"kakan\",\"actor\":$1,\"pai\":\"E\",\"consumed\":[\"E\",\"E\",\"E\"]}" ;;
    3) echo 'this is no json' ;;
    *) exit 0 ;;
  esac
done

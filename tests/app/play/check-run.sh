#!/bin/sh
# Runs golf with the given arguments in a new data folder and passes when it printed each
# stroke's result up to the holing stroke, the final score and score card, no error line, and
# ended by itself before its frame limit. Usage: check-run.sh HOLED-LINE golf-binary [arguments...]
holed="$1"
shift
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out=$("$@" --data-dir "$data" 2>&1) || { printf '%s\n' "$out" | tail -20; exit 1; }
printf '%s\n' "$out" | grep 'golf: '
printf '%s\n' "$out" | grep -q "golf: stroke result: .*$holed" || exit 1
printf '%s\n' "$out" | grep -q '^\[Log\] golf: game finished: ' || exit 1
printf '%s\n' "$out" | grep -q '^\[Log\] golf: score card' || exit 1
if printf '%s\n' "$out" | grep -q '^\[Error\]'; then
    printf '%s\n' "$out" | grep '^\[Error\]'
    exit 1
fi
printf '%s\n' "$out" | grep -q '^\[Log\] golf: ran [0-9]* frames' || exit 1
# Ended by the game's end, not by the frame limit (the --frames given, else 100000).
limit=100000
previous=""
for argument in "$@"; do
    [ "$previous" = "--frames" ] && limit="$argument"
    previous="$argument"
done
! printf '%s\n' "$out" | grep -q "^\[Log\] golf: ran $limit frames"

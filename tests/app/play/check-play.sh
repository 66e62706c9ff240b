#!/bin/sh
# Runs golf with the given arguments and passes when it printed the expected number of ball
# stops and no error line. Usage: check-play.sh STOPS golf-binary [arguments...]
stops="$1"
shift
out=$("$@" 2>&1) || { printf '%s\n' "$out" | tail -20; exit 1; }
printf '%s\n' "$out" | grep 'golf: '
if printf '%s\n' "$out" | grep -q '^\[Error\]'; then
    printf '%s\n' "$out" | grep '^\[Error\]'
    exit 1
fi
test "$(printf '%s\n' "$out" | grep -c '^\[Log\] golf: ball stopped: lie ')" -eq "$stops"

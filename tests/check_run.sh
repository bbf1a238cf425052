#!/bin/sh
# check_run.sh WANT_STATUS TEXT COMMAND...: runs COMMAND, passes when it exits with
# WANT_STATUS and TEXT appears in what it printed (stdout or stderr).
want=$1
text=$2
shift 2
out=$("$@" 2>&1)
status=$?
if [ "$status" -ne "$want" ]; then
  printf 'exit status %s, wanted %s\n%s\n' "$status" "$want" "$out"
  exit 1
fi
case "$out" in
  *"$text"*) exit 0 ;;
esac
printf 'output lacks "%s":\n%s\n' "$text" "$out"
exit 1

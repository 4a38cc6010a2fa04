#!/bin/sh
# Runs a link made with --trace and keeps the files it names (every object and archive member
# the program took code from) in TRACE instead of the build's output: the third-party notices
# are gathered from it (packaging/notices.py).
#   link-trace.sh TRACE LINK-COMMAND...
trace=$1
shift
if "$@" >"$trace.part"; then
  mv "$trace.part" "$trace"
else
  status=$?
  cat "$trace.part"
  exit $status
fi

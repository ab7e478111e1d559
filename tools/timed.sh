#!/usr/bin/env bash
# Runs one step of `make test` and says how long it took, or that it failed and after how long:
#
#   tools/timed.sh NAME COMMAND...
set -uo pipefail
name=$1
shift
start=$SECONDS
"$@"
status=$?
if ((status == 0)); then
    echo "== $name: $((SECONDS - start)) s"
else
    echo "== $name FAILED (exit status $status) after $((SECONDS - start)) s" >&2
fi
exit $status

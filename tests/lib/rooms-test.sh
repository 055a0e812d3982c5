#!/usr/bin/env bash
# Every include of lib/<room>/ in a room's files names the room itself or a room its
# library links. The link (--no-undefined) catches calls; this catches a header-only
# use the wrong way.
# usage: rooms-test.sh <lib folder> <room>=<linked libraries, comma-separated> ...
set -euo pipefail
lib=$1
shift
status=0
for spec in "$@"; do
  room=${spec%%=*}
  allowed=" $room "
  IFS=',' read -ra linked <<< "${spec#*=}"
  for l in "${linked[@]}"; do
    case $l in qn_lib_*) allowed+="${l#qn_lib_} " ;; esac
  done
  wrong=$(grep -rHn '#include "lib/' "$lib/$room" --include='*.h' --include='*.cpp' |
    awk -v allowed="$allowed" 'match($0, /#include "lib\/[a-z]+\//) {
        used = substr($0, RSTART + 14, RLENGTH - 15)
        if (index(allowed, " " used " ") == 0) print "reaches lib/" used ": " $0 }')
  if [ -n "$wrong" ]; then
    echo "$wrong"
    status=1
  fi
done
[ $status -eq 0 ] && echo "every room includes only what it links"
exit $status

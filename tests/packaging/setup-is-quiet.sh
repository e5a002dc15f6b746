#!/usr/bin/env bash
# On a machine that has every package, the set-up must neither print anything nor call apt or
# sudo: a shop's computer without a network would otherwise wait on apt at every start.
# apt-get and sudo are replaced by stand-ins that only note that they were called.
set -uo pipefail
root=$1
stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
for tool in apt-get apt sudo; do
  printf '#!/bin/sh\necho "%s $*" >> "%s/called"\nexit 1\n' "$tool" "$stubs" > "$stubs/$tool"
  chmod +x "$stubs/$tool"
done
output=$(PATH="$stubs:$PATH" bash "$root/scripts/setup.sh" 2>&1)
status=$?
if [ -e "$stubs/called" ]; then
  echo "setup called: $(cat "$stubs/called")"
  exit 1
fi
if [ $status -ne 0 ] || [ -n "$output" ]; then
  echo "setup exited with $status and printed: $output"
  exit 1
fi

#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them all (or those matching $1).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" bench
for b in "$root"/build/bench/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  QT_QPA_PLATFORM=offscreen "$b" --benchmark_filter="${1:-.}"
done

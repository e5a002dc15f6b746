#!/usr/bin/env bash
# Configures and builds one flavour of Varnhold: "release" (the program) or "test" (sanitizers).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}
case "$flavour" in
  release) dir="$root/build/release"; opts=(-DCMAKE_BUILD_TYPE=Release -DVARNHOLD_SANITIZE=OFF -DVARNHOLD_TESTS=OFF -DVARNHOLD_BENCHMARKS=OFF) ;;
  test)    dir="$root/build/test";    opts=(-DCMAKE_BUILD_TYPE=Debug -DVARNHOLD_SANITIZE=ON -DVARNHOLD_BENCHMARKS=OFF) ;;
  bench)   dir="$root/build/bench";   opts=(-DCMAKE_BUILD_TYPE=Release -DVARNHOLD_SANITIZE=OFF -DVARNHOLD_TESTS=OFF) ;;
  *) echo "usage: $0 [release|test|bench]" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$dir" -G Ninja "${opts[@]}" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"

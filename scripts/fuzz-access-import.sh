#!/usr/bin/env bash
# Runs mutated copies of the old-store fixtures through `varnhold --import-access` and checks
# that every one ends as an import or as a refusal: exit code 0 with a store, or 1 with a
# reason and no store, never a crash, a hang or a file left behind.
#
#   fuzz-access-import.sh PROGRAM [COUNT] [SEED]
#
# PROGRAM is a built varnhold; COUNT mutated files (3000 unless given) are made from the
# fixtures in tests/data/legacy with 1 to 16 random bytes changed, or a random stretch cut
# off, by a generator seeded with SEED (1 unless given), so a run can be repeated. Files that
# break the rule are kept in a folder named at the end; the exit code is 1 when there are any.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "$1")
count=${2:-3000}
seed=${3:-1}
work=$(mktemp -d)
kept=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

mapfile -t fixtures < <(ls "$root"/tests/data/legacy/*.mdb)

imported=0 refused=0 broken=0 faults=0
declare -A reasons
for ((i = 1; i <= count; i++)); do
  fixture=${fixtures[$(((i + seed) % ${#fixtures[@]}))]}
  python3 - "$fixture" "$work/data1.mdb" "$((seed * 1000003 + i))" <<'PY'
import random, sys
source, target, seed = sys.argv[1], sys.argv[2], int(sys.argv[3])
rng = random.Random(seed)
data = bytearray(open(source, "rb").read())
if rng.random() < 0.1:
    # A file cut short, at a page boundary or anywhere.
    cut = rng.randrange(len(data))
    data = data[: cut - cut % 4096] if rng.random() < 0.5 else data[:cut]
else:
    for _ in range(rng.randint(1, 16)):
        # Most changes land in the first pages, where the catalogue and definitions live.
        limit = len(data) if rng.random() < 0.3 else min(len(data), 40 * 4096)
        at = rng.randrange(limit)
        data[at] = rng.choice([0, 0xFF, rng.randrange(256), data[at] ^ (1 << rng.randrange(8))])
open(target, "wb").write(bytes(data))
PY
  run="$work/run"
  rm -rf "$run" && mkdir "$run"
  timeout 120 "$program" --import-access "$work/data1.mdb" --run-dir "$run" \
    >"$work/out" 2>"$work/err"
  code=$?
  files=$(ls -A "$run")
  fault=
  case $code in
    0) [ "$files" = data1.db ] || fault="imported, but the run directory holds: $files"
       imported=$((imported + 1)) ;;
    1) [ -z "$files" ] || fault="refused, but left: $files"
       reason=$(head -n 1 "$work/err")
       [[ $reason == 错误：* ]] || fault="refused without a reason: $reason"
       reasons[$reason]=$((${reasons[$reason]:-0} + 1))
       refused=$((refused + 1))
       [ "$reason" = "错误：文件已损坏，无法导入。" ] && broken=$((broken + 1)) ;;
    *) fault="exit code $code" ;;
  esac
  if [ -n "$fault" ]; then
    faults=$((faults + 1))
    cp "$work/data1.mdb" "$kept/fault-$i.mdb"
    echo "file $i (from $(basename "$fixture")): $fault" >&2
  fi
done

echo "mutated files: $count (seed $seed)"
echo "imported: $imported"
echo "refused: $refused, of which the reader crashed, hung or sent noise: $broken"
for reason in "${!reasons[@]}"; do echo "  ${reasons[$reason]} × $reason"; done | sort -rn
echo "faults (crash, hang, wrong exit code or files left): $faults"
if [ "$faults" -gt 0 ]; then
  echo "the files that broke the rule are in $kept"
  exit 1
fi
rm -rf "$kept"

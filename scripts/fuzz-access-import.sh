#!/usr/bin/env bash
# Runs mutated copies of the old-store fixtures through `varnhold --import-access` and checks
# that every one ends as an import or as a refusal: exit code 0 with a store, or 1 with a
# reason and no store, never a crash, a hang or a file left behind.
#
#   fuzz-access-import.sh PROGRAM [COUNT] [SEED]
#
# PROGRAM is a built varnhold; COUNT mutated files (3000 unless given) are made from the
# fixtures in tests/data/legacy with 1 to 16 random bytes changed, or cut short, by a
# generator seeded with SEED (1 unless given), so a run can be repeated. Files that break the
# rule are kept in a folder named at the end; the exit code is 1 when there are any.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "$1")
count=${2:-3000}
seed=${3:-1}
work=$(mktemp -d)
kept=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
# The system's own interpreter: a version manager's shim costs seconds at every start.
python=$(command -v /usr/bin/python3 || command -v python3)
batch=100

# Writes the mutated files FIRST..LAST as DIR/<n>.mdb, each named by its number so that a
# fault can be made again alone.
mutate() {
  "$python" - "$1" "$2" "$3" "$seed" "$root"/tests/data/legacy/*.mdb <<'PY'
import random, sys
folder, first, last, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
fixtures = [open(path, "rb").read() for path in sys.argv[5:]]
for n in range(first, last + 1):
    rng = random.Random(seed * 1000003 + n)
    data = bytearray(fixtures[n % len(fixtures)])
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
    open(f"{folder}/{n}.mdb", "wb").write(bytes(data))
PY
}

imported=0 refused=0 broken=0 faults=0
declare -A reasons
for ((first = 1; first <= count; first += batch)); do
  last=$((first + batch - 1 < count ? first + batch - 1 : count))
  rm -f "$work"/*.mdb
  mutate "$work" "$first" "$last" || { echo "cannot make the mutated files" >&2; exit 2; }
  for ((i = first; i <= last; i++)); do
    run="$work/run"
    rm -rf "$run" && mkdir "$run"
    timeout 120 "$program" --import-access "$work/$i.mdb" --run-dir "$run" \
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
         # The reasons without the names of tables and fields and the counts in them.
         reasons[$(sed -E 's/“[^”]*”/“…”/g; s/[0-9]+/N/g' <<<"$reason")]+=x
         refused=$((refused + 1))
         [ "$reason" = "错误：文件已损坏，无法导入。" ] && broken=$((broken + 1)) ;;
      *) fault="exit code $code" ;;
    esac
    if [ -n "$fault" ]; then
      faults=$((faults + 1))
      cp "$work/$i.mdb" "$kept/fault-$i.mdb"
      echo "file $i: $fault" >&2
    fi
  done
  echo "$last of $count done: $imported imported, $refused refused, $faults faults" >&2
done

echo "mutated files: $count (seed $seed)"
echo "imported: $imported"
echo "refused: $refused, of which the reader crashed, hung or sent noise: $broken"
for reason in "${!reasons[@]}"; do echo "  ${#reasons[$reason]} × $reason"; done | sort -rn
echo "faults (crash, hang, wrong exit code or files left): $faults"
if [ "$faults" -gt 0 ]; then
  echo "the files that broke the rule are in $kept"
  exit 1
fi
rm -rf "$kept"

#!/usr/bin/env bash
# Checks the layers of the code base: every #include "<folder>/..." in src/<folder> and
# tests/<folder> must name a folder that the folder's layer may use, only the store speaks to
# the database engine, and no page looks up a control by name (findChild) in src/. Fails with
# one line per fault.
#
#   check-includes.sh ROOT RULE...    RULE: <folder>=<folder>,<folder>,... (the build's layers)
set -uo pipefail
root=$1
shift

declare -A may_use
for rule in "$@"; do
    may_use[${rule%%=*}]=",${rule#*=},"
done
# The test support holds fixtures for the store and below, and the main() with which the test
# programs that import Access files serve as their reader.
may_use[support]="${may_use[store]}access,support,"
# The packaging tests try the installed program as a whole.
may_use[packaging]="${may_use[ui]}packaging,"

faults=0
fault() {
    echo "$1"
    faults=$((faults + 1))
}

# check_file FILE FOLDER EXTRA: FOLDER's rule applies; EXTRA folders are allowed besides.
check_file() {
    local file=$1 folder=$2 extra=$3 allowed
    allowed="${may_use[$folder]}${extra}"
    while IFS=: read -r line include; do
        local target=${include#*\"}
        target=${target%%\"*}
        [[ $target == */* ]] || continue  # beside the file itself
        local used=${target%%/*}
        if [[ -z ${may_use[$used]+x} ]]; then
            fault "${file#"$root"/}:$line: includes $target, which is in no layer"
        elif [[ $allowed != *",$used,"* ]]; then
            local names=${allowed#,}
            names=${names%,}
            fault "${file#"$root"/}:$line: includes $target, but $folder may use only ${names//,/, }"
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file")
}

for dir in "$root"/src/*/ "$root"/tests/*/; do
    folder=$(basename "$dir")
    [[ $folder == data ]] && continue
    if [[ -z ${may_use[$folder]+x} ]]; then
        fault "${dir#"$root"/}: a folder of no layer"
        continue
    fi
    extra=""
    [[ $dir == "$root"/tests/* ]] && extra="support,"
    while IFS= read -r -d '' file; do
        check_file "$file" "$folder" "$extra"
    done < <(find "$dir" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
done

# Everything else reaches the data through the store's tables.
while IFS=: read -r file line _; do
    fault "${file#"$root"/}:$line: speaks to the database engine; use the store's tables"
done < <(grep -rn '#[[:space:]]*include[[:space:]]*<sqlite3.h>' "$root/src" \
    --include='*.h' --include='*.cpp' | grep -v "^$root/src/store/")

# A control found by its name is a typo away from a crash; pages keep their controls.
while IFS=: read -r file line _; do
    fault "${file#"$root"/}:$line: looks a control up by name; keep it as a member instead"
done < <(grep -rn 'findChild' "$root/src" --include='*.h' --include='*.cpp')

if ((faults > 0)); then
    echo "$faults fault(s) in the layers"
    exit 1
fi
echo "layers hold"

#!/usr/bin/env bash
# Whole-process timing of mxa4500-report against `cat` writing the same records to a file,
# with hyperfine (installed through apt when missing): a report of 64 KB of AI records, of
# one AI record, and of 64 KB of the smallest records (StartEntity, 7 bytes: the most
# records, and so the most printer calls, per byte). CTest never runs it.
#
# A fair comparison: both sides start from nothing and write a new file in the same folder.
# The report appends to report.txt; cat's standard output goes to cat.txt through
# hyperfine's --output=FILE (hyperfine creates the file for each run). Both files are
# removed before each run. Each case prints the two medians and their ratio.
#
#   bench/report_vs_cat.sh [REPORT-PROGRAM]
#
# REPORT-PROGRAM defaults to the Release build's build/rel/src/report/mxa4500-report, made by
#   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DMXA_TESTS=OFF
#   cmake --build build/rel --target mxa4500-report -j3
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

report=$(realpath "${1:-build/rel/src/report/mxa4500-report}")
[[ -x $report ]] || { echo "report_vs_cat.sh: no program at $report; build it first" >&2; exit 2; }
source scripts/packages.sh
ensure_packages report_vs_cat.sh hyperfine jq

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# One record of each kind: an AI record with a tag and modes, a start entity.
{ printf 'AI_01'; head -c 64 /dev/zero; } >ai1.bin
printf '\x0c\x00\x80\x02\x00\x00\x80' >se1.bin
# n copies of a record, then cut to whole records within 64 KB.
repeat() {
    local one=$1 out=$2 size
    size=$(stat -c %s "$one")
    cp "$one" "$out"
    while (($(stat -c %s "$out") < 65536)); do cat "$out" "$out" >"$out.tmp" && mv "$out.tmp" "$out"; done
    truncate -s $((65536 / size * size)) "$out"
}
repeat ai1.bin ai64k.bin
repeat se1.bin se64k.bin

# compare NAME KIND RECORDS RUNS: the report and cat of one records file.
compare() {
    local name=$1 kind=$2 records=$3 runs=$4
    hyperfine -N --warmup 5 --runs "$runs" --output="$work/cat.txt" \
        --prepare "rm -f $work/report.txt $work/cat.txt" --export-json "$work/result.json" \
        -n "report $name" "$report $kind $work/$records $work/report.txt" \
        -n "cat $name" "cat $work/$records"
    jq -r '.results as $r
        | "median: \($r[0].command) \($r[0].median * 1000 | . * 100 | round / 100) ms, \($r[1].command) \($r[1].median * 1000 | . * 100 | round / 100) ms, ratio \($r[0].median / $r[1].median | . * 100 | round / 100)"' \
        "$work/result.json"
}
compare "AI, 64 KB" AI ai64k.bin 100
compare "AI, one record" AI ai1.bin 100
compare "StartEntity, 64 KB" StartEntity se64k.bin 100

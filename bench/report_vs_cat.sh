#!/usr/bin/env bash
# Whole-process timing of mxa4500-report against `cat` of the same records file, with
# hyperfine (installed through apt when missing): a report of 64 KB of AI records, of one AI
# record, and of 64 KB of the smallest records (StartEntity, 7 bytes: one flush per record
# makes them the costliest per byte). Not part of CTest.
#
#   bench/report_vs_cat.sh [REPORT-PROGRAM]
#
# REPORT-PROGRAM defaults to the Release build's build/rel/src/report/mxa4500-report, made by
#   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build/rel --target mxa4500-report
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

report=$(realpath "${1:-build/rel/src/report/mxa4500-report}")
[[ -x $report ]] || { echo "report_vs_cat.sh: no program at $report; build it first" >&2; exit 2; }
source scripts/packages.sh
ensure_packages report_vs_cat.sh hyperfine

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

# Each run appends to a fresh report, in the working folder with its error log.
hyperfine -N --warmup 5 --runs 100 --prepare "rm -f $work/report.txt" \
    -n "report AI, 64 KB" "$report AI $work/ai64k.bin $work/report.txt" \
    -n "cat AI, 64 KB" "cat $work/ai64k.bin"
hyperfine -N --warmup 5 --runs 100 --prepare "rm -f $work/report.txt" \
    -n "report AI, one record" "$report AI $work/ai1.bin $work/report.txt" \
    -n "cat AI, one record" "cat $work/ai1.bin"
hyperfine -N --warmup 5 --runs 50 --prepare "rm -f $work/report.txt" \
    -n "report StartEntity, 64 KB" "$report StartEntity $work/se64k.bin $work/report.txt" \
    -n "cat StartEntity, 64 KB" "cat $work/se64k.bin"

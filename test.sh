#!/usr/bin/env bash
# Builds everything with AddressSanitizer + UndefinedBehaviorSanitizer in build/test and
# runs every test with CTest. --fuzz also builds the libFuzzer targets with clang in
# build/fuzz and runs each one for a bounded time on its corpus. MXA_BUILD_ROOT moves
# both (default: build).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

usage() {
    cat <<'EOF'
usage: ./test.sh [--fuzz] [--fuzz-seconds N] [-- <ctest arguments>]
  --fuzz            also build and run the libFuzzer targets (clang), N seconds each
  --fuzz-seconds N  time per fuzz target (default 60, or $MXA_FUZZ_SECONDS)
  -- ARGS           passed to ctest, e.g. ./test.sh -- -L unit   or   -- -R wire_
environment: MXA_JOBS (parallel jobs, default: core count), MXA_BUILD_ROOT (default build),
             ASAN_OPTIONS, LSAN_OPTIONS,
             UBSAN_OPTIONS (added after the defaults, so they win)
EOF
}

fuzz=0
fuzz_seconds=${MXA_FUZZ_SECONDS:-60}
ctest_args=()
while (($#)); do
    case $1 in
        --fuzz) fuzz=1 ;;
        --fuzz-seconds) shift; fuzz_seconds=${1:?--fuzz-seconds needs a number} ;;
        -h | --help) usage; exit 0 ;;
        --) shift; ctest_args=("$@"); break ;;
        *) echo "test.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
    esac
    shift
done
[[ $fuzz_seconds =~ ^[0-9]+$ ]] || { echo "test.sh: --fuzz-seconds wants whole seconds" >&2; exit 2; }

# --- packages ---------------------------------------------------------------------------
source scripts/packages.sh
packages=("${mxa_packages[@]}")
((fuzz)) && packages+=(clang libclang-rt-14-dev llvm)
ensure_packages test.sh "${packages[@]}"

jobs=${MXA_JOBS:-$(nproc)}
test_dir=${MXA_BUILD_ROOT:-build}/test
# Absolute: the targets that write files run in the temporary folder.
fuzz_dir=$(realpath -m "${MXA_BUILD_ROOT:-build}/fuzz")

# --- sanitizer settings (tests/CMakeLists.txt gives CTest the same defaults) -------------
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

# --- unit, end-to-end and corpus replay tests --------------------------------------------
echo "== configure $test_dir (Debug, ASan + UBSan)"
cmake -S . -B "$test_dir" -G Ninja \
    -DCMAKE_CXX_COMPILER="${CXX:-g++}" \
    -DCMAKE_BUILD_TYPE=Debug \
    -DMXA_SANITIZE=ON -DMXA_TESTS=ON -DMXA_BENCH=ON -DMXA_FUZZ=OFF
echo "== build"
cmake --build "$test_dir" -j "$jobs"
echo "== ctest"
# --timeout covers tests without their own TIMEOUT (mxa_test gives 120 s).
ctest --test-dir "$test_dir" --output-on-failure --no-tests=error \
    -j "$jobs" --timeout 300 "${ctest_args[@]}"

((fuzz)) || exit 0

# --- libFuzzer runs -----------------------------------------------------------------------
echo "== configure $fuzz_dir (clang, libFuzzer + ASan + UBSan)"
cmake -S . -B "$fuzz_dir" -G Ninja \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMXA_FUZZ=ON -DMXA_SANITIZE=OFF -DMXA_TESTS=ON -DMXA_BENCH=OFF
cmake --build "$fuzz_dir" -j "$jobs" --target fuzzers

manifest=$fuzz_dir/fuzz/targets.txt
[[ -s $manifest ]] || { echo "test.sh: no fuzz targets in $manifest" >&2; exit 1; }
mkdir -p "$fuzz_dir/artifacts" "$fuzz_dir/logs"
failed=()
while IFS=$'\t' read -r name binary seeds; do
    # New inputs go to <fuzz build>/corpus/<name>; the seed corpus in tests/ stays as it is.
    work=$fuzz_dir/corpus/$name
    log=$fuzz_dir/logs/$name.log
    mkdir -p "$work"
    rm -f "$fuzz_dir/artifacts/$name"-*
    echo "== fuzz $name for ${fuzz_seconds}s"
    if timeout --kill-after=10 $((fuzz_seconds + 120)) "$binary" \
        -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$fuzz_dir/artifacts/$name-" "$work" "$seeds" </dev/null >"$log" 2>&1; then
        grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units)' "$log" | sed "s/^/   /" || true
    else
        echo "   FAILED (exit $?), log: $log" >&2
        tail -n 60 "$log" >&2
        for input in "$fuzz_dir/artifacts/$name"-*; do
            if [[ -e $input ]]; then echo "   input that failed: $input" >&2; fi
        done
        failed+=("$name")
    fi
done <"$manifest"

if ((${#failed[@]})); then
    echo "fuzz targets failed: ${failed[*]}" >&2
    exit 1
fi
echo "fuzz: all targets ran ${fuzz_seconds}s without a finding"

#!/usr/bin/env bash
# Builds the tool in Release (build/release) and starts it together with the simulated
# device: mxa4500-sim serves a pseudo-terminal, linked as <tmp>/mxa4500-sim-tty, which
# the tool lists among its ports (MXA4500_PORTS), and answers on 127.0.0.2:40000,
# announcing itself to 127.0.0.1:12000 for the Ethernet link.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

usage() {
    cat <<'EOF'
usage: ./run.sh [--no-sim] [--build-only] [-- <tool arguments>]
  --no-sim      start the tool alone (for a real device)
  --build-only  install what is missing and build, start nothing
environment: MXA4500_PORTS  extra port paths the tool lists, colon-separated
             MXA_JOBS       parallel build jobs (default: core count)
EOF
}

sim=1
build_only=0
tool_args=()
while (($#)); do
    case $1 in
        --no-sim) sim=0 ;;
        --build-only) build_only=1 ;;
        -h | --help) usage; exit 0 ;;
        --) shift; tool_args=("$@"); break ;;
        *) echo "run.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
    esac
    shift
done

# The tool is a desktop program: say so before spending minutes on a build.
if ((!build_only)) && [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
    cat >&2 <<'EOF'
run.sh: no display (DISPLAY and WAYLAND_DISPLAY are unset); mxa4500-setup needs one.
  Start it from a desktop session, or over ssh -X, or on a headless machine with
  xvfb-run -a ./run.sh   (apt-get install xvfb).
  ./run.sh --build-only builds without starting; ./test.sh needs no display.
EOF
    exit 1
fi

# --- packages ---------------------------------------------------------------------------
source scripts/packages.sh
packages=("${mxa_packages[@]}")
ensure_packages run.sh "${packages[@]}"

# --- build ------------------------------------------------------------------------------
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DMXA_TESTS=OFF -DMXA_BENCH=OFF -DMXA_SANITIZE=OFF -DMXA_FUZZ=OFF
cmake --build "$build" -j "${MXA_JOBS:-$(nproc)}"

tool=$build/src/app/mxa4500-setup
simulator=$build/sim/mxa4500-sim
[[ -x $tool ]] || { echo "run.sh: $tool was not built" >&2; exit 1; }
((build_only)) && { echo "built $tool"; exit 0; }

if ((!sim)); then
    exec "$tool" "${tool_args[@]}"
fi

# --- simulator ----------------------------------------------------------------------------
[[ -x $simulator ]] || { echo "run.sh: $simulator was not built (use --no-sim for the tool alone)" >&2; exit 1; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/mxa4500.XXXXXX")
link=$tmp/mxa4500-sim-tty
sim_pid=
cleanup() {
    if [[ -n $sim_pid ]] && kill -0 "$sim_pid" 2>/dev/null; then
        kill "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

"$simulator" --link "$link" --udp 127.0.0.2:40000 --quiet &
sim_pid=$!

# Up to 10 s for the simulator to open its pseudo-terminal.
for ((i = 0; i < 100; i++)); do
    [[ -e $link ]] && break
    kill -0 "$sim_pid" 2>/dev/null || { echo "run.sh: the simulator exited before it was ready" >&2; exit 1; }
    sleep 0.1
done
[[ -e $link ]] || { echo "run.sh: no $link after 10 s" >&2; exit 1; }
echo "simulated MXA4500 on $link and on 127.0.0.2 (Ethernet)"

status=0
MXA4500_PORTS="$link${MXA4500_PORTS:+:$MXA4500_PORTS}" "$tool" "${tool_args[@]}" || status=$?
exit "$status"

# Sourced by run.sh and test.sh: the Debian packages the project needs, and the install
# of whichever of them are missing.

mxa_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-serialport-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libqt6gui6 libxkbcommon-x11-0 libxcb-cursor0 fonts-wqy-microhei
    locales
)

# ensure_packages <caller> <package>...: installs the packages that are not installed yet.
ensure_packages() {
    local caller=$1 missing=() p
    shift
    for p in "$@"; do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null) == installed ]] || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    echo "== installing ${missing[*]}"
    local sudo=()
    if ((EUID != 0)); then
        command -v sudo >/dev/null || { echo "$caller: need root (or sudo) to install: ${missing[*]}" >&2; exit 1; }
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Shared set-up for ./run and ./check: source it, then call qiro_setup and
# qiro_build. Everything it prints goes to standard error, so that ./run
# leaves standard output to the calculator.

QIRO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QIRO_PACKAGES=(cmake g++ clang lld clang-format clang-tidy libclang-rt-14-dev libmpfr-dev libgmp-dev libgtest-dev libreadline-dev libncurses-dev python3 python3-mpmath)

qiro_say() {
    printf '%s\n' "$*" >&2
}

qiro_missing_packages() {
    local pkg missing=()
    for pkg in "${QIRO_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${db:Status-Status}\n' "$pkg" 2>/dev/null | grep -qx installed; then
            missing+=("$pkg")
        fi
    done
    echo "${missing[*]}"
}

# Install whatever Debian packages are missing, or say how to when not root.
qiro_setup() {
    local missing log
    missing=$(qiro_missing_packages)
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        qiro_say "Missing Debian packages. Install them with:"
        qiro_say "  sudo apt-get install -y $missing"
        exit 1
    fi
    log=$(mktemp /tmp/qiro-apt.XXXXXX.log)
    qiro_say "Installing $missing (log: $log)"
    # shellcheck disable=SC2086  # the list is meant to split into names
    if ! { apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $missing; } >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        qiro_say "Package installation failed; see $log"
        exit 1
    fi
    missing=$(qiro_missing_packages)
    if [ -n "$missing" ]; then
        qiro_say "Still missing after installation: $missing"
        exit 1
    fi
}

# qiro_build DIR [cmake options...]: configure DIR on first use (Release),
# apply the options, and run the incremental build. The output goes to
# DIR/build.log and is shown only when something fails.
qiro_build() {
    local dir=$1
    shift
    mkdir -p "$dir"
    local log="$dir/build.log"
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        # The first build of a tree takes about half a minute; say so, so
        # that a first ./run does not look hung.
        qiro_say "Building ${dir#"$QIRO_ROOT"/} for the first time (about half a minute; log in ${log#"$QIRO_ROOT"/})..."
    fi
    if [ ! -f "$dir/CMakeCache.txt" ] || [ $# -gt 0 ]; then
        if ! cmake -S "$QIRO_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE="${QIRO_BUILD_TYPE:-Release}" "$@" >"$log" 2>&1; then
            cat "$log" >&2
            qiro_say "Configuring $dir failed."
            exit 1
        fi
    fi
    if ! cmake --build "$dir" -j"$(nproc)" >>"$log" 2>&1; then
        cat "$log" >&2
        qiro_say "Building $dir failed."
        exit 1
    fi
}

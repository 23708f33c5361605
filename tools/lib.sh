# Shared by the scripts in tools/ and .ci/run; sourced, not run.

CORVANE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# What the program needs to build and run.
CORVANE_RUN_PACKAGES=(g++ cmake make libsfml-dev libglu1-mesa-dev fonts-dejavu-extra)
# What the tests need on top: their frameworks, a virtual display, real
# input, screenshots, OCR of the panel and the close-request helper.
CORVANE_TEST_PACKAGES=("${CORVANE_RUN_PACKAGES[@]}" libgtest-dev libbenchmark-dev xvfb xdotool imagemagick tesseract-ocr python3
    libx11-dev)

log() { printf '%s\n' "$*" >&2; }

# Installs those of the given Debian packages that are not installed yet.
ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        if ! dpkg -s "$pkg" 2>/dev/null | grep -q '^Status: install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ "${#missing[@]}" -eq 0 ] && return 0
    log "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -q >&2
    "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
}

# Configures and builds into the given folder; further arguments go to cmake.
build_into() {
    local dir="$1"
    shift
    cmake -S "$CORVANE_ROOT" -B "$dir" "$@" >&2
    cmake --build "$dir" -j "$(nproc)" >&2
}

# Starts an Xvfb on a free display number, exports DISPLAY and stops the
# server when the calling script exits.
CORVANE_XVFB_PID=""
start_xvfb() {
    local fdfile
    fdfile="$(mktemp)"
    Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$fdfile" >/dev/null 2>&1 &
    CORVANE_XVFB_PID=$!
    trap stop_xvfb EXIT
    local tries=0
    while [ ! -s "$fdfile" ]; do
        if ! kill -0 "$CORVANE_XVFB_PID" 2>/dev/null || [ "$tries" -ge 100 ]; then
            log "Xvfb did not start"
            rm -f "$fdfile"
            return 1
        fi
        sleep 0.1
        tries=$((tries + 1))
    done
    export DISPLAY=":$(head -n1 "$fdfile")"
    rm -f "$fdfile"
}

stop_xvfb() {
    if [ -n "$CORVANE_XVFB_PID" ]; then
        kill "$CORVANE_XVFB_PID" 2>/dev/null || true
        wait "$CORVANE_XVFB_PID" 2>/dev/null || true
        CORVANE_XVFB_PID=""
    fi
}

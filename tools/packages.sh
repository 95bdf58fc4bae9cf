# shellcheck shell=sh disable=SC2034 # the package lists are for the sourcing script
# Installs whichever of the given Debian packages are missing; sourced by ./run, ./test and
# bench/run.
ensure_packages() {
    missing=
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing="$missing $package"
    done
    [ -z "$missing" ] && return 0
    echo "installing:$missing"
    sudo=
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "installing these needs root: run this again as root, or install sudo" >&2
            return 1
        fi
        sudo=sudo
    fi
    # Two of the project's scripts installing at once take turns, and apt waits for any other
    # user of its lock rather than failing at once.
    # shellcheck disable=SC2086 # one word per package
    $sudo flock /var/lib/apt/treelist-packages.lock sh -c '
        apt-get update -qq -o DPkg::Lock::Timeout=600 &&
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=600 "$@"
    ' sh $missing
}

# What building the program needs: the compiler, CMake and Ninja, Qt 6 Widgets.
build_packages="cmake g++ ninja-build qt6-base-dev"
# What building the tests needs besides: bench/run's preset configures them too.
test_build_packages="libgtest-dev librapidcheck-dev"
# What the program needs at run time besides the libraries it links: the window's font
# (Tahoma), Qt's own texts in the user's language, and Qt's Wayland plugin for a Wayland
# session.
run_packages="fonts-wine qt6-translations-l10n qt6-wayland"

# What ./test needs besides the program's build and run-time packages: the test suite's
# libraries, the servers and tools the tests drive the program with, the package and source
# checks, and clang with its sanitizer and fuzzer runtimes.
test_packages="$test_build_packages git xvfb xdotool x11-utils openbox wmctrl weston valgrind
    clang libclang-rt-dev dpkg-dev build-essential debhelper lintian file desktop-file-utils
    appstream clang-format clang-tidy shellcheck xclip at-spi2-core dbus-daemon dbus-bin"

# Builds and tests run on every core the machine has.
CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}
export CMAKE_BUILD_PARALLEL_LEVEL CTEST_PARALLEL_LEVEL

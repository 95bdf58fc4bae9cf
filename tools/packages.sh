# Installs whichever of the given Debian packages are missing; sourced by ./run and ./test.
ensure_packages() {
    missing=
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing="$missing $package"
    done
    [ -z "$missing" ] && return 0
    echo "installing:$missing"
    sudo=
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -qq
    # shellcheck disable=SC2086 # one word per package
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
}

# What building the program needs: the compiler, CMake, Qt 6 Widgets and the window's font.
build_packages="cmake g++ make qt6-base-dev fonts-wine"

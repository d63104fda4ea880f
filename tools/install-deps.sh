#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test, package and run, only the missing ones.
# The last line is for the Debian package: dpkg-shlibdeps and file find its dependencies, and its
# test checks the menu entry and the icon and installs it into a scratch root.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config clang-format
    libgmp-dev libfmt-dev rapidjson-dev uuid-dev
    libsqlite3-dev libcurl4-openssl-dev libssl-dev libtomlplusplus-dev libcli11-dev libcpp-httplib-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang-16 libclang-rt-16-dev  # the sanitizer build: clang with its sanitizers and libFuzzer
    qt6-base-dev qt6-svg-dev qt6-translations-l10n qt6-wayland libgl-dev libxcb1-dev fonts-wqy-microhei
    dpkg-dev file fakeroot desktop-file-utils libxml2-utils
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
((${#missing[@]})) || exit 0

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
    sudo=(sudo)
fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"

#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts the game. Standard output is the
# game's alone: the installer's and the build's messages go to standard error.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh >&2
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" >&2
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then exec build/release/idle-rpg "$@"; fi
echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): starting the game headless." >&2
exec build/release/idle-rpg --headless "$@"

#!/usr/bin/env bash
# Installs what is missing, builds the release build and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then exec build/release/idle-rpg "$@"; fi
echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): starting the game headless." >&2
exec build/release/idle-rpg --headless "$@"

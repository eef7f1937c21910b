#!/usr/bin/env bash
# Sets up, builds and runs the game from the source tree.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec ./build/game/hexflip "$@"

#!/usr/bin/env bash
# Sets up, builds and runs the game from the source tree.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
# A build folder that Make built, before the presets chose Ninja, is
# configured afresh: CMake refuses to change a folder's generator.
if grep -qsx 'CMAKE_GENERATOR:INTERNAL=Unix Makefiles' build/game/CMakeCache.txt; then
  rm -rf build/game/CMakeCache.txt build/game/CMakeFiles
fi
cmake --preset release
cmake --build --preset release -j "$(nproc)"
exec ./build/game/hexflip "$@"

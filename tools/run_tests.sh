#!/usr/bin/env bash
# Sets up, builds (with AddressSanitizer and UndefinedBehaviorSanitizer) and
# runs every test, headless: no display and no sound card needed.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
bash tools/check_format.sh
# A build folder that Make built, before the presets chose Ninja, is
# configured afresh: CMake refuses to change a folder's generator.
if grep -qsx 'CMAKE_GENERATOR:INTERNAL=Unix Makefiles' build/test/CMakeCache.txt; then
  rm -rf build/test/CMakeCache.txt build/test/CMakeFiles
fi
cmake --preset tests
cmake --build --preset tests -j "$(nproc)"
ctest --preset tests -j "$(nproc)"

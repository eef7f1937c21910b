#!/usr/bin/env bash
# Sets up, builds (with AddressSanitizer and UndefinedBehaviorSanitizer) and
# runs every test, headless: no display and no sound card needed.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
bash tools/check_format.sh
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DHEXFLIP_SANITIZE=ON -DHEXFLIP_WERROR=ON \
  -DHEXFLIP_BENCHMARKS=ON
cmake --build build/test -j "$(nproc)"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build/test --output-on-failure -j "$(nproc)"

#!/usr/bin/env bash
# Sets up, builds (with AddressSanitizer and UndefinedBehaviorSanitizer) and
# runs every test, headless: no display and no sound card needed.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
bash tools/check_format.sh
cmake --preset tests
cmake --build --preset tests -j "$(nproc)"
ctest --preset tests -j "$(nproc)"

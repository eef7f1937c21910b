#!/usr/bin/env bash
# Sets up, builds and runs the game from the source tree.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
cmake -S . -B build/game -DCMAKE_BUILD_TYPE=Release -DHEXFLIP_TESTS=OFF -DHEXFLIP_BENCHMARKS=OFF
cmake --build build/game -j "$(nproc)"
exec ./build/game/hexflip

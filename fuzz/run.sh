#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time,
# seeded with the game's own files, small crafted ones and the hostile files
# the tests keep. What a run finds (a crash, a memory bomb, a slow input) is
# saved in build/fuzz/findings/<target>/: mend it, then keep the file under
# tests/data/hostile/ so that the ordinary tests load it.
#
# usage: bash fuzz/run.sh [seconds per target, default 60] [target...]
#        targets: image, sound, music (default all three)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(image sound music)

bash tools/setup.sh --fuzz
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHEXFLIP_FUZZ=ON \
  -DHEXFLIP_TESTS=OFF -DHEXFLIP_BENCHMARKS=OFF >/dev/null
cmake --build build/fuzz -j 2 --target "${targets[@]/#/fuzz_}"
python3 fuzz/make_seeds.py build/fuzz/seeds

# A single allocation past these is a memory bomb: a picture is at most
# 4096 by 4096 (64 MiB), an effect a few MiB.
declare -A malloc_limit=([image]=100 [sound]=16 [music]=64)
declare -A data=([image]=image [sound]=sound [music]=sound)

export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
status=0
for target in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$target
  findings=build/fuzz/findings/$target
  mkdir -p "$corpus" "$findings"
  echo "fuzz_$target: ${seconds}s, findings in $findings/"
  ./build/fuzz/fuzz/fuzz_"$target" "$corpus" build/fuzz/seeds/"${data[$target]}" "${data[$target]}" \
    tests/data/hostile/"${data[$target]}" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -malloc_limit_mb="${malloc_limit[$target]}" -artifact_prefix="$findings/" \
    -print_final_stats=1 2>"build/fuzz/$target.log" || status=1
  tail -n 12 "build/fuzz/$target.log"
done
exit $status

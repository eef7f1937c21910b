#!/usr/bin/env bash
# Makes sure the Debian packages needed to build and test the game are there.
# As root it installs what is missing; otherwise it prints the line to run.
# With --fuzz, also what fuzz/run.sh needs (clang with libFuzzer, seed makers);
# with --package, what tools/package.sh needs to build and check the package.
set -euo pipefail

# xvfb, xdotool, x11-utils and libx11-dev: the end-to-end check of the game.
packages=(build-essential cmake ninja-build pkg-config
          libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
          libvorbis-dev libmpg123-dev libjpeg-dev libpng-dev zlib1g-dev libasound2-dev
          libgtest-dev libbenchmark-dev clang-format
          xvfb xdotool x11-utils libx11-dev)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-14-dev python3 libjpeg-turbo-progs vorbis-tools lame)
fi
if [ "${1:-}" = "--package" ]; then
  packages+=(dpkg-dev file appstream desktop-file-utils lintian)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y "${missing[@]}"
else
  echo "Missing packages. Run:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

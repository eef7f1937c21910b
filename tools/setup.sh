#!/usr/bin/env bash
# Makes sure the Debian packages needed to build and test the game are there,
# with any further packages named as arguments. As root it installs what is
# missing; otherwise it prints the line to run.
set -euo pipefail

# xvfb, xdotool, x11-utils and libx11-dev: the end-to-end check of the game.
packages=(build-essential cmake pkg-config
          libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
          libgtest-dev libbenchmark-dev clang-format
          xvfb xdotool x11-utils libx11-dev "$@")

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

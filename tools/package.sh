#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it on this machine:
# - the AppStream metainfo and the desktop entry validate, and name no other
#   game's trademark among their keywords;
# - `cmake --install` to /usr follows Debian's layout for games, to any other
#   prefix the plain one, and either tree still finds its data once moved;
# - the package depends on SDL, SDL_image and SDL_mixer, found by
#   dpkg-shlibdeps from the libraries the game links;
# - it holds every data folder of the source tree whole (the pictures at each
#   factor, the sounds), Debian's copyright file and changelog, and lintian
#   finds no error or warning in it; the game is built with Debian's
#   hardening flags (dpkg-buildflags);
# - it installs with apt-get, the game runs from / (the end-to-end check under
#   Xvfb), and removing it leaves none of its files behind.
# Needs root, since it installs and removes the package; refuses to run when
# hexflip is installed already, so as not to remove someone's copy.
#
#   bash tools/package.sh     # leaves build/package/hexflip_VERSION_ARCH.deb
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -ne 0 ]; then
  echo "tools/package.sh installs and removes the package: run it as root" >&2
  exit 1
fi
if dpkg-query -W -f='${Status}' hexflip 2>/dev/null | grep -q "ok installed"; then
  echo "hexflip is installed already; remove it first (apt-get remove hexflip)" >&2
  exit 1
fi

bash tools/setup.sh --package
build=build/package
# Debian's flags for a package build, hardening included (every feature, as
# lintian looks for them); given on the command line, so that they replace
# whatever an earlier configure of this build folder cached.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { echo "$(dpkg-buildflags --get "$1") $(dpkg-buildflags --get CPPFLAGS)"; }
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DHEXFLIP_TESTS=OFF -DHEXFLIP_BENCHMARKS=OFF -DHEXFLIP_ENGINE_TOOLS=OFF \
  -DCMAKE_CXX_FLAGS="$(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build "$build" -j "$(nproc)"

work=$(mktemp -d)
installed=""
cleanup() {
  # A failed check must not leave the package on the machine.
  if [ -n "$installed" ]; then apt-get remove -y hexflip >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

source tools/checks.sh
end_to_end() {  # end_to_end GAME: the game's end-to-end check, run from /
  HEXFLIP_E2E_FROM=/ bash tools/bench/end_to_end.sh "$1" >"$work/e2e.log" 2>&1 ||
    { sed 's/^/     /' "$work/e2e.log"; return 1; }
}
app=io.github.hexflip.hexflip

check "the metainfo validates" appstreamcli validate --no-net "$build/$app.metainfo.xml"
check "the desktop entry validates" desktop-file-validate "$build/$app.desktop"
# Keywords a player might search for, but another company's brand names.
trademarks='othello'
check "no keyword is another's trademark" \
  test -z "$(grep -hiE "^Keywords=.*($trademarks)|<keyword>($trademarks)</keyword>" \
    "$build/$app.desktop" "$build/$app.metainfo.xml")"

# data_folders: the source tree's data folders, as the game looks for them
# (image/, image@2x/, image@3x/, sound/).
data_folders() {
  find . -maxdepth 1 -type d \( -name image -o -name 'image@*' -o -name sound \) -printf '%P\n' |
    sort
}
# holds_data LISTING DATADIR: every file of every data folder is in the listing.
holds_data() {
  local folder missing
  for folder in $(data_folders); do
    missing=$(find "$folder" -type f -printf "$2/%p\n" | grep -vxF -f "$1" || true)
    if [ -n "$missing" ]; then
      echo "     missing from $2: $(wc -l <<<"$missing") files of $folder/, $(head -1 <<<"$missing")..."
      return 1
    fi
  done
}

# --- the two layouts, and each moved elsewhere ------------------------------------
DESTDIR="$work/staged" cmake --install "$build" --prefix /usr >/dev/null
for file in usr/games/hexflip usr/share/games/hexflip/image/grid.img \
  usr/share/games/hexflip/sound/title.bgm usr/share/man/man6/hexflip.6.gz \
  usr/share/applications/$app.desktop usr/share/metainfo/$app.metainfo.xml \
  usr/share/icons/hicolor/48x48/apps/hexflip.png; do
  check "to /usr: $file" test -f "$work/staged/$file"
done
(cd "$work/staged" && find . -type f -printf '%P\n') >"$work/staged-files"
check "to /usr: every data folder ($(data_folders | paste -sd ' '))" \
  holds_data "$work/staged-files" usr/share/games/hexflip
cmake --install "$build" --prefix "$work/plain" >/dev/null
for file in bin/hexflip share/hexflip/image/grid.img share/hexflip/sound/title.bgm; do
  check "to another prefix: $file" test -f "$work/plain/$file"
done
mv "$work/staged/usr" "$work/moved-debian"
mv "$work/plain" "$work/moved-plain"
check "Debian's layout moved elsewhere runs from / and finds its data" \
  end_to_end "$work/moved-debian/games/hexflip"
check "the plain layout moved elsewhere runs from / and finds its data" \
  end_to_end "$work/moved-plain/bin/hexflip"

# --- the package -------------------------------------------------------------------
rm -f "$build"/hexflip_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(realpath "$(ls "$build"/hexflip_*.deb)")
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0; do
  check "the package depends on $library ($depends)" grep -q "$library" <<<"$depends"
done
check "every file lies under /usr" \
  test -z "$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '^\./usr/' | grep -v '^\./$')"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' >"$work/packaged"
check "the package holds every data folder whole" holds_data "$work/packaged" usr/share/games/hexflip
check "the package holds Debian's copyright file and changelog" \
  test "$(grep -cxF -e usr/share/doc/hexflip/copyright -e usr/share/doc/hexflip/changelog.gz \
    "$work/packaged")" = 2
version=$(dpkg-deb -f "$deb" Version)
check "the changelog's last entry is this version ($version)" \
  grep -q "^hexflip ($version) " cmake/debian/changelog
lintian_clean() {  # shows every tag, information included; fails on an error or a warning
  local status=0
  lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 || status=$?
  # Root is told it should not run lintian: a line about the machine, not the package.
  grep -v '^running with root privileges' "$work/lintian.log" | sed 's/^/     /' || true
  return $status
}
check "lintian finds no error and no warning" lintian_clean
# lintian only notes a missing hardening feature, as information.
check "lintian notes no hardening feature missing" \
  test -z "$(grep 'hardening-' "$work/lintian.log" || true)"

apt-get install -y "$deb" >"$work/install.log" 2>&1 && installed=yes
check "apt-get installs it" test -n "$installed"
dpkg -L hexflip | sort >"$work/files"
check "the game is /usr/games/hexflip" test -x /usr/games/hexflip
check "it runs from / by name" \
  bash -c 'cd / && PATH=/usr/games:$PATH hexflip --version | grep -q "^hexflip "'
check "the manual page is installed" \
  bash -c 'zcat /usr/share/man/man6/hexflip.6.gz | grep -q "^\.TH HEXFLIP 6"'
check "the installed metainfo validates" \
  appstreamcli validate --no-net /usr/share/metainfo/$app.metainfo.xml
check "the installed desktop entry validates" \
  desktop-file-validate /usr/share/applications/$app.desktop
check "the installed game passes the end-to-end check from /" end_to_end /usr/games/hexflip

apt-get remove -y hexflip >"$work/remove.log" 2>&1 && installed=""
check "apt-get removes it" test -z "$installed"
check "dpkg holds it installed no more" \
  test "$(dpkg-query -W -f='${db:Status-Status}' hexflip 2>/dev/null || true)" != installed
left=$(while read -r path; do
  if [ -f "$path" ] || [ -L "$path" ]; then echo "$path"; fi
  case "$path" in */hexflip | */hexflip/*) if [ -d "$path" ]; then echo "$path"; fi ;; esac
done <"$work/files")
check "none of its files or folders is left${left:+: $left}" test -z "$left"

echo "package: $deb"
echo "$passes passed, $failures failed"
exit $((failures > 0))

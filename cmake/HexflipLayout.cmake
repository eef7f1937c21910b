# Where an install puts the game, from CMAKE_INSTALL_PREFIX: Debian's layout
# for games under /usr (/usr/games/hexflip, /usr/share/games/hexflip/), the
# plain one elsewhere (bin/hexflip, share/hexflip/), which may be moved as a
# whole. Read when configuring and again when installing, since
# `cmake --install --prefix` and CPack may install to another prefix.
if(CMAKE_INSTALL_PREFIX MATCHES "^/usr/?$")
  set(HEXFLIP_INSTALL_BINDIR games)
  set(HEXFLIP_INSTALL_DATADIR share/games/hexflip)
else()
  set(HEXFLIP_INSTALL_BINDIR bin)
  set(HEXFLIP_INSTALL_DATADIR share/hexflip)
endif()

# The game's layers: one static library per folder of src/, named
# hexflip_<folder>, with its files listed and the layers it uses declared.
#
# A layer sees only its own headers and those of the layers it uses. Each
# folder gets an include root of its own in the build tree, holding one link
# to the folder, so "board/board.h" is found only by a library that links
# hexflip_board (directly or through another layer). A layer that includes a
# header of a layer it does not use, such as one above it, fails to compile.

# hexflip_include_root(target folder): target's headers are reached as
# "folder/..." by it and by whatever links it.
function(hexflip_include_root target folder scope)
  set(root ${PROJECT_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()

# hexflip_header_root(target scope path...): the same wall, header by header,
# for the platform's kits, whose folders nest (sdl/ holds decoders/ and
# probe/): target's root holds a link to each path of src/ given (a folder or a
# file), at the same place, and nothing else. The root is made afresh each
# time, so a header removed or moved is no longer found.
function(hexflip_header_root target scope)
  set(root ${PROJECT_BINARY_DIR}/walls/${target})
  file(REMOVE_RECURSE ${root})  # removes the links, never what they point to
  foreach(path ${ARGN})
    get_filename_component(folder ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# With HEXFLIP_PCH and no ccache (HEXFLIP_PRECOMPILE), the standard headers
# most files include are compiled once, with the first layer, and every other
# layer reuses them (the SDL kit's decoders compile their own, with SDL.h).
set(HEXFLIP_STANDARD_HEADERS
    <algorithm> <atomic> <chrono> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <functional>
    <memory> <mutex> <optional> <string> <thread> <utility> <vector>)

# hexflip_layer(folder SOURCES file... [USES target...])
function(hexflip_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;USES")
  list(TRANSFORM ARG_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/src/${folder}/)
  add_library(hexflip_${folder} STATIC ${ARG_SOURCES})
  hexflip_include_root(hexflip_${folder} ${folder} PUBLIC)
  target_link_libraries(hexflip_${folder} PUBLIC ${ARG_USES})
  if(HEXFLIP_PRECOMPILE)
    get_property(first GLOBAL PROPERTY HEXFLIP_FIRST_LAYER)
    if(first)
      target_precompile_headers(hexflip_${folder} REUSE_FROM ${first})
    else()
      target_precompile_headers(hexflip_${folder} PRIVATE ${HEXFLIP_STANDARD_HEADERS})
      set_property(GLOBAL PROPERTY HEXFLIP_FIRST_LAYER hexflip_${folder})
    endif()
  endif()
endfunction()

# The whole game above the platform, and one kit behind platform.h: the
# layers name no kit, so the kit is linked last, after every layer that calls it.
function(hexflip_link_game target kit)
  target_link_libraries(${target} PRIVATE hexflip_flow hexflip_players hexflip_view hexflip_loop
                                          ${kit})
endfunction()

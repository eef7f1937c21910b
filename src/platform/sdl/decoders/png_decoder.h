// PNG pictures through libpng's own reader, straight into the ARGB8888 surface
// the kit draws from: no surface in the file's own format first and no
// conversion after, which halves the memory a picture touches while loading.
#pragma once

#include <SDL.h>

#include <cstddef>

namespace sdlkit {

// The picture in ARGB8888 (opaque where the file has no alpha or transparent
// colour); null when libpng refuses the data. Sixteen-bit channels are
// rounded to eight bits; a file that states a gamma (gAMA) is converted to
// sRGB, as image viewers show it.
SDL_Surface* DecodePng(const unsigned char* data, std::size_t size);

}  // namespace sdlkit

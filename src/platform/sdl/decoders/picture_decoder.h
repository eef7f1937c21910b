// A picture file's bytes to the surface the kit draws from: the format told
// from the content and checked (file_checks.h) before the one decoder for it
// runs, then the transparency decided once; and a picture cut into the cells
// of a strip.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "platform/sdl/decoders/file_checks.h"

namespace sdlkit {

// Why a picture with this check cannot be decoded, in a few words ("not a
// BMP, PNG, JPEG, TGA or DDS picture", ...), or null when it can be.
const char* ImageRefusal(const ImageFileCheck& check);

// The picture of data whose check is acceptable, as DecodeImageBytes gives it;
// null when its decoder refuses it.
SDL_Surface* DecodeCheckedImage(const unsigned char* data, std::size_t size,
                                const ImageFileCheck& check);

// The picture in ARGB8888: its own alpha where it uses it, else its black
// pixels at alpha 0 and the rest opaque. Null when the data is not a whole
// BMP, PNG, JPEG, TGA or DDS file of a usable size. Free it with SDL_FreeSurface.
SDL_Surface* DecodeImageBytes(const unsigned char* data, std::size_t size);

// The picture when it is at most maxSide on each side, else a copy scaled
// down to fit, its aspect kept (the picture is then freed); null for null.
SDL_Surface* ScaledToFit(SDL_Surface* picture, int maxSide);

// True when total cells of cellWidth by cellHeight, `across` to a row and at
// most `down` rows, make a strip that can be cut.
bool StripShapeValid(int total, int across, int down, int cellWidth, int cellHeight);
// Cuts the strip's cells, row by row, into new surfaces (the caller frees
// them with SDL_FreeSurface); false, with no cells, when the picture is too
// small for them all.
bool CutStrip(SDL_Surface* whole, int total, int across, int down, int cellWidth, int cellHeight,
              std::vector<SDL_Surface*>* cells);

}  // namespace sdlkit

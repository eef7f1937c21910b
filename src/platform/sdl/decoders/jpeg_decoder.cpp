#include "platform/sdl/decoders/jpeg_decoder.h"

// jpeglib.h needs FILE and size_t declared first.
#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/sdl/decoders/file_checks.h"

namespace sdlkit {

namespace {

// libjpeg reports errors by calling error_exit, which must not return: it
// jumps back to DecodeJpeg. Between the jump and its target lie only C frames.
struct ErrorHandler {
  jpeg_error_mgr manager;
  std::jmp_buf escape;
};

[[noreturn]] void Escape(j_common_ptr decoder) {
  std::longjmp(reinterpret_cast<ErrorHandler*>(decoder->err)->escape, 1);
}

// Warnings of data missing or damaged end the decoding as errors do; the
// others (an unusual JFIF version, say) are harmless and silent.
void OnMessage(j_common_ptr decoder, int level) {
  if (level >= 0) return;  // trace messages
  switch (decoder->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
      Escape(decoder);
    default:
      break;
  }
}

void SayNothing(j_common_ptr) {}

}  // namespace

SDL_Surface* DecodeJpeg(const unsigned char* data, std::size_t size) {
  if (!data || size == 0) return nullptr;
  jpeg_decompress_struct decoder;
  ErrorHandler errors;
  decoder.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = Escape;
  errors.manager.emit_message = OnMessage;
  errors.manager.output_message = SayNothing;
  SDL_Surface* volatile picture = nullptr;  // kept across the jump
  if (setjmp(errors.escape)) {
    jpeg_destroy_decompress(&decoder);
    SDL_FreeSurface(picture);
    return nullptr;
  }
  jpeg_create_decompress(&decoder);
  jpeg_mem_src(&decoder, data, static_cast<unsigned long>(size));
  jpeg_read_header(&decoder, TRUE);
  if (decoder.image_width > kMaxImageSide || decoder.image_height > kMaxImageSide) {
    Escape(reinterpret_cast<j_common_ptr>(&decoder));
  }
  decoder.out_color_space = JCS_EXT_BGRA;  // 0xAARRGGBB in memory, alpha 255
  jpeg_start_decompress(&decoder);
  picture = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(decoder.output_width),
                                           static_cast<int>(decoder.output_height), 32,
                                           SDL_PIXELFORMAT_ARGB8888);
  if (!picture) Escape(reinterpret_cast<j_common_ptr>(&decoder));
  while (decoder.output_scanline < decoder.output_height) {
    JSAMPROW row = static_cast<JSAMPROW>(picture->pixels) +
                   static_cast<std::size_t>(decoder.output_scanline) * picture->pitch;
    jpeg_read_scanlines(&decoder, &row, 1);
  }
  jpeg_finish_decompress(&decoder);  // reads on to the end marker
  jpeg_destroy_decompress(&decoder);
  return picture;
}

}  // namespace sdlkit

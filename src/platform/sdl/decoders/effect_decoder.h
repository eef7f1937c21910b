// Sound effects read by content: WAV, Ogg Vorbis or MP3 only (never MIDI,
// VOC or the other formats SDL_mixer would decode whole), decoded with a
// bound on their length, so that no effect file can stall a frame or fill
// memory. Music is streamed elsewhere and is not bounded here.
#pragma once

#include <cstddef>
#include <vector>

namespace sdlkit {

// Longer than this, a sound is not an effect: it is refused. (Decoding the
// longest Ogg Vorbis effect takes about one frame's time, once per file.)
constexpr int kMaxEffectSeconds = 3;
// Room for that length as 16-bit stereo PCM at 48 kHz, and to spare.
constexpr std::size_t kMaxEffectFileBytes = 1 << 20;

enum class EffectFormat { Unknown, Wav, OggVorbis, Mp3 };

EffectFormat EffectFormatOf(const unsigned char* data, std::size_t size);

// The effect as a WAV file in memory that SDL_mixer reads without further
// decoding (a WAV file as it is, the others decoded to 16-bit PCM); false for
// another format, a damaged file, or a sound longer than kMaxEffectSeconds,
// whose decoding stops as soon as it is too long.
bool DecodeEffect(const unsigned char* data, std::size_t size, std::vector<unsigned char>* wav);

}  // namespace sdlkit
